/*
 * Steps a real engine frame by frame and checks the order and number of component callbacks.
 * Recorder components append lines such as "a:create" or "a:frame" to one shared journal, and the
 * tests compare that journal with the expected sequence or look up positions and counts in it.
 * Objects come from the active scene, from registered scene builders or from templates. Handles of
 * type Ref are used wherever an object may already be gone, because plain references dangle after
 * a destruction. Further tests cover which engine is current, systems added during a frame and the
 * live object count.
 */
#include "Journal.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

using enginetest::Journal;
using enginetest::Recorder;

// No test here checks elapsed time, so the value only has to be a plausible frame length.
constexpr float kDt = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so every test starts with an empty journal and an
// engine of its own.
class Lifecycle : public ::testing::Test {
protected:
    Journal journal; // outlives the engine, whose shutdown still writes to it
    engine::Engine engine;
    // Asks the engine on each call instead of keeping a reference, because LoadScene replaces the
    // active scene.
    engine::Scene& scene() { return engine.activeScene(); }
};

TEST_F(Lifecycle, LoadedSceneCreatesAndEnablesEveryObjectBeforeAnyFirstFrameStep) {
    engine.RegisterScene("Two", [&](engine::Scene& s) {
        auto& a = s.CreateObject("a");
        a.AddComponent<Recorder>(journal, "a");
        auto& b = s.CreateObject("b", &a);
        b.AddComponent<Recorder>(journal, "b");
        // Nothing runs while the builder is still filling the scene.
        EXPECT_TRUE(journal.lines.empty());
    });
    ASSERT_TRUE(engine.LoadScene("Two"));
    // Loading goes object by object: "a" is both created and enabled before its child "b" is
    // created.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable"}));
    engine.Step(kDt);
    // A frame goes phase by phase instead: every first step, then every frame tick, then every
    // late tick, with the parent ahead of the child in each phase.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"a:create", "a:enable", "b:create", "b:enable", "a:first", "b:first",
                                        "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST_F(Lifecycle, ComponentAddedToActiveObjectIsCreatedAtOnceAndStartsBeforeItsFirstFrame) {
    auto& o = scene().CreateObject("o");
    o.AddComponent<Recorder>(journal, "c");
    // Both moments run inside AddComponent, before any step, because the object is already active.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c:create", "c:enable"}));
    engine.Step(kDt);
    engine.Step(kDt);
    EXPECT_EQ(journal.Count("c:first"), 1);
    // Two steps give two frame ticks but a single first step.
    EXPECT_EQ(journal.Count("c:frame"), 2);
    EXPECT_LT(journal.IndexOf("c:first"), journal.IndexOf("c:frame"));
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationAndCreationNeverRunsTwice) {
    auto& o = scene().CreateObject("o");
    // The object must be inactive before the component is added; otherwise AddComponent would
    // create and enable it at once.
    o.SetActive(false);
    o.AddComponent<Recorder>(journal, "c");
    engine.Step(kDt);
    EXPECT_TRUE(journal.lines.empty());

    o.SetActive(true);
    // Activation makes up for the creation that was held back, and does so inside SetActive
    // without waiting for a step.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c:create", "c:enable"}));
    o.SetActive(false);
    o.SetActive(true);
    // The second off and on adds one disable and one enable to the journal. Creation stays at 1,
    // since it belongs to the component's whole life and not to each activation.
    EXPECT_EQ(journal.Count("c:create"), 1);
    EXPECT_EQ(journal.Count("c:enable"), 2);
    EXPECT_EQ(journal.Count("c:disable"), 1);
}

