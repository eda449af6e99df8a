/*
 * Runs the game frame by frame and owns its scenes, templates and services. Step advances time,
 * then walks the live components and the systems in a fixed order. Components enter the live list
 * through Enable and leave it through Disable, which blanks their slot until CompactLive closes
 * the gaps. Destroy only queues; FlushDestroyed does the work at the end of the frame, and
 * ApplySceneChanges follows it. Scene loads and Instantiate run their builders inside a creation
 * batch, which holds back component creation until the batch closes.
 */
#include "engine/core/Engine.h"

#include "engine/core/Assert.h"
#include "engine/core/FailIf.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoadOperation.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/resources/ResourceStore.h"

#include <algorithm>

namespace engine {
namespace {
// More fixed steps than this in one frame means the machine cannot keep up: drop the rest.
constexpr int kMaxPhysicsTicksPerFrame = 20;
// The frame's fixed order of the engine's own systems within each hook: audio advances, then
// interface input is read (ReadInput); tweens, then the animator (Animate); particles, then
// late tweens (LateAnimate); audio takes the final poses (EndFrame). Every kind is in every
// list, so a hook a system gains later is never skipped.
constexpr std::array<SystemKind, 7> kFrameOrder{
    SystemKind::Audio,    SystemKind::UiInput,    SystemKind::Physics,    SystemKind::Tweens,
    SystemKind::Animator, SystemKind::Navigation, SystemKind::RenderWorld};
constexpr std::array<SystemKind, 7> kLateOrder{
    SystemKind::RenderWorld, SystemKind::Tweens,   SystemKind::Audio,     SystemKind::UiInput,
    SystemKind::Physics,     SystemKind::Animator, SystemKind::Navigation};
// Destroyed moments that destroy more are followed for this many rounds per frame.
constexpr int kMaxDestroyRounds = 16;
// The newest engine is the current one. Each engine remembers the one it displaced and gives the
// place back when it is destroyed, if it still holds it.
Engine* g_current = nullptr;
} // namespace

Engine* Engine::Current() {
    return g_current;
}

Engine::Engine(EngineDef def)
    : _def(def), _random(def.seed), _routines(_time),
      _persistentScene(std::make_unique<Scene>(*this, "DontDestroyOnLoad", &_container)),
      _activeScene(std::make_unique<Scene>(*this, "Untitled", &_container)), _previousCurrent(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // A staged scene still has its creation batch open. Components waiting in that batch were not
    // created, so they go without an OnDestroyed call.
    if (_stagedScene != nullptr) {
        UnloadScene(*_stagedScene);
        _stagedScene.reset();
    }
    UnloadScene(*_activeScene);
    UnloadScene(*_persistentScene);
    _routines.StopAll();
    // Services go last: components may still talk to them while being destroyed.
    _activeScene.reset();
    _persistentScene.reset();
    // These tables hold plain pointers to objects owned by _systems, so they are emptied before
    // the owners go.
    _systemOfKind = {};
    _otherSystems.clear();
    // Newest first, the reverse of the order they were made; clear() would not promise an order.
    while (!_systems.empty()) {
        _systems.pop_back();
    }
    if (g_current == this) {
        g_current = _previousCurrent;
    }
}

// ---------------------------------------------------------------- frame

void Engine::Step(float realDeltaSeconds) {
    WARDEN_ASSERT(!_inFrame, "Engine::Step was called from inside a frame");
    WARDEN_FAIL_IF(_inFrame, Error, Scene, "Step called from inside a frame is ignored");
    // While this is set, LoadScene only records its request.
    _inFrame = true;
    Time& t = _time;
    // Both clocks grow by the clamped delta, so after a long stall the game runs late instead of
    // jumping ahead.
    t.unscaledDeltaTime = std::clamp(realDeltaSeconds, 0.0f, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.unscaledTime += t.unscaledDeltaTime;
    t.time += t.deltaTime;
    ++t.frameCount;

    RunSystems(kFrameOrder, &EngineSystem::ReadInput);

    _physicsAccumulator += t.deltaTime;
    const float frameDelta = t.deltaTime;
    int ticks = 0;
    // Time that does not fill a tick is carried over. With a fixed step of 0.02 s, a 0.05 s frame
    // runs two ticks and leaves 0.01 s; another such frame then has 0.06 s and runs three. The
    // small slack keeps rounding from delaying a tick that is due.
    while (_physicsAccumulator + 1e-7 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
        _physicsAccumulator -= t.fixedDeltaTime;
        if (++ticks > kMaxPhysicsTicksPerFrame) {
            // Twenty ticks have already run here. Dropping the backlog lets physics fall behind
            // the clock, so that slow frames do not pile up ever more ticks.
            _physicsAccumulator = 0;
            break;
        }
        t.inPhysicsTick = true;
        // Code that reads deltaTime during a tick gets the fixed step; the frame's own value is
        // put back afterwards.
        t.deltaTime = t.fixedDeltaTime;
        // DispatchLive skips components that have not started, so those enabled since the last
        // walk are started here and take part in this tick.
        RunBeforeFirstFrame();
        DispatchLive([](Component& c) { c.OnPhysicsTick(); });
        RunSystems(kFrameOrder, &EngineSystem::PhysicsStep);
        t.deltaTime = frameDelta;
        t.inPhysicsTick = false;
    }

    // Needed again after the ticks: a frame may have had none, and a tick may have enabled more
    // components.
    RunBeforeFirstFrame();
    DispatchLive([](Component& c) { c.OnFrame(); });
    _routines.ResumeDue();
    RunSystems(kFrameOrder, &EngineSystem::Animate);
    RunSystems(kFrameOrder, &EngineSystem::AdvanceAgents);
    DispatchLive([](Component& c) { c.OnLateFrame(); });
    RunSystems(kLateOrder, &EngineSystem::LateAnimate);
    RunSystems(kFrameOrder, &EngineSystem::Render);
    RunSystems(kFrameOrder, &EngineSystem::EndFrame);
    // Still inside the frame, so a LoadScene call from a destroyed moment is queued and then
    // picked up by ApplySceneChanges below.
    FlushDestroyed();
    _inFrame = false;
    ApplySceneChanges();
}

// Other systems are walked by index: a hook may make a new system (System<T>() appends).
template <std::size_t N> void Engine::RunSystems(const std::array<SystemKind, N>& order, SystemHook hook) {
    for (SystemKind kind : order) {
        if (EngineSystem* system = _systemOfKind[static_cast<std::size_t>(kind)]) {
            (system->*hook)(_time);
        }
    }
    // The size is read again on each pass, so a system appended by a hook gets that same hook in
    // this frame.
    for (std::size_t i = 0; i < _otherSystems.size(); ++i) {
        (_otherSystems[i]->*hook)(_time);
    }
}

void Engine::StepFrames(int frames, float deltaSeconds) {
    for (int i = 0; i < frames && !_quitRequested; ++i) {
        Step(deltaSeconds);
    }
}

void Engine::StepSeconds(double seconds, float deltaSeconds) {
    // A step of zero or less would not advance the clock, and the loop below would not end.
    if (deltaSeconds <= 0) {
        return;
    }
    // Half a step of slack: float deltas that add up to just under `seconds` still count.
    const double end = _time.unscaledTime + seconds - 0.5 * deltaSeconds;
    // For 1 s in steps of 0.25 s the end lies 0.875 s ahead: three steps reach 0.75, so a fourth
    // runs and a fifth does not. Steps above maximumDeltaTime are clamped by Step, so more of them
    // are needed.
    while (_time.unscaledTime < end && !_quitRequested) {
        Step(deltaSeconds);
    }
}

template <class F> void Engine::DispatchLive(F&& call) {
    ++_walkDepth;
    // Components enabled during the walk are appended and wait for their before-first-frame step.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _live[i];
        // Null is the slot of a component disabled since the last compaction.
        if (c != nullptr && c->_started) {
            call(*c);
        }
    }
    --_walkDepth;
    MergeAddedLive();
    CompactLive();
}

namespace {
// The live index of a component enabled during a walk that waits in the added list.
constexpr int kLiveIndexAdded = -2;
} // namespace

void Engine::InsertLive(Component& c) {
    const int order = c._executionOrder;
    // Fast path: an order no lower than the known maximum can go at the end without breaking the
    // sort. The maximum may be higher than what the list now holds, which merely sends some
    // inserts down the slower path.
    if (order >= _liveMaxOrder || _live.empty()) {
        _liveMaxOrder = std::max(_liveMaxOrder, order);
        c._liveIndex = static_cast<int>(_live.size());
        _live.push_back(&c);
        return;
    }
    if (_walkDepth > 0) {
        // Inserting would shift entries under the walk's index.
        c._liveIndex = kLiveIndexAdded;
        _liveAdded.push_back(&c);
        return;
    }
    // After the last entry of the same or a lower order: the non-null entries are sorted.
    std::size_t at = _live.size();
    // With orders 0, 0, 5 a new 0 lands at index 2: after its equals, which were enabled earlier,
    // and before the 5. Holes are stepped over because they have no order to compare.
    while (at > 0 && (_live[at - 1] == nullptr || _live[at - 1]->_executionOrder > order)) {
        --at;
    }
    _live.insert(_live.begin() + static_cast<std::ptrdiff_t>(at), &c);
    // Disable finds a component's slot by its stored index, so the new entry and those shifted
    // behind it are numbered again.
    for (std::size_t i = at; i < _live.size(); ++i) {
        if (_live[i] != nullptr) {
            _live[i]->_liveIndex = static_cast<int>(i);
        }
    }
}

void Engine::MergeAddedLive() {
    if (_walkDepth > 0 || _liveAdded.empty()) {
        return;
    }
    auto added = std::move(_liveAdded);
    _liveAdded.clear();
    // Inserted in the order they were enabled, which keeps that order among equal execution
    // orders.
    for (Component* c : added) {
        InsertLive(*c);
    }
}

void Engine::CompactLive() {
    if (_liveHoles == 0) {
        return;
    }
    std::size_t out = 0;
    // Worked out afresh, since the component with the highest order may have left; a stale maximum
    // would keep later inserts off the fast path.
    _liveMaxOrder = 0;
    for (std::size_t i = 0; i < _live.size(); ++i) {
        if (Component* c = _live[i]) {
            // The write position never passes the read position, so closing the gaps in place
            // loses no entry and keeps the sort.
            c->_liveIndex = static_cast<int>(out);
            _live[out++] = c;
            _liveMaxOrder = std::max(_liveMaxOrder, c->_executionOrder);
        }
    }
    _live.resize(out);
    _liveHoles = 0;
}

void Engine::RunBeforeFirstFrame() {
    ++_walkDepth;
    // OnBeforeFirstFrame may enable further components. They join the new pending list and are
    // started in the next round of this same call.
    while (!_pendingStart.empty()) {
        auto pending = std::move(_pendingStart);
        _pendingStart.clear();
        auto orderOf = [](const Ref<Component>& ref) {
            const Component* c = ref.Get();
            return c != nullptr ? c->_executionOrder : 0;
        };
        auto earlier = [&](const Ref<Component>& a, const Ref<Component>& b) {
            return orderOf(a) < orderOf(b);
        };
        // The usual case of equal orders skips the sort. When one is needed it is stable, so
        // equals stay in the order they were enabled. A destroyed entry counts as order 0 and is
        // skipped below.
        if (!std::is_sorted(pending.begin(), pending.end(), earlier)) {
            std::stable_sort(pending.begin(), pending.end(), earlier);
        }
        for (auto& ref : pending) {
            Component* c = ref.Get();
            // An earlier entry may have disabled or destroyed this one. A component switched off
            // and on before its start is listed twice, and _started stops the second call.
            if (c != nullptr && c->_isLive && !c->_started) {
                c->_started = true;
                c->OnBeforeFirstFrame();
            }
        }
    }
    --_walkDepth;
    MergeAddedLive();
}

std::size_t Engine::liveComponentCount() const {
    // Ten slots with two holes and one component waiting to be merged make 9.
    return _live.size() - _liveHoles + _liveAdded.size();
}

// ---------------------------------------------------------------- component moments

void Engine::OnComponentAttached(Component& c) {
    GameObject& o = c.gameObject();
    // Nothing is lost by leaving here: OnObjectActivated creates the component once its object
    // becomes active.
    if (!o.activeInHierarchy()) {
        return;
    }
    Scene& scene = o.scene();
    if (scene._batchDepth > 0) {
        // The flag keeps OnObjectActivated from queueing the component a second time in the same
        // batch.
        c._creationQueued = true;
        scene._batchQueue.emplace_back(c);
        return;
    }
    c.InjectDependencies(scene.container());
    CreateAndEnable(c);
}

void Engine::CreateAndEnable(Component& c) {
    Ref<Component> alive(c);
    c._creationQueued = false;
    if (!c._created) {
        // Set before the call, so that an activation triggered from within OnCreate does not
        // create the component again.
        c._created = true;
        c.OnCreate();
    }
    // Creation may have deactivated or destroyed the object.
    if (alive && c._enabled && c.gameObject().activeInHierarchy() && !c._destroyRequested) {
        Enable(c);
    }
}

void Engine::Enable(Component& c) {
    if (c._isLive) {
        return;
    }
    // The flag and the list entry are in place before OnEnabled runs, so a component that switches
    // itself off there goes through Disable in the normal way.
    c._isLive = true;
    InsertLive(c);
    if (!c._started) {
        _pendingStart.emplace_back(c);
    }
    c.OnEnabled();
}

void Engine::Disable(Component& c, bool stopRoutines) {
    if (!c._isLive) {
        // Switching a component off leaves its routines running, so they may still have to be
        // stopped when its object is deactivated or destroyed later.
        if (stopRoutines) {
            c.StopAllRoutines();
        }
        return;
    }
    c._isLive = false;
    if (c._liveIndex >= 0) {
        // Blanked, not erased: erasing would shift the entries behind it under a running walk and
        // make their stored indexes wrong.
        _live[static_cast<std::size_t>(c._liveIndex)] = nullptr;
        ++_liveHoles;
    } else if (c._liveIndex == kLiveIndexAdded) {
        // A component still waiting to be merged has no slot in _live, so it is looked up in the
        // waiting list.
        _liveAdded.erase(std::find(_liveAdded.begin(), _liveAdded.end(), &c));
    }
    c._liveIndex = -1;
    if (stopRoutines) {
        c.StopAllRoutines();
    }
    c.OnDisabled();
}

void Engine::OnComponentEnabledChanged(Component& c) {
    GameObject& o = c.gameObject();
    // On an inactive object only the flag changes; OnObjectActivated reads it when the object
    // comes back.
    if (!o.activeInHierarchy() || c._destroyRequested) {
        return;
    }
    if (c._enabled) {
        if (!c._created) {
            return; // the pending creation enables it
        }
        Enable(c);
    } else {
        Disable(c, false);
    }
}

void Engine::OnObjectActivated(GameObject& root) {
    // Collect first: moments may change the hierarchy while we walk it.
    std::vector<Ref<Component>> components;
    root.VisitSubtree(false, [&](const GameObject& o) {
        for (const auto& c : o._components) {
            components.emplace_back(c.get());
        }
        return true;
    });
    Scene& scene = root.scene();
    for (auto& ref : components) {
        Component* c = ref.Get();
        // Checked for each component, because the moments of those before it may have destroyed it
        // or deactivated its object again.
        if (c == nullptr || !c->gameObject().activeInHierarchy() || c->_destroyRequested) {
            continue;
        }
        if (!c->_created) {
            if (scene._batchDepth > 0) {
                if (!c->_creationQueued) {
                    c->_creationQueued = true;
                    scene._batchQueue.emplace_back(c);
                }
                continue;
            }
            c->InjectDependencies(c->gameObject().scene().container());
            // A component whose own switch is off is created here too, but CreateAndEnable leaves
            // it disabled.
            CreateAndEnable(*c);
        } else if (c->_enabled) {
            Enable(*c);
        }
    }
}

void Engine::OnObjectDeactivated(GameObject& root) {
    std::vector<Ref<Component>> components;
    root.VisitSubtree(true, [&](const GameObject& o) {
        for (const auto& c : o._components) {
            components.emplace_back(c.get());
        }
        return true;
    });
    // References are used because one component's OnDisabled may destroy another that is still on
    // the list.
    for (auto& ref : components) {
        if (Component* c = ref.Get()) {
            Disable(*c, true);
        }
    }
}

void Engine::BeginCreationBatch(Scene& scene) {
    ++scene._batchDepth;
}

void Engine::EndCreationBatch(Scene& scene) {
    // Batches nest, for example when a scene builder calls Instantiate, and only the outermost end
    // goes on. An end without a matching begin is ignored.
    if (scene._batchDepth <= 0 || --scene._batchDepth > 0) {
        return;
    }
    // The depth is 0 by now, so components attached to this scene by an OnCreate below are created
    // at once and do not join this queue.
    auto queue = std::move(scene._batchQueue);
    scene._batchQueue.clear();
    // Everyone gets its collaborators before anyone's creation runs.
    for (auto& ref : queue) {
        if (Component* c = ref.Get()) {
            c->InjectDependencies(c->gameObject().scene().container());
        }
    }
    for (auto& ref : queue) {
        Component* c = ref.Get();
        // An earlier creation in this loop may have activated this component's object and so
        // created it already.
        if (c == nullptr || c->_created) {
            continue;
        }
        // Cleared even if the object is inactive, so that a later batch can queue the component
        // again.
        c->_creationQueued = false;
        if (c->gameObject().activeInHierarchy() && !c->_destroyRequested) {
            CreateAndEnable(*c);
        }
    }
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(GameObject& object) {
    // Repeated requests add no second entry. The object stays usable until the queue is flushed.
    if (object._destroyRequested) {
        return;
    }
    object._destroyRequested = true;
    _destroyQueue.emplace_back(object);
}

void Engine::Destroy(Component& component) {
    if (component._destroyRequested) {
        return;
    }
    component._destroyRequested = true;
    _componentDestroyQueue.emplace_back(component);
}

void Engine::Destroy(const Ref<GameObject>& object) {
    if (GameObject* alive = object.Get()) {
        Destroy(*alive);
    }
}

void Engine::Destroy(const Ref<Component>& component) {
    if (Component* alive = component.Get()) {
        Destroy(*alive);
    }
}

void Engine::FlushDestroyed() {
    // Destroyed moments may destroy more; keep going until settled.
    for (int round = 0;
         round < kMaxDestroyRounds && (!_destroyQueue.empty() || !_componentDestroyQueue.empty()); ++round) {
        // The queue is moved out, so requests made by the moments below go into a fresh one and
        // wait for the next round.
        auto components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                DestroyComponentNow(*c);
            }
        }
        auto objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : objects) {
            // A child queued together with its parent reads as null here if the parent has already
            // taken it along.
            if (GameObject* o = ref.Get()) {
                DestroyNow(*o);
            }
        }
    }
    // Destroyed moments that keep destroying more (each destruction making a new object to
    // destroy) never settle: a programmer error. What is left waits for the next frame.
    WARDEN_ASSERT(_destroyQueue.empty() && _componentDestroyQueue.empty(),
                  "the destroy queue is still full after its rounds: destroyed moments keep destroying more");
    CompactLive();
}

