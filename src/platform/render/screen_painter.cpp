/*
 * Keeps a list of the live painters, filled by the constructor and emptied by the destructor.
 */
#include "platform/render/screen_painter.hpp"

#include <algorithm>

namespace qw {

namespace {

std::vector<ScreenPainter*>& Painters() {
    static std::vector<ScreenPainter*> painters = [] {
        std::vector<ScreenPainter*> v;
        v.reserve(4);
        return v;
    }();
    return painters;
}

}  // namespace

ScreenPainter::ScreenPainter() {
    Painters().push_back(this);
}

ScreenPainter::~ScreenPainter() {
    std::erase(Painters(), this);
}

void ScreenPainter::PaintAll(RenderContext& context) {
    // No painter may be made or destroyed inside these calls, since changing the list would
    // invalidate the loop.
    for (ScreenPainter* p : Painters()) p->PaintScreen(context);
    for (ScreenPainter* p : Painters()) p->PaintModal(context);
}

}  // namespace qw
