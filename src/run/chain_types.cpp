/*
 * Runs the static Register of twelve component classes, one after another, from the level creator
 * and its platforms through clouds and water to the kangaroo and owl rides. A component class
 * added to the climb needs its own include and call here to be registered with them.
 */
#include "run/chain_types.hpp"

#include "run/scr_boundary.hpp"
#include "run/scr_cloud.hpp"
#include "run/scr_ctrlWater.hpp"
#include "run/scr_decorPlacer.hpp"
#include "run/scr_destroyObjectsUnderSea.hpp"
#include "run/scr_kangaroo.hpp"
#include "run/scr_lvlCreator.hpp"
#include "run/scr_owl.hpp"
#include "run/scr_platform.hpp"
#include "run/scr_platformMoving.hpp"
#include "run/scr_platformMulti.hpp"
#include "run/scr_water.hpp"

void RegisterChainTypes() {
    scr_lvlCreator::Register();
    scr_platform::Register();
    scr_platformMoving::Register();
    scr_platformMulti::Register();
    scr_decorPlacer::Register();
    scr_cloud::Register();
    scr_boundary::Register();
    scr_ctrlWater::Register();
    scr_water::Register();
    scr_destroyObjectsUnderSea::Register();
    scr_kangaroo::Register();
    scr_owl::Register();
}