void Engine::DestroyComponentNow(Component& c) {
    Disable(c, true);
    c.StopAllRoutines();
    // OnDestroyed is paired with OnCreate: a component that was not created does not get it.
    if (c._created) {
        c.OnDestroyed();
    }
    auto& list = c.gameObject()._components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // This frees the component, so c must not be used afterwards.
        list.erase(it);
    }
}

void Engine::DestroyImmediate(GameObject& object) {
    // A component moment called from the engine's walk may be running on the object itself:
    // freeing it under the walk would return into freed memory.
    WARDEN_ASSERT(!isWalkingScene(),
                  "DestroyImmediate was called while the engine walks the scene; use Destroy");
    if (isWalkingScene()) {
        Log::Error(LogTag::Scene, "DestroyImmediate of '" + object.name() +
                                      "' from a component moment is deferred to the end of the frame");
        Destroy(object);
        return;
    }
    DestroyNow(object);
}

void Engine::DestroyNow(GameObject& object) {
    object._destroyRequested = true;
    std::vector<Ref<Component>> components;
    object.VisitSubtree(true, [&](const GameObject& o) {
        // The whole subtree is marked before any moment runs, so a Destroy call on one of these
        // objects from a moment adds nothing to the queue.
        const_cast<GameObject&>(o)._destroyRequested = true;
        for (const auto& c : o._components) {
            components.emplace_back(c.get());
        }
        return true;
    });
    // Two passes: the collected components are disabled before the first OnDestroyed runs, so none
    // of them is still live at that point.
    for (auto& ref : components) {
        if (Component* c = ref.Get()) {
            c->_destroyRequested = true;
            Disable(*c, true);
        }
    }
    for (auto& ref : components) {
        if (Component* c = ref.Get()) {
            c->StopAllRoutines();
            if (c->_created) {
                c->OnDestroyed();
            }
        }
    }
    Ref<GameObject> alive(object);
    if (!alive) {
        return;
    }
    std::unique_ptr<GameObject> owned;
    if (GameObject* parent = object._parent) {
        auto& siblings = parent->_children;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
        if (it != siblings.end()) {
            // Ownership is taken out of the parent's list first, so the list is already in order
            // when the object's destructor runs.
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        owned = object.scene().DetachRoot(object);
    }
    owned.reset();
}

void Engine::UnloadScene(Scene& scene) {
    // The list is read again each time, because destroyed moments may add or remove roots.
    while (!scene._roots.empty()) {
        DestroyNow(*scene._roots.back());
    }
    FlushDestroyed();
}

// ---------------------------------------------------------------- scenes

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    // Scenes own only root objects, so the whole tree that contains the object is moved.
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    if (&root->scene() == _persistentScene.get()) {
        return;
    }
    auto detached = root->scene().DetachRoot(*root);
    if (detached != nullptr) {
        _persistentScene->AdoptRoot(std::move(detached));
    }
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    _sceneBuilders[std::move(name)] = std::move(builder);
}

