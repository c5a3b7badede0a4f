#include "run/chain_activation.hpp"

namespace {

void SetDescendants(qw::GameObject& object, bool active) {
    for (qw::GameObject* child : object.children()) {
        child->SetActive(active);
        SetDescendants(*child, active);
    }
}

}  // namespace

void SetActiveWithDescendants(qw::GameObject& object, bool active) {
    // Children first while the root is still off, so one activation wakes the tree in order;
    // switching off, the root goes first for the same reason.
    if (active) {
        SetDescendants(object, true);
        object.SetActive(true);
    } else {
        object.SetActive(false);
        SetDescendants(object, false);
    }
}

void ActivateForChain(qw::GameObject& platform) {
    if (platform.CompareTag(kRockTag))
        SetActiveWithDescendants(platform, true);
    else
        platform.SetActive(true);
}
