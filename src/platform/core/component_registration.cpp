/*
 * Cuts a declared name after its last "::", so "qw::Image" gives "Image".
 */
#include "platform/core/component_registration.hpp"

namespace qw {

std::string UnqualifiedName(std::string_view declared) {
    const auto colon = declared.rfind("::");
    return std::string(colon == std::string_view::npos ? declared : declared.substr(colon + 2));
}

}  // namespace qw
