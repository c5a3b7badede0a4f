/*
 * Hands out platforms from a fixed pool, using each object's active flag as the only record of
 * what is in use. Start checks the pool and has the side copies made; after that TakeCandidate
 * draws a free entry suited to the bunny's height. The caller must activate what it gets, since
 * until then the same platform can be drawn again.
 */
#include "run/scr_lvlCreator.hpp"

#include <limits>
#include <string>

#include "platform/core/component_registration.hpp"
#include "platform/core/registry.hpp"
#include "platform/system/log.hpp"
#include "run/candidate_draw.hpp"
#include "shared/instance.hpp"

scr_lvlCreator* scr_lvlCreator::instance() {
    return qw::InstanceOf<scr_lvlCreator>();
}

QW_COMPONENT(scr_lvlCreator) {
    type.QW_FIELD(platformsPool).QW_FIELD(boundaryL).QW_FIELD(boundaryR);
}

void scr_lvlCreator::Start() {
    const std::string where = "scr_lvlCreator on \"" + gameObject().Path() + "\": platformsPool ";
    const int size = static_cast<int>(platformsPool.size());
    // A short pool or an empty entry is logged but does not stop the run: the ranges are clamped
    // to the pool and IsFree passes over empty entries.
    if (size < kMinPoolSize)
        qw::Debug::LogError(where + "holds " + std::to_string(size) + " entries; the chain needs at least " +
                            std::to_string(kMinPoolSize));
    for (int i = 0; i < size; ++i)
        if (!platformsPool[static_cast<std::size_t>(i)])
            qw::Debug::LogError(where + "entry " + std::to_string(i) + " is empty");
    // Side copies are made here, once, so the climb itself never has to make any. By name: the
    // pool lies below the platforms that draw from it and does not know their classes.
    for (const auto& entry : platformsPool)
        if (qw::GameObject* o = entry.get()) qw::SendMessage(*o, "MakeCopies");
}

bool scr_lvlCreator::IsFree(int index) const {
    if (index < 0 || index >= static_cast<int>(platformsPool.size())) return false;
    const qw::GameObject* o = platformsPool[static_cast<std::size_t>(index)].get();
    return o && !o->activeSelf();
}

qw::GameObject* scr_lvlCreator::TakeCandidate(float bunnyY) {
    const int size = static_cast<int>(platformsPool.size());
    // At height 120 with 60 entries the draw covers 0 to 37 and falls back to 0 to 58, so the last
    // entry, 59, is not drawn. An empty pool gives two empty ranges and -1.
    const int index =
        DrawCandidate(CandidateRange(bunnyY, size), DrawablePool(size), [this](int i) { return IsFree(i); });
    if (index < 0) {
        if (!exhaustedLogged_)
            qw::Debug::LogError(
                "scr_lvlCreator: every platform of the pool is in use; the chain waits for one");
        exhaustedLogged_ = true;
        return nullptr;
    }
    return platformsPool[static_cast<std::size_t>(index)].get();
}

float scr_lvlCreator::leftLimit() const {
    if (const qw::GameObject* b = boundaryL.get()) return b->transform().position().x;
    // An infinite limit makes SuccessorX's comparison fail for any finite x, so nothing is
    // mirrored on this side.
    return -std::numeric_limits<float>::infinity();
}

float scr_lvlCreator::rightLimit() const {
    if (const qw::GameObject* b = boundaryR.get()) return b->transform().position().x;
    return std::numeric_limits<float>::infinity();
}