namespace {
std::string UnknownSceneError(const std::string& name) {
    return "Scene '" + name + "' cannot be loaded: no scene of that name is registered";
}
void Report(const std::string& message, std::string* error) {
    // A caller that passes a string gets the message there, and nothing is logged.
    if (error != nullptr) {
        *error = message;
    } else {
        Log::Error(LogTag::Scene, message);
    }
}
} // namespace

bool Engine::LoadScene(const std::string& name, std::string* error) {
    if (!HasScene(name)) {
        Report(UnknownSceneError(name), error);
        return false;
    }
    // One name is kept, so of several calls within a frame the last wins. Outside a frame the
    // scene is swapped before this function returns.
    _pendingSceneLoad = name;
    if (!_inFrame) {
        ApplySceneChanges();
    }
    return true;
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(const std::string& name, std::string* error) {
    auto op = std::make_shared<SceneLoadOperation>(name);
    if (!HasScene(name)) {
        op->_error = UnknownSceneError(name);
        Report(op->_error, error);
        // An unknown name still yields an operation, already failed and done, so callers can poll
        // it without a null check.
        op->_failed = true;
        op->_done = true;
        return op;
    }
    if (_asyncLoad != nullptr && !_asyncLoad->_done) {
        Log::Warning(LogTag::Scene, "scene '" + name + "' load replaces the unfinished load of '" +
                                        _asyncLoad->sceneName() + "'");
        if (_stagedScene != nullptr) {
            UnloadScene(*_stagedScene);
            _stagedScene.reset();
        }
        // One background load exists at a time. The replaced one is marked done as well as failed,
        // so that code waiting for it stops waiting.
        _asyncLoad->_failed = true;
        _asyncLoad->_done = true;
    }
    _asyncLoad = op;
    return op;
}

void Engine::ApplySceneChanges() {
    if (!_pendingSceneLoad.empty()) {
        // The request is cleared before the builder runs, so the same load is not applied twice.
        const std::string name = std::exchange(_pendingSceneLoad, {});
        // The old scene is destroyed completely before the new one is built, so their components
        // do not overlap.
        UnloadScene(*_activeScene);
        _activeScene = std::make_unique<Scene>(*this, name, &_container);
        BeginCreationBatch(*_activeScene);
        _sceneBuilders[name](*_activeScene);
        EndCreationBatch(*_activeScene);
    }
    if (_asyncLoad == nullptr) {
        return;
    }
    SceneLoadOperation& op = *_asyncLoad;
    // Tested before the build step below, so activation comes at the earliest one call after the
    // scene was built.
    if (op._built) {
        if (op.allowSceneActivation) {
            ActivateStagedScene();
        }
        return;
    }
    ++op._framesLoaded;
    const int frames = std::max(1, _def.backgroundLoadFrames);
    // With 4 background frames the progress reads 0.225, 0.45, 0.675 and 0.9, and the fourth call
    // builds the scene. The last tenth is left for activation.
    op._progress = 0.9f * static_cast<float>(std::min(op._framesLoaded, frames)) / static_cast<float>(frames);
    if (op._framesLoaded >= frames) {
        _stagedScene = std::make_unique<Scene>(*this, op.sceneName(), &_container);
        // This batch is left open on purpose: ActivateStagedScene closes it, so the staged
        // components are not created while the old scene is still active.
        BeginCreationBatch(*_stagedScene);
        _sceneBuilders[op.sceneName()](*_stagedScene);
        op._built = true;
        op._progress = 0.9f;
    }
}

void Engine::ActivateStagedScene() {
    // Moved out first, which leaves _asyncLoad empty, so a completed callback can start another
    // load.
    auto op = std::move(_asyncLoad);
    UnloadScene(*_activeScene);
    _activeScene = std::move(_stagedScene);
    EndCreationBatch(*_activeScene);
    op->_progress = 1.0f;
    op->_done = true;
    if (op->completed) {
        op->completed();
    }
}

// ---------------------------------------------------------------- templates

void Engine::RegisterTemplate(std::string name, TemplateBuilder builder) {
    _templates[std::move(name)] = std::move(builder);
}

GameObject* Engine::Instantiate(const std::string& templateName, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    auto it = _templates.find(templateName);
    WARDEN_FAIL_IF(it == _templates.end(), Error, Scene, "Template '" + templateName + "' is not registered",
                   nullptr);
    return &Instantiate(it->second, templateName, position, rotation, parent);
}

GameObject& Engine::Instantiate(const TemplateBuilder& builder, const std::string& name,
                                const glm::vec3& position, const glm::quat& rotation, GameObject* parent) {
    Scene& scene = parent != nullptr ? parent->scene() : *_activeScene;
    // Holds back creation until the pose is set and the builder has finished, so OnCreate sees the
    // whole object. Inside an outer batch the root is returned before its components are created.
    BeginCreationBatch(scene);
    GameObject& root = scene.CreateObject(name, parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    builder(root);
    EndCreationBatch(scene);
    return root;
}

// ---------------------------------------------------------------- services

void Engine::AddSystem(std::unique_ptr<EngineSystem> system, std::type_index type) {
    _systemsByType[type] = system.get();
    EngineSystem*& slot = _systemOfKind[static_cast<std::size_t>(system->kind())];
    if (system->kind() != SystemKind::Other && slot == nullptr) {
        slot = system.get();
    } else {
        // A second system of one kind runs with the game's: after the engine's, in the order made.
        _otherSystems.push_back(system.get());
    }
    // The pointers stored above stay valid, since moving a unique_ptr does not move the object it
    // owns.
    _systems.push_back(std::move(system));
}

ResourceStore& Engine::resources() {
    return System<ResourceStore>();
}

} // namespace engine

namespace engine {

PrefsStore& Engine::prefs() {
    if (_prefs == nullptr) {
        _prefs = std::make_unique<MemoryPrefsStore>();
    }
    return *_prefs;
}

void Engine::SetPrefs(std::unique_ptr<PrefsStore> store) {
    // The old store is freed here, so references obtained from prefs() earlier must not be kept
    // across this call.
    _prefs = std::move(store);
}

} // namespace engine

namespace engine {
namespace {

// For log lines: control characters would garble the log.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below as
        // control characters, turning UTF-8 text into question marks.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = '?';
        }
    }
    return out;
}

} // namespace

