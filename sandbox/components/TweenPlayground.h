#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace sandbox {

// The props the tween corner animates.
struct TweenProps {
    engine::GameObject* ball = nullptr;   // bounces: up with ease-out, down with ease-in (a yoyo)
    engine::GameObject* top = nullptr;    // spins a quarter turn per loop, loops adding up
    engine::GameObject* pillar = nullptr; // breathes: a yoyo of its scale
    engine::GameObject* crate = nullptr;  // a sequence: slide, hop and turn, squash, rest, slide back
};

// Starts the tween corner's loops once, at creation; every tween dies with the prop it moves.
class TweenPlayground : public engine::Component {
public:
    explicit TweenPlayground(const TweenProps& props)
        : _ball(props.ball), _top(props.top), _pillar(props.pillar), _crate(props.crate) {}

    // Times the crate's sequence came to its end.
    int sequenceLoops() const { return _sequenceLoops; }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::GameObject> _ball;
    engine::Ref<engine::GameObject> _top;
    engine::Ref<engine::GameObject> _pillar;
    engine::Ref<engine::GameObject> _crate;
    int _sequenceLoops = 0;
};

} // namespace sandbox
