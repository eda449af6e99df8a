#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace prison {

class PrisonerAI;

// One bed of a cell: reserved for a prisoner on its way, then occupied; lays its prisoner down
// on arrival and gets it up again (Wakeup). A level change copies its state and prisoner to the
// bed at the same index of the new furnishing.
class CellsBed : public engine::Component {
public:
    enum class EState { Free = 0, WaitingPrisoner = 1, Busy = 2 };

    // The bed's look while free and while occupied.
    engine::Ref<engine::GameObject> _freeState;
    engine::Ref<engine::GameObject> _busyState;
    // Where a prisoner stands to get in or out, and where a restored prisoner is made.
    engine::Ref<engine::GameObject> WaitPoint;
    // Where and how the prisoner lies.
    engine::Ref<engine::GameObject> _layingPoint;
    // Played by SetState on Free and Busy; may be none.
    engine::Ref<engine::ParticleSystem> _switchParticle;

    EState State() const { return _state; }
    PrisonerAI* Prisoner() const { return _prisoner.Get(); }

    void SetState(EState newState);
    // Stores the prisoner (kept after it leaves); a prisoner becomes this bed's and is listened to.
    void SetPrisoner(PrisonerAI* prisoner);
    // Slides the bed's prisoner to the WaitPoint in 0.5 s (then `onCompleted`) and stands it up.
    void Wakeup(std::function<void()> onCompleted);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowState(bool withParticles);
    void OnMoveToCell(PrisonerAI& prisoner);
    void OnPrisonerFree(PrisonerAI& prisoner);
    void Listen(PrisonerAI& prisoner);
    void StopListening(PrisonerAI& prisoner);

    EState _state = EState::Free;
    engine::Ref<PrisonerAI> _prisoner;
    // The prisoner whose events the bed hears; none once it is destroyed.
    engine::Ref<PrisonerAI> _listened;
    engine::Tween _moveTween;
    engine::Tween _rotateTween;
};

} // namespace prison
