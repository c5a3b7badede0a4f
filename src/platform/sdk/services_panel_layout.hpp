#pragma once
// Where the parts of the local provider's full-screen panel sit on a screen of a given size, in
// screen pixels from the bottom left. The panel is laid out on a 1080 x 1920 portrait frame, scaled
// to fit and centred in the game's view, like the game's interface.
#include "platform/render/geometry.hpp"

namespace qw {

struct ServicesPanelLayout {
    float scale = 1;  // screen pixels per reference pixel
    Rect panel;
    Rect header;
    Rect close;
    Rect list;  // where the rows go, top to bottom
    Rect previous;
    Rect next;
    Vector2 pageLabel;
    float rowHeight = 0;
    float rowGap = 0;
    int rowsPerPage = 1;

    // The row `index` of the page (0 at the top).
    Rect Row(int index) const;
};

// Inside an area of the screen (the view, clear of the insets).
ServicesPanelLayout LayOutServicesPanel(const Rect& area);
// Over a whole screen of that size.
ServicesPanelLayout LayOutServicesPanel(float screenWidth, float screenHeight);

}  // namespace qw
