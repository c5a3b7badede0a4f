/*
 * Turns "@path" or "#type" text into a live object through one of two world lookups.
 */
#include "platform/automation/selector.hpp"

#include "platform/core/component.hpp"
#include "platform/core/world.hpp"

namespace qw {

// A lone "@" or "#" is refused, so the substr(1) below is never empty.
bool IsSelector(std::string_view text) {
    return text.size() > 1 && (text[0] == '@' || text[0] == '#');
}

GameObject* ResolveSelector(const World& world, std::string_view selector) {
    if (!IsSelector(selector)) return nullptr;
    if (selector[0] == '@') return world.FindByPath(selector.substr(1));
    Component* c = world.FindComponentByTypeName(selector.substr(1));
    return c ? &c->gameObject() : nullptr;
}

}  // namespace qw