TEST_F(Lifecycle, DeactivatingParentDisablesWholeSubtreeAndSkipsItsTicks) {
    auto& parent = scene().CreateObject("p");
    auto& child = scene().CreateObject("c", &parent);
    child.AddComponent<Recorder>(journal, "child");
    engine.Step(kDt);
    parent.SetActive(false);
    // The child's own flag is untouched by its parent; only the combined state, which also takes
    // the ancestors into account, turns false.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    // The disable moment is written during SetActive itself, as no step has run since.
    EXPECT_EQ(journal.lines.back(), "child:disable");
    // Emptied so that the last check covers only the step taken while the parent is inactive.
    journal.lines.clear();
    engine.Step(kDt);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(Lifecycle, DisabledComponentGetsNoTicksAndNoFirstFrameUntilEnabled) {
    auto& o = scene().CreateObject("o");
    auto& c = o.AddComponent<Recorder>(journal, "c");
    // AddComponent has already created and enabled the component, so this holds back only what a
    // step would run. The first step is postponed, not lost: it comes in the first frame after
    // enabling.
    c.SetEnabled(false);
    engine.Step(kDt);
    EXPECT_EQ(journal.Count("c:first"), 0);
    EXPECT_EQ(journal.Count("c:frame"), 0);
    c.SetEnabled(true);
    engine.Step(kDt);
    EXPECT_EQ(journal.Count("c:first"), 1);
    EXPECT_EQ(journal.Count("c:frame"), 1);
}

TEST_F(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    // Destroys another object from inside a frame tick, the case where freeing at once would pull
    // objects out from under the engine's walk.
    class DestroysTarget : public engine::Component {
    public:
        engine::Ref<engine::GameObject> target;
        // Sampled right after the Destroy call, since by the time Step returns the target is gone
        // either way.
        bool targetStillThereAfterCall = false;

    protected:
        void OnFrame() override {
            if (auto* t = target.Get()) {
                engine().Destroy(*t);
                targetStillThereAfterCall = target.IsAlive();
            }
        }
    };
    // Made before the victim, so its tick comes first and the destruction is requested before the
    // victim's own tick in that frame.
    auto& killer = scene().CreateObject("killer");
    auto& victim = scene().CreateObject("victim");
    auto& child = scene().CreateObject("child", &victim);
    victim.AddComponent<Recorder>(journal, "v");
    child.AddComponent<Recorder>(journal, "c");
    auto& d = killer.AddComponent<DestroysTarget>();
    d.target = victim;
    // The handles are taken before the step. Afterwards the references to the victim and the child
    // dangle, so their fate is checked only through handles, the journal and a lookup by name.
    engine::Ref<engine::GameObject> childRef(child);
    engine::Ref<Recorder> recorderRef(victim.GetComponent<Recorder>());

    engine.Step(kDt);
    EXPECT_TRUE(d.targetStillThereAfterCall);
    // The victim still got its frame and late ticks in the frame it was destroyed.
    EXPECT_GT(journal.IndexOf("v:destroy"), journal.IndexOf("v:late"));
    // A component that is still enabled is disabled first and then destroyed, so cleanup in the
    // disable moment always precedes destruction.
    EXPECT_LT(journal.IndexOf("v:disable"), journal.IndexOf("v:destroy"));
    EXPECT_EQ(journal.Count("c:destroy"), 1);
    EXPECT_FALSE(d.target.IsAlive());
    EXPECT_FALSE(childRef.IsAlive());
    // Destroying an object ends its components too, so a handle to the component alone also turns
    // empty.
    EXPECT_FALSE(recorderRef.IsAlive());
    EXPECT_EQ(scene().Find("victim"), nullptr);
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    auto& o = scene().CreateObject("o");
    auto& a = o.AddComponent<Recorder>(journal, "a");
    o.AddComponent<Recorder>(journal, "b");
    engine::Ref<Recorder> ref(a);
    engine.Destroy(a);
    engine.Step(kDt);
    EXPECT_FALSE(ref.IsAlive());
    // Only "b" is left; the object outlives the loss of one of its components.
    EXPECT_EQ(o.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(journal.Count("a:destroy"), 1);
    EXPECT_EQ(journal.Count("b:frame"), 1);
}

TEST_F(Lifecycle, ComponentAddedDuringFrameTickRunsItsFirstStepNextFrame) {
    class Spawner : public engine::Component {
    public:
        Journal* journal = nullptr;
        bool spawned = false;

    protected:
        void OnFrame() override {
            // Without this flag every frame would add another component, and the positions checked
            // below would not hold.
            if (!spawned) {
                spawned = true;
                gameObject().AddComponent<Recorder>(*journal, "late-comer");
            }
        }
    };
    auto& o = scene().CreateObject("o");
    o.AddComponent<Spawner>().journal = &journal;
    engine.Step(kDt);
    // Creation and enabling do not wait, even in the middle of a frame. The first step and frame
    // tick are held over, so the journal has just two lines after this step.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"late-comer:create", "late-comer:enable"}));
    engine.Step(kDt);
    // Positions 2 and 3 follow the two lines written at 0 and 1 in the previous frame.
    EXPECT_EQ(journal.IndexOf("late-comer:first"), 2);
    EXPECT_EQ(journal.IndexOf("late-comer:frame"), 3);
}

TEST_F(Lifecycle, CreationThatDeactivatesItsObjectLeavesTheComponentDisabled) {
    class SelfHider : public engine::Component {
    protected:
        // Runs in the middle of AddComponent, after creation has begun but before the component
        // would be enabled.
        void OnCreate() override { gameObject().SetActive(false); }
    };
    auto& o = scene().CreateObject("o");
    auto& c = o.AddComponent<SelfHider>();
    EXPECT_TRUE(c.wasCreated());
    // Enabling has to look at the object's state again after OnCreate; relying on the state from
    // before would leave an enabled component on a hidden object.
    EXPECT_FALSE(c.isActiveAndEnabled());
    engine.Step(kDt);
    // The component still exists on its hidden object, yet this count is 0.
    EXPECT_EQ(engine.liveComponentCount(), 0u);
}

TEST_F(Lifecycle, PersistentObjectsSurviveSceneChanges) {
    engine.RegisterScene(
        "A", [&](engine::Scene& s) { s.CreateObject("local").AddComponent<Recorder>(journal, "local"); });
    engine.RegisterScene("B", [](engine::Scene&) {});
    engine.LoadScene("A");
    auto& keeper = scene().CreateObject("keeper");
    keeper.AddComponent<Recorder>(journal, "keeper");
    // Must come before the next LoadScene, or the keeper would be destroyed with scene A just as
    // "local" is.
    engine.DontDestroyOnLoad(keeper);
    engine::Ref<engine::GameObject> keeperRef(keeper);
    // Called outside a step, so the change of scene is complete on return and can be checked at
    // once.
    engine.LoadScene("B");
    EXPECT_TRUE(keeperRef.IsAlive());
    EXPECT_EQ(journal.Count("local:destroy"), 1);
    EXPECT_EQ(journal.Count("keeper:destroy"), 0);
    engine.Step(kDt);
    // Surviving is not enough: the keeper must go on receiving ticks after the change.
    EXPECT_EQ(journal.Count("keeper:frame"), 1);
}

TEST_F(Lifecycle, EngineShutdownRunsDisabledAndDestroyedMoments) {
    {
        // A second engine beside the fixture's one, so its destructor runs at the end of the block
        // while the journal can still be read.
        engine::Engine local;
        local.activeScene().CreateObject("o").AddComponent<Recorder>(journal, "o");
        local.Step(kDt);
    }
    EXPECT_EQ(journal.lines.back(), "o:destroy");
    EXPECT_EQ(journal.Count("o:disable"), 1);
}

TEST_F(Lifecycle, TemplatesInstantiateAtPoseUnderParentWithCreationAfterBuilding) {
    engine.RegisterTemplate("Crate", [&](engine::GameObject& root) {
        auto& rec = root.AddComponent<Recorder>(journal, "crate");
        // The object is not yet live while its template is being filled, so even the first
        // component added has to wait.
        EXPECT_FALSE(rec.wasCreated());
        scene().CreateObject("lid", &root).AddComponent<Recorder>(journal, "lid");
    });
    auto& parent = scene().CreateObject("shelf");
    // The offset tells a world pose from one relative to the shelf: read as relative, (1, 2, 3)
    // would put the crate at (11, 2, 3).
    parent.transform().SetPosition({10, 0, 0});
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    engine::GameObject* crate = engine.Instantiate("Crate", {1, 2, 3}, turned, &parent);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->parent(), &parent);
    EXPECT_NEAR(glm::distance(crate->transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    // A quaternion and its negation describe the same rotation, so the dot product may be 1 or -1
    // and its absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(crate->transform().rotation(), turned)), 1.0f, 1e-5f);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"crate:create", "crate:enable", "lid:create", "lid:enable"}));

    engine::LogCapture log;
    // An unknown name gives null and an error line, so callers have to check the result.
    EXPECT_EQ(engine.Instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Template 'Nope'"));
}

} // namespace

namespace {

// Uses no fixture, because the fixture's engine would already be the current one and the first
// check would fail. Ending the newer engine must hand the role back to the older one, not leave it
// empty.
TEST(EngineCurrent, IsTheNewestLiveEngine) {
    EXPECT_EQ(engine::Engine::Current(), nullptr);
    engine::Engine outer;
    EXPECT_EQ(engine::Engine::Current(), &outer);
    {
        engine::Engine inner;
        EXPECT_EQ(engine::Engine::Current(), &inner);
    }
    EXPECT_EQ(engine::Engine::Current(), &outer);
}

} // namespace

namespace {

// Counts its calls, which shows in which frame it first took part.
struct LateSystem : engine::EngineSystem {
    int animated = 0;
    void Animate(const engine::Time&) override { ++animated; }
};
struct MakesAnotherSystem : engine::EngineSystem {
    explicit MakesAnotherSystem(engine::Engine& e) : engine(&e) {}
    engine::Engine* engine;
    void Animate(const engine::Time&) override {
        // Growing the list while it is walked must be safe; the newcomer joins at once.
        for (int i = 0; i < 8; ++i) {
            engine->System<LateSystem>();
        }
    }
};

TEST(EngineSystems, HookMayMakeANewSystem) {
    engine::Engine engine;
    engine.System<MakesAnotherSystem>();
    engine.Step(0.1f);
    engine.Step(0.1f);
    ASSERT_NE(engine.FindSystem<LateSystem>(), nullptr);
    // One call comes from the step that made the system and one from the next. Had it joined only
    // in the following frame, the count would be 1.
    EXPECT_EQ(engine.FindSystem<LateSystem>()->animated, 2);
}

TEST_F(Lifecycle, DestroyThroughAReferenceDoesNothingOnNoneAndIsDeferredOtherwise) {
    // Empty handles are accepted for objects and for components, so callers need not check them
    // first.
    engine.Destroy(engine::Ref<engine::GameObject>());
    engine.Destroy(engine::Ref<engine::Component>());

    auto& o = scene().CreateObject("o");
    auto& a = o.AddComponent<Recorder>(journal, "a");
    auto& gone = scene().CreateObject("gone");
    // A handle to the base type still leads to the destruction of the Recorder it refers to.
    engine::Ref<engine::Component> component(a);
    engine::Ref<engine::GameObject> object(gone);
    engine.Destroy(component);
    engine.Destroy(object);
    engine.Destroy(object); // asked twice, destroyed once
    EXPECT_TRUE(component.IsAlive());
    EXPECT_TRUE(object.IsAlive());
    engine.Step(kDt);
    EXPECT_FALSE(component.IsAlive());
    EXPECT_FALSE(object.IsAlive());
    EXPECT_EQ(journal.Count("a:destroy"), 1);
    EXPECT_EQ(scene().Find("o"), &o);
    EXPECT_EQ(scene().Find("gone"), nullptr);
    engine.Destroy(object); // none now: nothing
    engine.Destroy(component);
    engine.Step(kDt);
    EXPECT_EQ(journal.Count("a:destroy"), 1);
}

} // namespace

// The live object count follows every object and component, active or not, and falls back once
// a destruction is carried out and when a scene is replaced.
TEST_F(Lifecycle, LiveObjectCountFollowsCreationAndCarriedOutDestruction) {
    engine.RegisterScene("A", [](engine::Scene& s) {
        s.CreateObject("one");
        s.CreateObject("two");
    });
    engine.RegisterScene("Empty", [](engine::Scene&) {});
    // The baseline is taken with an empty registered scene loaded, so the last check compares like
    // with like after the same scene is loaded again.
    engine.LoadScene("Empty");
    const std::size_t empty = engine::Object::LiveCount();
    engine.LoadScene("A");
    const std::size_t twoObjects = engine::Object::LiveCount();
    ASSERT_GT(twoObjects, empty);
    // Measured instead of assumed, since an object may bring further counted parts with it. If the
    // two objects raise the count by 4, each is worth 2.
    const std::size_t perObject = (twoObjects - empty) / 2;

    auto& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(journal, "h");
    // The extra 1 is the Recorder, which counts although its hidden object has kept it from being
    // created.
    EXPECT_EQ(engine::Object::LiveCount(), twoObjects + perObject + 1);

    engine.Destroy(hidden);
    EXPECT_EQ(engine::Object::LiveCount(), twoObjects + perObject + 1)
        << "destruction waits for the frame's end";
    engine.Step(kDt);
    EXPECT_EQ(engine::Object::LiveCount(), twoObjects);
    engine.LoadScene("Empty");
    EXPECT_EQ(engine::Object::LiveCount(), empty);
}
