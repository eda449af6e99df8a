/*
 * Tracks whether a prisoner holds an overalls bundle and keeps the bundle's visibility in step
 * with PrisonerView. AddOveralls sets the held state that OnViewEnabled checks before it follows
 * the view's event; GetOveralls clears that state and tweens the bundle away. OnAdd and OnRemove
 * are raised after the state has changed.
 */
#include "game/prisoners/PrisonerInventory.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/prisoners/PrisonerView.h"

namespace prison {

void PrisonerInventory::OnCreate() {
    _rendererView = gameObject().GetComponent<PrisonerView>();
    if (PrisonerView* view = _rendererView.Get()) {
        view->OnEnableEvent.Subscribe(*this, &PrisonerInventory::OnViewEnabled);
    }
    if (engine::GameObject* overalls = _prisonerOveralls.Get()) {
        overalls->SetActive(false);
    }
}

void PrisonerInventory::OnDisabled() {
    if (PrisonerView* view = _rendererView.Get()) {
        view->OnEnableEvent.Unsubscribe(*this, &PrisonerInventory::OnViewEnabled);
    }
}

void PrisonerInventory::AddOveralls() {
    _isEmpty = false;
    const PrisonerView* view = _rendererView.Get();
    if (engine::GameObject* overalls = _prisonerOveralls.Get();
        overalls != nullptr && view != nullptr && view->CurrentFloorIndex == view->PlayerFloor()) {
        overalls->SetActive(true);
    }
    OnAdd.Raise();
}

void PrisonerInventory::GetOveralls(engine::Transform& target) {
    _isEmpty = true;
    if (engine::GameObject* overalls = _prisonerOveralls.Get()) {
        overalls->SetParent(&target.gameObject());
        engine::Ref<engine::GameObject> bundle(overalls);
        // The landing callback holds a Ref and the engine pointer instead of this component, so it
        // does not need the inventory to outlive the throw.
        engine::tweens::Jump(overalls->transform(), target.position(), kThrowHeight, 1, kThrowSeconds)
            .OnComplete([bundle, owner = &engine()] { owner->Destroy(bundle); });
        // Dropping the Ref keeps a later view event or call from touching a bundle that is already
        // in flight.
        _prisonerOveralls = nullptr;
    }
    OnRemove.Raise();
}

void PrisonerInventory::OnViewEnabled(bool enable) {
    if (_isEmpty) {
        return;
    }
    if (engine::GameObject* overalls = _prisonerOveralls.Get()) {
        overalls->SetActive(enable);
    }
}

} // namespace prison
