#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

// While the stored balance reads -1 it is not known yet: the start group waits and a label says so.
class scr_calculatingCarrots : public qw::Component {
  public:
    qw::Ref<qw::GameObject> GRP_start;
    qw::Ref<qw::GameObject> lbl_calculating;

    void Update() override;

  private:
    QW_REFLECTED;
    bool calculatingFlag = false;
};
