#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/routine/RoutineScheduler.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class SceneLoadOperation;
class ResourceStore;
class PrefsStore;
class HapticsBackend;
class UrlOpener;

using SceneBuilder = std::function<void(Scene&)>;
using TemplateBuilder = std::function<void(GameObject& root)>;

struct EngineDef {
    std::uint64_t seed = 1;
    // Frames a background scene load takes before it waits for its activation permission.
    int backgroundLoadFrames = 3;
};

// Owns the application-wide objects, the active scene and the engine services, and runs the
// frame: time, input, physics ticks, before-first-frame steps, frame ticks, routines, tweens
// and animation, agents, late frame ticks, late animation, render, deferred destruction.
class Engine {
public:
    explicit Engine(EngineDef def = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made last and still alive: for the few application-wide accessors that have
    // no object at hand (hot instances of services). Null when there is none.
    static Engine* Current();

    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Random& random() { return _random; }
    RoutineScheduler& routines() { return _routines; }
    di::Container& container() { return _container; }

    // Runs one frame with `realDeltaSeconds` of real time passed (clamped to the maximum delta).
    void Step(float realDeltaSeconds);
    void StepFrames(int frames, float deltaSeconds);
    // Steps frames of `deltaSeconds` until `seconds` of real time have passed.
    void StepSeconds(double seconds, float deltaSeconds);
    bool isInFrame() const { return _inFrame; }
    // True while the engine calls component moments from its walk of the live components
    // (physics, before-first-frame, frame and late-frame moments).
    bool isWalkingScene() const { return _walkDepth > 0; }

    // --- scenes
    Scene& activeScene() { return *_activeScene; }
    // Holds objects that survive scene changes.
    Scene& persistentScene() { return *_persistentScene; }
    void DontDestroyOnLoad(GameObject& object);
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return _sceneBuilders.count(name) != 0; }
    // Replaces the active scene; during a frame this happens at the end of the frame.
    // An unknown name returns false with an error: logged, or handed to `error` when given.
    bool LoadScene(const std::string& name, std::string* error = nullptr);
    // Loads over several frames, then waits for the operation's activation permission.
    // An unknown name gives an operation that is done and failed, its error logged or handed over.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name, std::string* error = nullptr);

