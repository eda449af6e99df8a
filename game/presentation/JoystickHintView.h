#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace prison {

// The tutorial's joystick hint: a hand dragging a ring from side to side over the joystick's
// resting place, moving only while the hint is shown.
class JoystickHintView : public engine::Component {
public:
    explicit JoystickHintView(engine::RectTransform& hand) : _hand(&hand) {}

    // How far the hand drags to each side (canvas units) and the seconds of one way.
    float reach = 110.0f;
    float strokeSeconds = 0.7f;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Ref<engine::RectTransform> _hand;
    engine::Tween _drag;
};

} // namespace prison
