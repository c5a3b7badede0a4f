#include "run/scr_platform.hpp"

#include <cmath>

#include "platform/core/component_registration.hpp"
#include "platform/system/random.hpp"
#include "run/chain_activation.hpp"
#include "run/chain_rules.hpp"
#include "run/scr_lvlCreator.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"

namespace {
// In the rescue, platforms this far to the side are pulled back within kGatherSpread of the bunny.
constexpr float kGatherBeyond = 20;
constexpr float kGatherSpread = 8;
}  // namespace

QW_COMPONENT(scr_platform) {
    type.QW_FIELD(builtNext).QW_FIELD(nextPlatformOBJ).QW_FIELD(playerTransform).QW_FIELD(decor);
}

void scr_platform::OnEnable() {
    builtNext = false;
}

void scr_platform::Start() {
    bunny();
}

qw::GameObject* scr_platform::bunny() {
    if (qw::GameObject* b = playerTransform.get()) return b;
    if (scr_player* p = scr_player::instance()) playerTransform = &p->gameObject();
    return playerTransform.get();
}

void scr_platform::FixedUpdate() {
    if (builtNext) return;
    const qw::GameObject* b = bunny();
    if (!b) return;
    if (transform().position().y < b->transform().position().y + kBuildAhead) CreateNextPlatform();
}

void scr_platform::Update() {
    if (scr_sceneManager::gameMode != mode::whale) return;
    const qw::GameObject* b = bunny();
    if (!b) return;
    const float bx = b->transform().position().x;
    const qw::Vector3 p = transform().position();
    if (std::fabs(p.x - bx) > kGatherBeyond)
        transform().SetPosition({qw::Random::Range(bx - kGatherSpread, bx + kGatherSpread), p.y, p.z});
}

void scr_platform::CreateNextPlatform() {
    const qw::GameObject* b = bunny();
    scr_lvlCreator* creator = scr_lvlCreator::instance();
    if (!b || !creator) return;
    const float bunnyY = b->transform().position().y;
    const qw::Vector3 p = transform().position();

    qw::GameObject* next = creator->TakeCandidate(bunnyY);
    if (!next) return;  // the pool is spent; the next physics step asks again

    const int sign = qw::Random::Range(0, 2) == 0 ? -1 : 1;
    const float r = qw::Random::Range(0.0f, kMaxSideOffset);
    const float x = SuccessorX(p.x, sign, r, creator->leftLimit(), creator->rightLimit());
    const float y = qw::Random::Range(p.y + LowestGap(bunnyY), p.y + kHighestGap);

    // Activation comes before the move: the successor wakes where it stood and sees its new
    // place at its next physics step.
    ActivateForChain(*next);
    for (const auto& d : decor)
        if (qw::GameObject* o = d.get()) o->SetActive(true);
    nextPlatformOBJ = next;
    next->transform().SetPosition({x, y, p.z});
    builtNext = true;
}
