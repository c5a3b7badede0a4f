/*
 * Gives a platform one or two side copies and brings them along when it is used again. MakeCopies
 * creates them once; after that, an activation only sets placePending_, and the next FixedUpdate
 * or Update puts the copies in place and switches them on. Copies carry this component too, so
 * MarkAsCopy stops them from copying and building.
 */
#include "run/scr_platformMulti.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/core/world.hpp"
#include "platform/system/random.hpp"
#include "run/chain_activation.hpp"
#include "run/scr_platform.hpp"
#include "run/scr_sceneManager.hpp"

namespace {

// Whatever a copy was copied with, it is a copy that holds no copies and builds nothing.
void MarkAsCopy(qw::GameObject& o) {
    if (auto* multi = o.GetComponent<scr_platformMulti>()) {
        multi->copy = true;
        multi->copy1 = nullptr;
        multi->copy2 = nullptr;
    }
    // With builtNext set, scr_platform::FixedUpdate returns at once, so the copy asks for no
    // successor.
    if (auto* platform = o.GetComponent<scr_platform>()) platform->builtNext = true;
}

}  // namespace

QW_COMPONENT(scr_platformMulti) {
    type.QW_FIELD(copy).QW_FIELD(copy1).QW_FIELD(copy2).QW_METHOD(MakeCopies);
}

void scr_platformMulti::Start() {
    MakeCopies();
}

void scr_platformMulti::MakeCopies() {
    if (copy || copiesMade_) return;
    // The left copy is certain, the right one depends on this draw: a platform at x 5 gets a copy
    // at 3 and perhaps one at 7.
    const int n = qw::Random::Range(0, 2) == 0 ? 1 : 2;
    const qw::Vector3 p = transform().position();
    qw::World& world = gameObject().world();
    qw::GameObject& left =
        world.Instantiate(gameObject(), {p.x - kCopyOffset, p.y, 0}, qw::Quaternion::identity());
    MarkAsCopy(left);
    copy1 = &left;
    if (n == 2) {
        qw::GameObject& right =
            world.Instantiate(gameObject(), {p.x + kCopyOffset, p.y, 0}, qw::Quaternion::identity());
        MarkAsCopy(right);
        copy2 = &right;
    }
    copiesMade_ = true;
    // Copies made before the first activation wait, like their platform, until it is placed.
    if (!gameObject().activeInHierarchy()) {
        if (qw::GameObject* c = copy1.get()) c->SetActive(false);
        if (qw::GameObject* c = copy2.get()) c->SetActive(false);
    }
}

void scr_platformMulti::OnEnable() {
    // CreateNextPlatform activates a platform before moving it, so placing the copies here would
    // use the old position.
    if (copiesMade_) placePending_ = true;
}

void scr_platformMulti::OnDisable() {
    copy = false;
}

void scr_platformMulti::FixedUpdate() {
    if (placePending_) BringBackCopies();
}

void scr_platformMulti::Update() {
    if (placePending_) BringBackCopies();
    // In this mode scr_platform::Update may pull the platform sideways, so the copies follow every
    // frame.
    if (scr_sceneManager::gameMode == mode::whale) PlaceCopies();
}

void scr_platformMulti::PlaceCopies() {
    const qw::Vector3 p = transform().position();
    if (qw::GameObject* c = copy1.get()) c->transform().SetPosition({p.x - kCopyOffset, p.y, 0});
    if (qw::GameObject* c = copy2.get()) c->transform().SetPosition({p.x + kCopyOffset, p.y, 0});
}

// A platform that comes back from the pool brings its copies back beside it, as new.
void scr_platformMulti::BringBackCopies() {
    placePending_ = false;
    PlaceCopies();
    for (const auto* ref : {&copy1, &copy2}) {
        qw::GameObject* c = ref->get();
        if (!c) continue;
        if (!c->activeSelf()) ActivateForChain(*c);
        // Marking must follow activation, because scr_platform::OnEnable clears builtNext and
        // OnDisable here clears copy.
        MarkAsCopy(*c);
    }
}
