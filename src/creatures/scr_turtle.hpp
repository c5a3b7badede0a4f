#pragma once
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/render/text_mesh.hpp"

// A turtle on a platform: the bunny bounces off it, and the first stomp after each activation
// hides it in its shell and slows the game down. Written so the menu can derive from it.
class scr_turtle : public qw::Component {
  public:
    qw::Ref<qw::GameObject> ptcl_turtleStars;
    std::vector<qw::SpriteRef> turtleHidden;  // 0 waiting, 1 in its shell
    bool deactivated = false;
    qw::Ref<qw::TextMesh> displayText;
    qw::Ref<qw::GameObject> lbl_tutorial;

    void OnEnable() override;
    void OnCollisionEnter2D(qw::GameObject& other) override;

  protected:
    virtual void Stomp(qw::GameObject& other);
    // The slowdown itself, once per activation.
    virtual void SlowDown();
    void ShowSprite(std::size_t entry);
};
