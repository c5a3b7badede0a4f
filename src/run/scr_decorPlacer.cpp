/*
 * Picks one index from 0 to size - 1 and activates that entry; an empty list or empty slot
 * activates nothing.
 */
#include "run/scr_decorPlacer.hpp"

#include "platform/core/component_registration.hpp"
#include "platform/system/random.hpp"

QW_COMPONENT(scr_decorPlacer) {
    type.QW_FIELD(decorOBJ).QW_METHOD(PlaceDecor);
}

void scr_decorPlacer::PlaceDecor() {
    if (decorOBJ.empty()) return;
    const int i = qw::Random::Range(0, static_cast<int>(decorOBJ.size()));
    if (qw::GameObject* o = decorOBJ[static_cast<std::size_t>(i)].get()) o->SetActive(true);
}
