#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

// Sets the Animator's triggers on its object in turn, one every `intervalSeconds` (the first after
// `firstDelaySeconds`): a figure that points, threatens or cries on a timer. Receives the
// gestures' end handlers ("OnThreatenEnd", "OnCryingEnd") and counts them.
class GestureTimer : public engine::Component, public engine::AnimationEventReceiver {
public:
    GestureTimer(std::vector<std::string> triggers, float intervalSeconds, float firstDelaySeconds = 0.3f)
        : _triggers(std::move(triggers)), _interval(intervalSeconds), _firstDelay(firstDelaySeconds) {}

    int gestures() const { return _gestures; }
    // End handlers received.
    int gestureEnds() const { return _ends; }

    void OnAnimationEvent(std::string_view handlerName) override;

protected:
    void OnEnabled() override;

private:
    engine::Routine Perform();

    std::vector<std::string> _triggers;
    float _interval;
    float _firstDelay;
    int _gestures = 0;
    int _ends = 0;
};

} // namespace sandbox
