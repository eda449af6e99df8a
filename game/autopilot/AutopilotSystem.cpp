/*
 * Puts an autopilot with its money ledger and purchase timeline into the active game scene and,
 * with soak on, watches the run for broken rules. ReadInput creates the object when the active
 * scene has none; EndFrame starts the ledger on its first pass and checks from the next one on.
 * What breaks goes through Fail, which keeps it and asks the engine to quit, and no more checks
 * follow. The text methods at the end only read the state of the run.
 */
#include "game/autopilot/AutopilotSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/MoneyLedger.h"
#include "game/autopilot/PrisonInvariants.h"
#include "game/autopilot/PurchaseTimeline.h"
#include "game/level/MoneyManager.h"
#include "game/level/PrisonInfo.h"
#include "game/player/Player.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/SequrityAI.h"
#include "game/zones/TackingMoneyZone.h"

#include <algorithm>
#include <cstdio>

namespace prison {
namespace {

// Before the movement reads the stick in the same frame.
constexpr int kAutopilotOrder = -1000;
// Game seconds between samples of the live objects and the memory.
constexpr double kWatchSeconds = 1.0;

} // namespace

void AutopilotSystem::ReadInput(const engine::Time&) {
    engine::Scene& scene = _engine.activeScene();
    // The scene is compared as well, because the autopilot may still live in a scene that is no
    // longer the active one.
    if (_autopilot.Get() != nullptr && &_autopilot.Get()->gameObject().scene() == &scene) {
        return;
    }
    // Menus and other scenes without both a PrisonInfo and a Player get no autopilot; the test is
    // repeated every frame until one fits.
    if (scene.container().Resolve<PrisonInfo>() == nullptr || scene.FindObjectOfType<Player>() == nullptr) {
        return;
    }
    _engine.BeginCreationBatch(scene);
    engine::GameObject& object = scene.CreateObject("Autopilot");
    Autopilot& autopilot = object.AddComponent<Autopilot>();
    autopilot.SetExecutionOrder(kAutopilotOrder);
    _autopilot = &autopilot;
    _ledger = &object.AddComponent<MoneyLedger>();
    _steadyState = SteadyStateWatch(); // a reloaded prison is watched afresh
    // Makes the first checked frame of the new scene take a sample, whatever the last scene had
    // scheduled.
    _nextWatch = 0.0;
    _timeline = &object.AddComponent<PurchaseTimeline>();
    _engine.EndCreationBatch(scene);
}

void AutopilotSystem::EndFrame(const engine::Time& time) {
    MoneyLedger* ledger = _ledger.Get();
    // A stored failure ends all checking, so a later one cannot replace the first. The ledger is
    // null until ReadInput has found a game scene.
    if (!_soak || _failure || ledger == nullptr) {
        return;
    }
    if (!ledger->begun()) {
        ledger->Begin(); // the scene's first steps (start money on the pile) are its start
        return;
    }
    // Everything that breaks in one frame goes into a single report, joined with "; ", so a money
    // error does not hide a broken invariant.
    std::string broken;
    if (std::optional<std::string> money = ledger->Check()) {
        broken = *money;
    }
    for (const std::string& line : CheckPrisonInvariants(ledger->gameObject().scene())) {
        broken += (broken.empty() ? "" : "; ") + line;
    }
    // Counts the frame whether or not it passed, but not the one that only began the ledger.
    ++_checked;
    if (!broken.empty()) {
        Fail(std::move(broken), time.frameCount);
        return;
    }
    if (time.time >= _nextWatch) {
        _nextWatch = time.time + kWatchSeconds;
        const engine::Scene& scene = ledger->gameObject().scene();
        const std::optional<double> memory = _memoryReader ? _memoryReader() : std::nullopt;
        // The people are subtracted so that their coming and going does not look like growth: 5000
        // live objects with 900 belonging to people are sampled as 4100. Without a memory reader
        // the memory is passed as empty.
        if (std::optional<std::string> grown = _steadyState.Sample(
                time.time, PrisonFull(scene),
                static_cast<double>(engine::Object::LiveCount() - PeopleObjects(scene)), memory)) {
            Fail(std::move(*grown), time.frameCount);
        }
    }
}

std::size_t AutopilotSystem::PeopleObjects(const engine::Scene& scene) {
    std::size_t count = 0;
    const auto add = [&count](const engine::Component* person) {
        person->gameObject().VisitSubtree(true, [&count](const engine::GameObject& object) {
            // One for the game object and one for each component: a person of 3 objects with 2
            // components each counts as 9.
            count += 1 + object.components().size();
            return true;
        });
    };
    for (const PrisonerAI* prisoner : scene.FindObjectsOfType<PrisonerAI>(true)) {
        add(prisoner);
    }
    for (const SequrityAI* escort : scene.FindObjectsOfType<SequrityAI>(true)) {
        add(escort);
    }
    return count;
}

bool AutopilotSystem::PrisonFull(const engine::Scene& scene) {
    const std::vector<TackingMoneyZone*> zones = scene.FindObjectsOfType<TackingMoneyZone>(true);
    // all_of is true for an empty list, so without the first test a scene with no paid zones would
    // count as full.
    return !zones.empty() && std::all_of(zones.begin(), zones.end(),
                                         [](const TackingMoneyZone* zone) { return zone->AllMoneyTaken(); });
}

void AutopilotSystem::Fail(std::string what, long long frame) {
    // Stored before quitting is requested, so the front end can read the reason through failure().
    _failure = SoakFailure{std::move(what), frame};
    _engine.RequestQuit();
}

std::string AutopilotSystem::TutorialStage() const {
    const Autopilot* autopilot = _autopilot.Get();
    // The dash also fills the tutorial field of ProgressLine when there is no autopilot.
    return autopilot != nullptr ? autopilot->world().TutorialStage() : "-";
}

std::string AutopilotSystem::ProgressLine(double framesPerRealSecond) const {
    engine::Scene& scene = _engine.activeScene();
    const MoneyManager* wallet = scene.container().Resolve<MoneyManager>();
    const PrisonInfo* info = scene.container().Resolve<PrisonInfo>();
    int bought = 0;
    for (const TackingMoneyZone* zone : scene.FindObjectsOfType<TackingMoneyZone>(true)) {
        bought += zone->AllMoneyTaken() ? 1 : 0;
    }
    char line[256];
    // snprintf stops at the buffer's size, so a very long stage name shortens the line instead of
    // overrunning it. The temporary string behind c_str() lives until the call is done.
    std::snprintf(line, sizeof line,
                  "t %.0f s  wallet %d  processed %d  zones bought %d  tutorial %s  fps %.0f",
                  _engine.time().time, wallet != nullptr ? wallet->Money() : 0,
                  info != nullptr ? info->runCounts.processed : 0, bought, TutorialStage().c_str(),
                  framesPerRealSecond);
    return line;
}

} // namespace prison
