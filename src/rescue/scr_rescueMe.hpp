#pragma once
// The continue dialog: opened by the water when the bunny falls in. Paying carrots calls the whale,
// declining ends the run. Opening it is also when the run's result is recorded.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

class scr_rescueMe : public qw::Component {
  public:
    static constexpr int kCarrotsPerContinue = 25;

    qw::Ref<qw::GameObject> gameOverOBJ;
    qw::Ref<qw::GameObject> GRP_controller;
    qw::Ref<qw::Button> btn_yes;
    qw::Ref<qw::Button> btn_no;
    qw::Ref<qw::GameObject> carrotShop;
    qw::Ref<qw::GameObject> dialogBox;
    qw::Ref<qw::Text> lbl_notEnoughCarrots;
    qw::Ref<qw::Text> displayWhaleCost;
    qw::Ref<qw::GameObject> playerSprite;
    qw::Ref<qw::GameObject> GRP_rateMe;

    // Continues paid for since launch, for the run report.
    static inline int paidContinues = 0;

    // The price of the continue on offer: it grows with every dialog of the run.
    static int Price();

    void OnEnable() override;
    void Update() override;

    void ContinueYes();
    void ContinueNo();
    void DonePressed();
    void NotEnoughCarrotsDisappear();

  private:
    void SetChoicesInteractable(bool on);
    void RecordResult();
};
