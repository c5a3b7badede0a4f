/*
 * Picks the steps of a landing by the platform's tag: a cloud gets its fade flag set and is
 * reported, a rock shows its break effect, goes inactive and is reported.
 */
#include "run/player_platform_contact.hpp"

#include "platform/audio/audio_source.hpp"
#include "run/chain_activation.hpp"
#include "services/climb_reports.hpp"
#include "run/scr_cloud.hpp"
#include "run/scr_player.hpp"
#include "shared/effect_spawn.hpp"

void CloudAndRockSteps(scr_player& bunny, qw::GameObject& platform) {
    if (platform.CompareTag(kCloudTag)) {
        // A cloud without a landing sound counts but stays.
        if (platform.GetComponent<qw::AudioSource>())
            if (auto* cloud = platform.GetComponent<scr_cloud>()) cloud->disappearFlag = true;
        ReportCloudLanding();
    }
    if (platform.CompareTag(kRockTag)) {
        if (qw::GameObject* effect = bunny.ptcl_rockBreak.get())
            SetEffectRenderQueue(SpawnEffect(*effect, platform.transform().position()), kOverEverything);
        // Being inactive is also what makes a pooled platform free to be drawn again, as
        // scr_lvlCreator::IsFree reads this flag.
        platform.SetActive(false);
        ReportRockBroken();
    }
}