HapticsBackend* Engine::haptics() {
    if (_haptics != nullptr && !_hapticsInitialized) {
        // Set before the call, so a backend that asks for haptics() while initializing is not
        // initialized twice.
        _hapticsInitialized = true;
        _haptics->Initialize();
    }
    return _haptics.get();
}

void Engine::SetHaptics(std::shared_ptr<HapticsBackend> backend) {
    // Setting the same backend again keeps it initialized; a different one is initialized on first
    // use.
    if (backend != _haptics) {
        _haptics = std::move(backend);
        _hapticsInitialized = false;
    }
}

bool Engine::OpenURL(std::string_view url) {
    // The address is tested before the opener, so a refusal does not depend on what the front end
    // provides.
    WARDEN_FAIL_IF(!IsOpenableUrl(url), Warning, Platform,
                   "refused to open '" + Printable(url) +
                       "': only http and https addresses with a host are opened",
                   false);
    WARDEN_FAIL_IF(_urlOpener == nullptr, Warning, Platform,
                   "this front end cannot open web addresses; '" + Printable(url) + "' was not opened",
                   false);
    return _urlOpener->Open(std::string(url));
}

void Engine::SetUrlOpener(std::shared_ptr<UrlOpener> opener) {
    _urlOpener = std::move(opener);
}

} // namespace engine
