#pragma once
// The rating prompt, shown by the continue dialog after a good run: yes opens the game's store page
// and never asks again; no asks again a hundred declines later.
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

class scr_rateMe : public qw::Component {
  public:
    static constexpr std::string_view kStoreAddress = "market://details?id=com.thistlecove.quarnwick";
    static constexpr int kDeclinesBeforeAsking = 100;

    qw::Ref<qw::GameObject> GRP_gameOver;

    void Sure();
    void RateApp();
    void No();
};
