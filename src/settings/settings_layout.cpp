/*
 * Works out every rectangle of the settings panel from the screen size alone, with y growing
 * upwards. Sizes are page units times the one scale, so painting and hit testing agree as long as
 * both pass the same size.
 */
#include "settings/settings_layout.hpp"

#include <algorithm>

SettingsLayout LayOutSettings(float w, float h) {
    SettingsLayout l;
    // The smaller ratio wins, so the whole page fits: 1080 x 2400 gives 1, not 1.25.
    const float s = std::min(w / 1080.0f, h / 1920.0f);
    l.scale = s;
    const float panelW = 960 * s, panelH = 1480 * s;
    l.panel = {(w - panelW) * 0.5f, (h - panelH) * 0.5f, panelW, panelH};
    l.header = {l.panel.x, l.panel.yMax() - 200 * s, panelW, 200 * s};
    l.close = {l.header.xMax() - 150 * s, l.header.y + 45 * s, 110 * s, 110 * s};
    const float rowH = 116 * s, gap = 10 * s, pad = 40 * s;
    float top = l.header.y - 30 * s;
    // Rows fill downwards; on the reference page the ninth ends at 346, just above the message's
    // top at 320.
    for (qw::Rect& r : l.rows) {
        r = {l.panel.x + pad, top - rowH, panelW - 2 * pad, rowH};
        top -= rowH + gap;
    }
    l.message = {l.panel.x + pad, l.panel.y + 20 * s, panelW - 2 * pad, 80 * s};
    return l;
}

qw::Rect SettingsLayout::Control(int row) const {
    const qw::Rect& r = rows[row];
    return {r.x + r.width * 0.44f, r.y + 10 * scale, r.width * 0.56f - 10 * scale, r.height - 20 * scale};
}

qw::Rect SettingsLayout::Less(int row) const {
    const qw::Rect c = Control(row);
    return {c.x, c.y, c.height, c.height};
}

qw::Rect SettingsLayout::More(int row) const {
    const qw::Rect c = Control(row);
    return {c.xMax() - c.height, c.y, c.height, c.height};
}
