#pragma once
// A picture of a few of the game's sprites and labels, drawn by the engine as the game draws them,
// for a person to look at (scripts/look) and for the test that checks it is drawn at all.
#include <filesystem>

namespace qw::look {

struct LookOptions {
    bool dialog = false;    // an interface dialog over the world
    bool windowed = false;  // a real window, kept on screen a moment so the display can be captured
};

// Writes the picture as PNG; false when it could not be written.
bool WriteLookPicture(const std::filesystem::path& assets, const std::filesystem::path& png,
                      const LookOptions& options);

}  // namespace qw::look
