#include "run/scr_decorPlacer.hpp"

#include "platform/core/registry.hpp"
#include "platform/system/random.hpp"

void scr_decorPlacer::Register() {
    qw::Registry::Type<scr_decorPlacer>("scr_decorPlacer")
        .Field("decorOBJ", &scr_decorPlacer::decorOBJ)
        .Method("PlaceDecor", &scr_decorPlacer::PlaceDecor);
}

void scr_decorPlacer::PlaceDecor() {
    if (decorOBJ.empty()) return;
    const int i = qw::Random::Range(0, static_cast<int>(decorOBJ.size()));
    if (qw::GameObject* o = decorOBJ[static_cast<std::size_t>(i)].get()) o->SetActive(true);
}
