#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <glm/glm.hpp>

namespace prison {

// The on/off look of a settings switch: its plate takes the "on" colour and its state label
// reads "ON" while the toggle on the same object is on, the "off" colour and "OFF" otherwise.
// Follows the toggle at the first frame, whenever enabled, and on every change while enabled.
class ToggleLook : public engine::Component {
public:
    static constexpr const char* kOnText = "ON";
    static constexpr const char* kOffText = "OFF";

    ToggleLook(engine::Image& plate, engine::Text& state, glm::vec4 onColour, glm::vec4 offColour)
        : _plate(&plate), _state(&state), _onColour(onColour), _offColour(offColour) {}

protected:
    void OnEnabled() override;
    void OnBeforeFirstFrame() override;
    void OnDisabled() override;

private:
    void Show(bool on);
    void Refresh();

    engine::Ref<engine::Image> _plate;
    engine::Ref<engine::Text> _state;
    engine::Ref<engine::Toggle> _subscribed;
    glm::vec4 _onColour;
    glm::vec4 _offColour;
};

} // namespace prison
