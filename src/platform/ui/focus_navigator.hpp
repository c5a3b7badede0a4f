#pragma once
// Keyboard and pad reach to every widget: Up and Down move a focus through the interactable
// widgets on the screen, in reading order; Return or Space presses the focused one. Nothing is
// focused until Up or Down is first pressed, so pointer play sees no change. The focused widget
// is marked by a frame drawn over it.
//
// While a modal panel is up, the focus moves only among the panel's own widgets; when the panel
// goes, the focus returns to where it was before it came. Escape (the pad's B) closes the topmost
// panel the way its configuration says, and is then kept from the game beneath.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/ui_node_list.hpp"

namespace qw {

class GameObject;
class UiPainter;
class World;
struct InputState;

// One modal panel of a scene, from the game's configuration.
struct ModalPanel {
    std::string scene;    // the scene it belongs to
    std::string path;     // its object, from a root ("Canvas/GRP_pause")
    std::string press;    // the button under it that Escape presses, a path from the panel
    std::string message;  // or the method Escape sends to the panel's object
    // Neither: Escape is left to the panel's own components.
};

class FocusNavigator {
  public:
    static constexpr std::size_t kMaxOpenPanels = 8;

    // The panels of every scene; kept for the process.
    static void SetPanels(std::vector<ModalPanel> panels);
    static const std::vector<ModalPanel>& panels();

    // Whether this frame's keys ask anything of the focus (so the layout must be built).
    bool Wants(const InputState& input) const;
    // Whether the focus must follow panels opening and closing even without keys.
    bool Tracking() const { return Focused() || open_.size_ > 0; }
    // Follows the panels, then moves the focus, presses the focused widget or closes the topmost
    // panel. Keys it answers are taken from the input.
    void Handle(InputState& input, const std::vector<UiNode>& layout, World& world, std::string_view scene);
    // The frame around the focused widget, when it is in the layout (each canvas draws its own).
    static void DrawMarker(UiPainter& painter, const std::vector<UiNode>& layout);
    void Clear();
    static Selectable* focused() { return Focused().get(); }
    // The topmost open panel as the last Handle saw it, or null.
    GameObject* topPanel() const;

  private:
    struct Known {
        Ref<GameObject> object;
        const ModalPanel* rules = nullptr;  // what Escape does on it
    };
    struct Open {
        Ref<GameObject> panel;
        Ref<Selectable> returnTo;  // the focus before it opened
    };
    template <class T, std::size_t N>
    struct Stack {
        std::array<T, N> items{};
        std::size_t size_ = 0;
    };

    // One focus for the screen, which every canvas reads when it draws.
    static Ref<Selectable>& Focused();
    void Resolve(World& world, std::string_view scene);
    const Known* Topmost(const std::vector<UiNode>& layout) const;
    void Follow(const Known* top);
    bool CloseTopmost(const Known& top);

    bool resolved_ = false;  // the known panels of this scene are found
    Stack<Known, 16> known_;
    Stack<Open, kMaxOpenPanels> open_;
};

}  // namespace qw
