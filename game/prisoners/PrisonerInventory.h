#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace prison {

class PrisonerView;

// The bundle of prison overalls a leaving prisoner carries to the reception's heap.
class PrisonerInventory : public engine::Component {
public:
    static constexpr float kThrowHeight = 2.0f;
    static constexpr float kThrowSeconds = 0.5f;

    engine::Event<> OnAdd;
    engine::Event<> OnRemove;

    // Set on the template: the overalls bundle.
    engine::Ref<engine::GameObject> _prisonerOveralls;

    bool IsEmpty() const { return _isEmpty; }

    // Takes the bundle (shown only on the player's floor).
    void AddOveralls();
    // Throws the bundle onto `target`, where it is destroyed on landing.
    void GetOveralls(engine::Transform& target);

protected:
    void OnCreate() override;
    void OnDisabled() override;

private:
    void OnViewEnabled(bool enable);

    engine::Ref<PrisonerView> _rendererView;
    bool _isEmpty = true;
};

} // namespace prison
