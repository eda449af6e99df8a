#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace sandbox {

// A barrier that lifts while a watched object is near: a routine waits until the object comes
// within `radius` (WaitUntil), slides the barrier up (a nested routine), waits while it stays
// (WaitWhile), then slides it down again.
class ProximityGate : public engine::Component {
public:
    ProximityGate(engine::GameObject& watched, float radius, float liftMetres)
        : _watched(watched), _radius(radius), _lift(liftMetres) {}

    int openings() const { return _openings; }
    bool isOpen() const { return _open; }

protected:
    void OnCreate() override;
    void OnEnabled() override;

private:
    bool WatchedIsNear() const;
    engine::Routine Guard();
    engine::Routine Slide(float height);

    engine::Ref<engine::GameObject> _watched;
    float _radius;
    float _lift;
    float _restHeight = 0;
    int _openings = 0;
    bool _open = false;
};

} // namespace sandbox
