#pragma once
#include <filesystem>
#include <vector>

#include "platform/ui/focus_navigator.hpp"

namespace qw::app {

// The modal panels of every scene from assets/config/panels.json: for each scene, a list of
// {"panel": path, "press": button path} or {"panel": path, "message": method}. Throws ConfigError
// naming the file, the entry and the field.
std::vector<ModalPanel> LoadModalPanels(const std::filesystem::path& file);

}  // namespace qw::app
