/*
 * Writes the stored best score into the text on the same object once, in Start, and switches on
 * the marker when the player's current score equals that best.
 */
#include "run/scr_hiScoreDisplay.hpp"

#include <array>
#include <charconv>

#include "platform/core/component_registration.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/scr_player.hpp"

QW_COMPONENT(scr_hiScoreDisplay) {
    type.QW_FIELD(hiScoreText).QW_FIELD(newHiscore);
}

void scr_hiScoreDisplay::Start() {
    hiScoreText = GetComponent<qw::Text>();
    const std::int64_t best = scr_playerProfile::highScore;
    if (qw::Text* label = hiScoreText.get()) {
        std::array<char, 24> buffer{};
        // One byte of the buffer is kept back from to_chars so that the unit letter has room: 1234
        // becomes 1234m.
        auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, best);
        if (ec == std::errc{}) {
            *end++ = 'm';
            label->text.assign(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
        }
    }
    const scr_player* bunny = scr_player::instance();
    if (qw::GameObject* marker = newHiscore.get(); marker && bunny && bunny->score == best)
        marker->SetActive(true);
}
