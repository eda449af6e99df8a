/*
 * Shows or hides a collected set of renderers and canvases by comparing the object's floor with
 * the player's. FindAll fills the lists, SetFloor applies the rule at once, and the player's floor
 * event applies it again on each change while the view is enabled. Only the components are
 * switched, so the game object stays active and keeps listening.
 */
#include "game/presentation/RendererView.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/player/Player.h"

namespace prison {

void RendererView::Construct(Player& player) {
    _player = &player;
}

void RendererView::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &RendererView::Construct);
}

void RendererView::OnEnabled() {
    Player* player = _player.Get();
    // _listens keeps the subscription single, and OnDisabled relies on it to undo only what was
    // done here.
    if (player == nullptr || _listens) {
        return;
    }
    player->OnChangeFloorEvent.Subscribe(*this, &RendererView::OnPlayerChangeFloor);
    _listens = true;
    // The player may have changed floors while this view was away (or before it was made).
    if (player->CurrentFloorIndex() != _currentFloorIndex) {
        Disable();
    }
}

void RendererView::OnDisabled() {
    if (!_listens) {
        return;
    }
    _listens = false;
    if (Player* player = _player.Get()) {
        player->OnChangeFloorEvent.Unsubscribe(*this, &RendererView::OnPlayerChangeFloor);
    }
}

void RendererView::FindAll() {
    // Emptied first so that a repeated call doesn't list a component twice.
    _meshRenderers.clear();
    _canvases.clear();
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        _meshRenderers.emplace_back(renderer);
    }
    for (engine::Canvas* canvas : gameObject().GetComponentsInChildren<engine::Canvas>(true)) {
        _canvases.emplace_back(canvas);
    }
}

void RendererView::SetShown(bool shown) {
    for (const auto& renderer : _meshRenderers) {
        // The lists hold references, so a component destroyed since FindAll is skipped.
        if (engine::MeshRenderer* r = renderer.Get()) {
            r->SetEnabled(shown);
        }
    }
    for (const auto& canvas : _canvases) {
        if (engine::Canvas* c = canvas.Get()) {
            c->SetEnabled(shown);
        }
    }
}

void RendererView::Enable() {
    SetShown(true);
    OnEnableEvent.Raise(true);
}

void RendererView::Disable() {
    SetShown(false);
    OnEnableEvent.Raise(false);
}

void RendererView::OnPlayerChangeFloor(int floorIndex) {
    if (floorIndex == _currentFloorIndex) {
        Enable();
    } else {
        Disable();
    }
}

void RendererView::SetFloor(int floorIndex) {
    _currentFloorIndex = floorIndex;
    const Player* player = _player.Get();
    // Without a player the floor counts as 0: an object put on floor 0 is shown, one put on floor
    // 1 is hidden.
    OnPlayerChangeFloor(player != nullptr ? player->CurrentFloorIndex() : 0);
}

} // namespace prison
