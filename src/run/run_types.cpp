#include "run/run_types.hpp"

#include "run/scr_btnPause.hpp"
#include "run/scr_player.hpp"
#include "run/scr_sceneManager.hpp"
#include "run/scr_speedLbl.hpp"
#include "run/scr_speedometer.hpp"

void RegisterRunTypes() {
    scr_sceneManager::Register();
    scr_btnPause::Register();
    scr_player::Register();
    scr_speedometer::Register();
    scr_speedLbl::Register();
}
