#include "presentation/scr_fadeInOut.hpp"

#include "shared/motion_preference.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/core/time.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/text.hpp"
#include "presentation/drawables.hpp"

QW_COMPONENT(scr_fadeInOut) {
    type.QW_FIELD(speed);
}

void scr_fadeInOut::Start() {
    const presentation::Drawables d = presentation::FindDrawables(gameObject());
    // An interface text answers both text lookups, so the rich-text interface case is the text's.
    if (d.renderer.get() && !d.worldLabel.get())
        currentRenderer = d.renderer;
    else if (d.text.get())
        currentText = d.text;
    else if (d.worldLabel.get())
        myTMP = d.worldLabel;
}

void scr_fadeInOut::Update() {
    // Swings from -0.5 to 1.5; drawing clamps it, which holds each end for a moment. With less
    // motion asked for, the text stays shown instead of pulsing.
    const float alpha = MotionPreference::reduced ? 1.0f : std::sin(speed * qw::Time::time()) + 0.5f;
    if (qw::TextMesh* t = myTMP.get())
        t->color.a = alpha;
    else if (qw::Text* ui = myTMP_UI.get())
        ui->color.a = alpha;
    else if (qw::Renderer* r = currentRenderer.get())
        r->material.color.a = alpha;
    else if (qw::Text* text = currentText.get())
        text->color.a = alpha;
}
