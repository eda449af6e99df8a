/*
 * Keeps a bed's state, its look and its link to one prisoner. SetPrisoner makes the bed listen to
 * that prisoner, whose events then lay it down or free the bed.
 */
#include "game/cells/CellsBed.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/prisoners/PrisonerAI.h"

namespace prison {

namespace {

constexpr float kSlideSeconds = 0.5f;

} // namespace

void CellsBed::OnEnabled() {
    // No particles here, since enabling the bed isn't a change of state.
    ShowState(false);
}

void CellsBed::OnDisabled() {
    // Only the subscriptions go. _prisoner and _state stay, because Cell::UpdateStats reads them
    // from the old bed after the furnishing was switched.
    if (PrisonerAI* prisoner = _prisoner.Get()) {
        StopListening(*prisoner);
    }
}

void CellsBed::SetState(EState newState) {
    _state = newState;
    ShowState(true);
}

void CellsBed::ShowState(bool withParticles) {
    // A reserved bed keeps the look it had and plays no particles.
    if (_state == EState::WaitingPrisoner) {
        return;
    }
    const bool busy = _state == EState::Busy;
    if (engine::GameObject* look = _busyState.Get()) {
        look->SetActive(busy);
    }
    if (engine::GameObject* look = _freeState.Get()) {
        look->SetActive(!busy);
    }
    if (withParticles) {
        if (engine::ParticleSystem* particle = _switchParticle.Get()) {
            particle->Play();
        }
    }
}

void CellsBed::SetPrisoner(PrisonerAI* prisoner) {
    // The previous prisoner is dropped first, so its later exit can't free a bed that now belongs
    // to someone else.
    if (PrisonerAI* previous = _prisoner.Get(); previous != nullptr && previous != prisoner) {
        StopListening(*previous);
    }
    _prisoner = prisoner;
    if (prisoner != nullptr) {
        prisoner->SetBed(this);
        Listen(*prisoner);
    }
}

// The bed listens to one prisoner at a time, and knows which: a prisoner destroyed while listened
// to (one that left, copied along by a level change) no longer counts, so the next one is heard.
void CellsBed::Listen(PrisonerAI& prisoner) {
    // Setting the same prisoner again must not subscribe a second time.
    if (_listened.Get() == &prisoner) {
        return;
    }
    if (PrisonerAI* previous = _listened.Get()) {
        StopListening(*previous);
    }
    prisoner.OnGoExitEvent.Subscribe(*this, &CellsBed::OnPrisonerFree);
    prisoner.OnMoveToCellEvent.Subscribe(*this, &CellsBed::OnMoveToCell);
    _listened = &prisoner;
}

void CellsBed::StopListening(PrisonerAI& prisoner) {
    prisoner.OnGoExitEvent.Unsubscribe(*this, &CellsBed::OnPrisonerFree);
    prisoner.OnMoveToCellEvent.Unsubscribe(*this, &CellsBed::OnMoveToCell);
    if (_listened.Get() == &prisoner) {
        _listened.Reset();
    }
}

void CellsBed::OnMoveToCell(PrisonerAI& prisoner) {
    const engine::GameObject* point = _layingPoint.Get();
    // Without a laying point the prisoner lies down where it is.
    if (point == nullptr) {
        prisoner.LayingAnim(true);
        return;
    }
    _moveTween = engine::tweens::Move(prisoner.transform(), point->transform().position(), kSlideSeconds);
    _rotateTween = engine::tweens::Rotate(prisoner.transform(), point->transform().rotation(), kSlideSeconds);
    prisoner.LayingAnim(true);
}

// Frees the bed when its prisoner leaves, so the cell can hand it out again. _prisoner isn't
// cleared.
void CellsBed::OnPrisonerFree(PrisonerAI& prisoner) {
    SetState(EState::Free);
    StopListening(prisoner);
}

// With no prisoner nothing happens and `onCompleted` isn't called. Without a WaitPoint the
// prisoner slides to the bed's own position and keeps its rotation.
void CellsBed::Wakeup(std::function<void()> onCompleted) {
    PrisonerAI* prisoner = _prisoner.Get();
    if (prisoner == nullptr) {
        return;
    }
    const engine::GameObject* point = WaitPoint.Get();
    const glm::vec3 position = point != nullptr ? point->transform().position() : transform().position();
    const glm::quat rotation =
        point != nullptr ? point->transform().rotation() : prisoner->transform().rotation();
    _moveTween = engine::tweens::Move(prisoner->transform(), position, kSlideSeconds);
    // The callback is tied to the move, not the rotation, and may be empty.
    if (onCompleted) {
        _moveTween.OnComplete(std::move(onCompleted));
    }
    _rotateTween = engine::tweens::Rotate(prisoner->transform(), rotation, kSlideSeconds);
    prisoner->LayingAnim(false);
}

} // namespace prison
