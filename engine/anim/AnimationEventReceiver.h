#pragma once

#include <string_view>

namespace engine {

// Implemented by components that want their object's animation events: the end of a one-shot
// clip ("OnThreatenEnd") and named times inside clips. The Animator calls every active and
// enabled receiver on its own object, in component order, with the handler's name. A receiver
// may destroy or deactivate the object from here.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(std::string_view handlerName) = 0;
};

} // namespace engine
