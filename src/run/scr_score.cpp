#include "run/scr_score.hpp"

#include <charconv>
#include <string_view>

#include "platform/core/component_registration.hpp"
#include "run/scr_player.hpp"

QW_COMPONENT(scr_score) {}

void scr_score::Start() {
    scoreText = GetComponent<qw::Text>();
}

void scr_score::Update() {
    qw::Text* label = scoreText.get();
    const scr_player* bunny = scr_player::instance();
    if (!label || !bunny) return;
    // Written in place: the label's text keeps its storage, so a frame costs no allocation.
    std::array<char, 16> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, bunny->score);
    if (ec != std::errc{}) return;
    *end++ = 'm';
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    if (label->text != text) label->text.assign(text);
}
