#include "game/cells/CellsBed.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace prison {

namespace {

[[maybe_unused]] constexpr float kSlideSeconds = 0.5f;

} // namespace

void CellsBed::OnEnabled() {
    ShowState(false);
}

void CellsBed::OnDisabled() {
}

void CellsBed::SetState(EState newState) {
    _state = newState;
    ShowState(true);
}

void CellsBed::ShowState(bool withParticles) {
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

void CellsBed::SetPrisoner(PrisonerAI* /*prisoner*/) {
}

void CellsBed::Listen(PrisonerAI& /*prisoner*/) {
}

void CellsBed::StopListening(PrisonerAI& /*prisoner*/) {
}

void CellsBed::OnMoveToCell(PrisonerAI& /*prisoner*/) {
}

void CellsBed::OnPrisonerFree(PrisonerAI& /*prisoner*/) {
    SetState(EState::Free);
}

void CellsBed::Wakeup(std::function<void()> onCompleted) {
    if (onCompleted) {
        onCompleted();
    }
}

} // namespace prison
