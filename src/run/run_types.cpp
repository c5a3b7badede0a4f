/*
 * Registers the run scene's ten component classes by calling each one's static Register in turn. A
 * new run component needs an include and a call here to be registered along with the rest.
 */
#include "run/run_types.hpp"

#include "run/scr_btnAudio.hpp"
#include "run/scr_btnInventory.hpp"
#include "run/scr_btnPause.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"
#include "run/scr_score.hpp"
#include "run/scr_speedLbl.hpp"
#include "run/scr_speedometer.hpp"
#include "run/scr_touchArea.hpp"
#include "world/scr_market.hpp"

void RegisterRunTypes() {
    scr_sceneManager::Register();
    scr_btnPause::Register();
    scr_btnAudio::Register();
    scr_btnInventory::Register();
    scr_player::Register();
    scr_speedometer::Register();
    scr_speedLbl::Register();
    scr_score::Register();
    scr_touchArea::Register();
    scr_market::Register();
}
