/*
 * Sells one power-up for carrots. Purchase checks the bunny's flag and the balance, takes the
 * price, sets the flag, updates the marks and raises OnActivating, which scr_balanceFeedback and
 * scr_powerUpSuperFX listen to. FixedUpdate follows a balance that other buttons, such as the
 * carrot packs, can change.
 */
#include "market/scr_buy.hpp"

#include "market/market_flags.hpp"
#include "platform/core/component_registration.hpp"
#include "platform/ui/button.hpp"
#include "profile/scr_playerProfile.hpp"
#include "run/scr_player.hpp"

QW_COMPONENT(scr_buy) {
    type.QW_FIELD(price)
        .QW_FIELD(ID)
        .QW_FIELD(lbl_activated)
        .QW_FIELD(lbl_notEnough)
        .QW_FIELD(inventoryItem)
        .QW_METHOD(Purchase);
}

namespace {
void Show(const qw::Ref<qw::GameObject>& mark, bool on) {
    if (qw::GameObject* o = mark.get()) o->SetActive(on);
}
}  // namespace

void scr_buy::Start() {
    const qw::GameObject* tile = gameObject().parent();
    if (!tile) return;
    if (qw::Button* button = GetComponent<qw::Button>()) button->CoverWith(*tile);
    if (qw::GameObject* notEnough = lbl_notEnough.get())
        if (qw::Button* button = notEnough->GetComponent<qw::Button>()) button->CoverWith(*tile);
}

void scr_buy::SetInteractable(bool on) {
    if (qw::Button* button = GetComponent<qw::Button>()) button->interactable = on;
}

void scr_buy::Purchase() {
    // The flag lives on the bunny: without one there is nothing to sell to.
    scr_player* bunny = scr_player::instance();
    // The flag set further down stops a second press here, before it can charge again.
    if (!bunny || bunny->powerUp(ID)) return;
    // A balance equal to the price is enough: 50 carrots can pay a price of 50.
    if (scr_playerProfile::carrots < price) {
        Show(lbl_notEnough, true);
        return;
    }
    // Kept in memory: the next change that stores the balance stores this one too.
    scr_playerProfile::SpendCarrots(price, scr_playerProfile::Store::later);
    bunny->pUpActivated[static_cast<std::size_t>(ID)] = true;
    Show(lbl_activated, true);
    SetInteractable(false);
    if (qw::GameObject* icon = inventoryItem.get()) SetMarkColor(*icon, qw::Color::white());
    // Raised after the flag is set: ActivateSuperFX reads it again and would do nothing if it were
    // still false.
    OnActivating.Raise();
}

void scr_buy::FixedUpdate() {
    // Tested before the balance, so spending below the price after buying does not bring up the
    // not-enough mark.
    if (PowerUpBought(ID)) {
        Show(lbl_activated, true);
    } else if (scr_playerProfile::carrots < price) {
        Show(lbl_notEnough, true);
        SetInteractable(false);
    } else {
        Show(lbl_notEnough, false);
        SetInteractable(true);
    }
}
