#pragma once
// The ad providers of one session: made as the configuration says, reached by the game through
// ActiveAds, their events delivered by the engine's frame, the house ads drawn and made modal.
#include <nlohmann/json.hpp>

#include "platform/sdk/ads_factory.hpp"

namespace qw {
class Engine;
class HouseAds;
}  // namespace qw

namespace qw::app {

class AdsSession {
  public:
    // Adds the pump to the engine. The session must outlive the engine: the scene's ad objects
    // let go of their providers when it is torn down. Throws std::runtime_error for a provider it
    // does not know.
    AdsSession(Engine& engine, const AdsSettings& settings);
    ~AdsSession();
    AdsSession(const AdsSession&) = delete;
    AdsSession& operator=(const AdsSession&) = delete;

    // The house ads' screen, where it must take its turn: after the devices and the script, before
    // the interface. Nothing for other providers.
    void AddScreen(Engine& engine);

    HouseAds* house() { return providers_.house.get(); }
    // What the house ads show, for the state dump.
    nlohmann::json Describe() const;

  private:
    AdProviders providers_;
};

}  // namespace qw::app
