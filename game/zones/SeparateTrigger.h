#pragma once
#include "engine/core/Component.h"
#include "engine/event/Event.h"

namespace engine {
class Collider;
}

namespace prison {

// A trigger volume that passes its enter, stay and exit notifications on to whoever subscribes,
// so that a zone's logic may live on another object than its volume. The collider on the same
// object is made a trigger when the component is created.
class SeparateTrigger : public engine::Component {
public:
    // A volume on the player's layer only: colliders without a Player are not reported at all.
    bool playerOnly = false;

    engine::Event<engine::Collider&> TriggerEnter;
    engine::Event<engine::Collider&> TriggerExit;
    // Once per physics tick while the collider stays inside.
    engine::Event<engine::Collider&> TriggerStay;

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool Reports(engine::Collider& other) const;
};

} // namespace prison
