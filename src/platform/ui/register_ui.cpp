/*
 * Runs the Register function of the UI component types in one fixed sequence, so that Graphic and
 * Selectable are known before types that give them as their base, such as Text with Graphic and
 * Toggle with Selectable.
 */
#include "platform/ui/register_ui.hpp"

#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_trigger.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/toggle.hpp"

namespace qw {

void RegisterUiTypes() {
    // Bases first: the widgets name them.
    Graphic::Register();
    Selectable::Register();
    Canvas::Register();
    RectTransform::Register();
    Image::Register();
    Text::Register();
    Button::Register();
    Toggle::Register();
    Slider::Register();
    EventTrigger::Register();
}

}  // namespace qw
