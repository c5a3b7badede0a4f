/*
 * Copies the parent's text into its own text mesh once, at start; later changes to the parent's
 * text are not followed.
 */
#include "presentation/scr_shadowLbl.hpp"

#include "platform/assets/config_error.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/render/text_mesh.hpp"

QW_COMPONENT(scr_shadowLbl) {}

void scr_shadowLbl::Start() {
    const qw::Transform* parent = transform().parent();
    const qw::TextMesh* source = parent ? parent->gameObject().GetComponent<qw::TextMesh>() : nullptr;
    qw::TextMesh* shadow = GetComponent<qw::TextMesh>();
    // A missing parent counts as a missing source, and the source is the one reported when both
    // are absent.
    if (!source || !shadow)
        throw qw::ConfigError(
            "scr_shadowLbl on " + gameObject().Path() + ": " +
            (!source ? "its parent has no TextMesh to copy" : "it has no TextMesh of its own"));
    shadow->text = source->text;
}
