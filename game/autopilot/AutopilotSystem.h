#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "game/autopilot/SteadyStateWatch.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace prison {

class Autopilot;
class MoneyLedger;
class PurchaseTimeline;

// A broken soak invariant: what broke and the frame it broke in.
struct SoakFailure {
    std::string what;
    long long frame = 0;
};

// Puts an Autopilot on the game scene (the scene with a PrisonInfo and a Player) as soon as it is
// active, again after every reload, and with soak checking on, checks the invariants at the end
// of every frame (MoneyLedger, CheckPrisonInvariants) and, once a game second, that the live
// objects apart from the prisoners and their escorts, and the resident memory, stay flat once
// the prison is full (SteadyStateWatch). A PurchaseTimeline records the money and the purchases
// as it plays. The first broken one is kept and the engine is asked to quit. Made by the front
// end with engine.System<AutopilotSystem>().
class AutopilotSystem : public engine::EngineSystem {
public:
    explicit AutopilotSystem(engine::Engine& engine) : _engine(engine) {}

    void SetSoak(bool soak) { _soak = soak; }
    bool soak() const { return _soak; }
    // Reads this process's resident memory in MiB (none where the system does not tell); without
    // one, memory is not watched.
    void SetMemoryReader(std::function<std::optional<double>()> reader) { _memoryReader = std::move(reader); }

    void ReadInput(const engine::Time& time) override;
    void EndFrame(const engine::Time& time) override;

    const std::optional<SoakFailure>& failure() const { return _failure; }
    // Frames whose invariants were checked.
    long long checkedFrames() const { return _checked; }
    // The live objects and memory once the prison was full, as far as the soak got.
    const SteadyStateWatch& steadyState() const { return _steadyState; }
    // The autopilot playing now; null outside the game scene.
    Autopilot* autopilot() const { return _autopilot.Get(); }

    // The run's money and purchases over game time; null outside the game scene.
    PurchaseTimeline* timeline() const { return _timeline.Get(); }

    // The tutorial's stage as the autopilot reads it (WorldReading::TutorialStage).
    std::string TutorialStage() const;
    // "t 60 s  wallet 120  processed 3  zones bought 2  tutorial -  fps 812": the run so far.
    std::string ProgressLine(double framesPerRealSecond) const;

private:
    // Every paid zone of the scene is paid in full.
    static bool PrisonFull(const engine::Scene& scene);
    // Objects in the prisoners' and their escorts' hierarchies: they come and go with the
    // prison's population, which varies in steady play (45 to 77 people once it is full).
    static std::size_t PeopleObjects(const engine::Scene& scene);
    void Fail(std::string what, long long frame);

    engine::Engine& _engine;
    bool _soak = false;
    engine::Ref<Autopilot> _autopilot;
    engine::Ref<MoneyLedger> _ledger;
    engine::Ref<PurchaseTimeline> _timeline;
    std::optional<SoakFailure> _failure;
    long long _checked = 0;
    std::function<std::optional<double>()> _memoryReader;
    SteadyStateWatch _steadyState;
    double _nextWatch = 0.0;
};

} // namespace prison