    // --- templates
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const { return _templates.count(name) != 0; }
    // Builds the template under `parent` (null: a root of the active scene) at a world pose;
    // every component gets its collaborators, then is created and enabled, before the call returns.
    GameObject* Instantiate(const std::string& templateName, const glm::vec3& position = glm::vec3(0),
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), GameObject* parent = nullptr);
    GameObject& Instantiate(const TemplateBuilder& builder, const std::string& name,
                            const glm::vec3& position, const glm::quat& rotation, GameObject* parent);

    // --- destruction: deferred to the end of the frame
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // The same through a reference kept across frames; nothing when it reads as none.
    void Destroy(const Ref<GameObject>& object);
    void Destroy(const Ref<Component>& component);
    // At once: never call it while the engine walks the scene (from a component moment); that
    // is a programmer error (asserted), and release builds defer it like Destroy.
    void DestroyImmediate(GameObject& object);

    // --- services
    template <class T> T* FindSystem() const {
        auto it = _systemsByType.find(typeid(T));
        return it != _systemsByType.end() ? static_cast<T*>(it->second) : nullptr;
    }
    // The system of type T, made on first use (constructed from Engine& when it can be).
    template <class T> T& System() {
        if (T* found = FindSystem<T>()) {
            return *found;
        }
        std::unique_ptr<T> made;
        if constexpr (std::is_constructible_v<T, Engine&>) {
            made = std::make_unique<T>(*this);
        } else {
            made = std::make_unique<T>();
        }
        T& ref = *made;
        AddSystem(std::move(made), typeid(T));
        return ref;
    }
    ResourceStore& resources();
    // The preferences store (saved progress). In memory until a front end hands over another.
    PrefsStore& prefs();
    void SetPrefs(std::unique_ptr<PrefsStore> store);

    // The haptics device the front end installed, initialised on its first use after it was
    // installed; null when there is none (nothing plays, nothing is reported).
    HapticsBackend* haptics();
    // The installed one as it is, without initialising it (to check what is installed).
    const HapticsBackend* installedHaptics() const { return _haptics.get(); }
    void SetHaptics(std::shared_ptr<HapticsBackend> backend);

    // --- the application
    void RequestQuit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // Opens an http or https address with a host in the player's browser through the front end's
    // opener; anything else, or a front end without one, is refused with a warning. True when
    // the opener started.
    bool OpenURL(std::string_view url);
    void SetUrlOpener(std::shared_ptr<UrlOpener> opener);

    // Defers creation of components added to `scene` until the matching end; used by scene and
    // template builders so that fields are set before creation runs.
    void BeginCreationBatch(Scene& scene);
    void EndCreationBatch(Scene& scene);

    // Number of components currently between enabled and disabled (for reports and benchmarks).
    std::size_t liveComponentCount() const;

    // Grows with every change of a transform of this engine (Transform::changeStamp).
    std::uint64_t transformClock() const { return _transformClock; }
    std::uint64_t NextTransformStamp() { return ++_transformClock; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    void AddSystem(std::unique_ptr<EngineSystem> system, std::type_index type);
    using SystemHook = void (EngineSystem::*)(const Time&);
    template <std::size_t N> void RunSystems(const std::array<SystemKind, N>& order, SystemHook hook);
    // Component moments, in one place.
    void OnComponentAttached(Component& c);
    void OnObjectActivated(GameObject& o);
    void OnObjectDeactivated(GameObject& o);
    void OnComponentEnabledChanged(Component& c);
    void CreateAndEnable(Component& c);
    void Enable(Component& c);
    void Disable(Component& c, bool stopRoutines);
    void RunBeforeFirstFrame();
    template <class F> void DispatchLive(F&& call);
    void InsertLive(Component& c);
    void MergeAddedLive();
    void CompactLive();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void UnloadScene(Scene& scene);
    void ApplySceneChanges();
    void ActivateStagedScene();

    EngineDef _def;
    Time _time;
    Random _random;
    di::Container _container;
    RoutineScheduler _routines;
    std::unique_ptr<PrefsStore> _prefs;
    std::shared_ptr<HapticsBackend> _haptics;
    bool _hapticsInitialized = false;
    std::shared_ptr<UrlOpener> _urlOpener;
    std::vector<std::unique_ptr<EngineSystem>> _systems; // in the order made (destroyed in reverse)
    std::array<EngineSystem*, kSystemKindCount> _systemOfKind{};
    std::vector<EngineSystem*> _otherSystems; // kind Other, in the order made
    std::map<std::type_index, EngineSystem*> _systemsByType;

    std::unique_ptr<Scene> _persistentScene;
    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _stagedScene;
    std::map<std::string, SceneBuilder> _sceneBuilders;
    std::map<std::string, TemplateBuilder> _templates;
    std::string _pendingSceneLoad;
    std::shared_ptr<SceneLoadOperation> _asyncLoad;

    // Live components sorted by execution order, then enable order; null holes are compacted.
    std::vector<Component*> _live;
    std::size_t _liveHoles = 0;
    int _liveMaxOrder = 0; // no entry has a higher order (it may have left)
    // Enabled during a walk with an order that belongs before the end: placed after the walk.
    std::vector<Component*> _liveAdded;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _componentDestroyQueue;

    Engine* _previousCurrent = nullptr;
    std::uint64_t _transformClock = 0;
    double _physicsAccumulator = 0;
    bool _inFrame = false;
    int _walkDepth = 0;
    bool _quitRequested = false;
};

} // namespace engine
