#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

// The carrot balance on a label, with a little effect whenever carrots arrive.
class scr_displayPlayerCarrots : public qw::Component {
  public:
    qw::Ref<qw::GameObject> prtcl_FX;
    bool carrotShopFlag = false;  // the copy inside the market plays no effect

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CarrotCountFX();

  private:
    QW_REFLECTED;
    qw::Ref<qw::Text> displayQuantity;
    bool subscribed_ = false;
};
