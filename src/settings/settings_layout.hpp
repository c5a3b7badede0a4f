#pragma once
// Where the settings screen's parts sit on a screen of some size: laid out on a 1080 x 1920
// page, scaled to fit and centred.
#include "platform/render/geometry.hpp"

struct SettingsLayout {
    static constexpr int kRows = 9;  // five settings, three keys, and a slot for one more switch

    float scale = 1;
    qw::Rect panel, header, close, message;
    qw::Rect rows[kRows];

    // The row's control: the right part of it.
    qw::Rect Control(int row) const;
    // Its halves, for the rows stepped down and up.
    qw::Rect Less(int row) const;
    qw::Rect More(int row) const;
};

SettingsLayout LayOutSettings(float screenWidth, float screenHeight);
