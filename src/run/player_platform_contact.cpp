#include "run/player_platform_contact.hpp"

#include "platform/audio/audio_source.hpp"
#include "run/chain_activation.hpp"
#include "run/scr_cloud.hpp"
#include "services/climb_reports.hpp"
#include "shared/effect_spawn.hpp"

void CloudAndRockSteps(qw::GameObject* rockBreak, qw::GameObject& platform) {
    if (platform.CompareTag(kCloudTag)) {
        // A cloud without a landing sound counts but stays.
        if (platform.GetComponent<qw::AudioSource>())
            if (auto* cloud = platform.GetComponent<scr_cloud>()) cloud->disappearFlag = true;
        ReportCloudLanding();
    }
    if (platform.CompareTag(kRockTag)) {
        if (rockBreak)
            SetEffectRenderQueue(SpawnEffect(*rockBreak, platform.transform().position()), kOverEverything);
        platform.SetActive(false);
        ReportRockBroken();
    }
}
