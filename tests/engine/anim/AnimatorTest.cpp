/*
 * Tests an Animator playing an AnimationGraph: parameters choose which loop runs, triggers start
 * one-shots, and passing clip time sends named events to receivers on the same object.
 * PrisonerGraph builds the definition most tests share, Rig puts an animator and an EventLog on
 * one object in its own engine, and the log records the events in order. A test sets parameters,
 * steps the engine by known amounts, and compares clips, blend weights and recorded names. Changes
 * to parameters take effect on the next step, so the checks must follow one.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AnimationGraph;
using engine::AnimatorCondition;

// Builds a new graph on each call, so a test may add to its copy without affecting another. The
// order of the loops is their priority: the first whose conditions hold is played. Idle has no
// conditions and must therefore come last, or it would hide the loops after it.
std::shared_ptr<AnimationGraph> PrisonerGraph() {
    auto g = std::make_shared<AnimationGraph>("Prisoner");
    g->AddBool("IsLaying").AddFloat("MoveState").AddInteger("Mood").AddFloat("Bravado", 1.5f);
    g->AddLoop({.name = "Lying", .lengthSeconds = 2, .conditions = {AnimatorCondition::IsTrue("IsLaying")}});
    g->AddLoop({.name = "Walk",
                .lengthSeconds = 1,
                .conditions = {AnimatorCondition::Greater("MoveState", 0.1f)},
                .events = {{0.25f, "OnFootstep"}}});
    g->AddLoop({.name = "Sulk", .lengthSeconds = 3, .conditions = {AnimatorCondition::Equals("Mood", 3)}});
    g->AddLoop({.name = "Idle", .lengthSeconds = 4});
    // The Threaten and Cry triggers aren't among the parameters above; adding a one-shot declares
    // its trigger. The end handler is delivered as an event name like those in the events list.
    g->AddOneShot({.name = "Threaten",
                   .trigger = "Threaten",
                   .lengthSeconds = 1.2f,
                   .endHandler = "OnThreatenEnd",
                   .events = {{0.6f, "OnThreatenPeak"}}});
    g->AddOneShot({.name = "Crying", .trigger = "Cry", .lengthSeconds = 2, .endHandler = "OnCryingEnd"});
    return g;
}

// Records its object's animation events into a list that outlives it; may act on one event.
class EventLog : public engine::Component, public engine::AnimationEventReceiver {
public:
    std::shared_ptr<std::vector<std::string>> names = std::make_shared<std::vector<std::string>>();
    std::string actOn;
    std::function<void(EventLog&)> action;

    void OnAnimationEvent(std::string_view name) override {
        names->emplace_back(name);
        if (action && name == actOn) {
            auto act = action; // the action may destroy this component
            // Nothing may touch a member after this call, since the component may no longer exist.
            act(*this);
        }
    }
};

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// One prisoner with an animator and an event log, in its own engine.
struct Rig {
    // The members are initialised in this order and depend on it: the engine must exist before the
    // object, and the object before its components. Once the prisoner is destroyed, the references
    // to it and its components dangle.
    engine::Engine engine;
    engine::GameObject& prisoner = engine.activeScene().CreateObject("Prisoner");
    engine::Animator& animator = prisoner.AddComponent<engine::Animator>();
    EventLog& log = prisoner.AddComponent<EventLog>();
    // Shares ownership of the list, so recorded names can still be counted after the EventLog is
    // gone.
    std::shared_ptr<std::vector<std::string>> names = log.names;

    explicit Rig(std::shared_ptr<AnimationGraph> graph = PrisonerGraph()) {
        animator.SetGraph(std::move(graph));
    }
    // The leading colons are needed because this member hides the free function of the same name.
    int Count(const std::string& name) const { return ::Count(*names, name); }
};

// ---------------------------------------------------------------- parameters

TEST(AnimatorParameters, RoundTripByTypeAndStartAtTheGraphDefaults) {
    Rig rig;
    auto& a = rig.animator;
    EXPECT_FALSE(a.GetBool("IsLaying"));
    EXPECT_EQ(a.GetInteger("Mood"), 0);
    EXPECT_FLOAT_EQ(a.GetFloat("Bravado"), 1.5f);

    a.SetBool("IsLaying", true);
    a.SetInteger("Mood", -7);
    a.SetFloat("MoveState", 0.75f);
    EXPECT_TRUE(a.GetBool("IsLaying"));
    EXPECT_EQ(a.GetInteger("Mood"), -7);
    EXPECT_FLOAT_EQ(a.GetFloat("MoveState"), 0.75f);

    // The renderer's view holds the same values, triggers included.
    a.SetTrigger("Cry");
    // Returns a copy, so each call reads the values afresh. The name must exist, as the search
    // result is dereferenced unchecked.
    auto find = [&](const std::string& name) {
        const auto& ps = a.parameters();
        return *std::find_if(ps.begin(), ps.end(), [&](const auto& p) { return p.name == name; });
    };
    EXPECT_EQ(find("Mood").intValue, -7);
    EXPECT_FLOAT_EQ(find("MoveState").floatValue, 0.75f);
    // No frame has been stepped since SetTrigger, so the trigger is still pending and visible.
    EXPECT_TRUE(find("Cry").boolValue);
    a.ResetTrigger("Cry");
    EXPECT_FALSE(find("Cry").boolValue);

    // A new graph starts over from its defaults.
    a.SetGraph(PrisonerGraph());
    EXPECT_FALSE(a.GetBool("IsLaying"));
    EXPECT_FLOAT_EQ(a.GetFloat("MoveState"), 0.0f);
}

TEST(AnimatorParameters, MissingOrMistypedReadAsDefaultAndWarnOncePerName) {
    Rig rig;
    auto& a = rig.animator;
    engine::LogCapture capture;
    EXPECT_FALSE(a.GetBool("Nope"));
    EXPECT_EQ(a.GetInteger("Nope"), 0);
    EXPECT_FLOAT_EQ(a.GetFloat("Nope"), 0.0f);
    EXPECT_TRUE(capture.Lines().empty()) << "reading is silent";

    for (int i = 0; i < 3; ++i) {
        a.SetFloat("Nope", 1.0f);
        a.SetTrigger("Wave");
    }
    // Three rounds of the same mistake give one warning, and warnings are tracked per name, so
    // Wave gets its own.
    EXPECT_EQ(capture.Count("'Nope'"), 1);
    EXPECT_EQ(capture.Count("'Wave'"), 1);
    EXPECT_FLOAT_EQ(a.GetFloat("Nope"), 0.0f);

    // The wrong type neither changes the value nor reads it.
    a.SetFloat("MoveState", 0.5f);
    a.SetBool("MoveState", true);
    a.SetBool("MoveState", true);
    // Both SetBool calls are dropped, and the second adds no further warning.
    EXPECT_EQ(capture.Count("'MoveState' is a Float, not a Bool"), 1);
    EXPECT_FLOAT_EQ(a.GetFloat("MoveState"), 0.5f);
    EXPECT_FALSE(a.GetBool("MoveState"));
    EXPECT_EQ(a.GetInteger("MoveState"), 0);

    a.SetFloat("MoveState", std::nanf(""));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "non-finite"));
    // The refused value leaves the earlier 0.5 in place.
    EXPECT_FLOAT_EQ(a.GetFloat("MoveState"), 0.5f);
}

TEST(AnimatorParameters, WithoutAGraphReadsDefaultsAndKeepsRunning) {
    engine::Engine e;
    auto& a = e.activeScene().CreateObject("Crate").AddComponent<engine::Animator>();
    engine::LogCapture capture;
    a.SetBool("Open", true);
    a.SetBool("Open", false);
    EXPECT_FALSE(a.GetBool("Open"));
    // Without a graph no parameter exists, so this follows the unknown-name path: two sets, one
    // warning, and the read gives false.
    EXPECT_EQ(capture.Count("'Open'"), 1);
    e.StepFrames(5, 0.02f);
    // Stepping without a graph must do no harm: there is no clip to play and the time stays at
    // zero.
    EXPECT_TRUE(a.currentClip().empty());
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
}

// ---------------------------------------------------------------- loops

TEST(AnimatorLoops, ConditionsPickTheFirstLoopThatHolds) {
    struct Case {
        const char* label;
        bool laying;
        float moveState;
        int mood;
        const char* expected;
    };
    // The threshold case uses exactly the 0.1f given in the graph, so it tests that Greater is
    // strict. The case that is both lying and moving satisfies two loops at once and so proves the
    // priority order.
    const Case cases[] = {
        {"nothing set: the unconditional loop", false, 0.0f, 0, "Idle"},
        {"moving", false, 0.5f, 0, "Walk"},
        {"at the threshold is not above it", false, 0.1f, 0, "Idle"},
        {"lying", true, 0.0f, 0, "Lying"},
        {"lying while moving: the earlier loop wins", true, 0.5f, 0, "Lying"},
        {"integer equals", false, 0.0f, 3, "Sulk"},
        {"integer differs", false, 0.0f, 2, "Idle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig;
        rig.animator.SetBool("IsLaying", c.laying);
        rig.animator.SetFloat("MoveState", c.moveState);
        rig.animator.SetInteger("Mood", c.mood);
        rig.engine.StepFrames(3, 0.02f);
        EXPECT_EQ(rig.animator.currentClip(), c.expected);
        EXPECT_FALSE(rig.animator.isPlayingOneShot());
    }
}

TEST(AnimatorLoops, SwitchingCrossFadesAndLoopTimeWraps) {
    Rig rig;
    auto& a = rig.animator;
    rig.engine.StepFrames(5, 0.1f);
    EXPECT_EQ(a.currentClip(), "Idle");
    EXPECT_TRUE(a.previousClip().empty()) << "the first clip starts without a fade";
    EXPECT_FLOAT_EQ(a.blendWeight(), 1.0f);
    // Five steps of 0.1 s put the animator 0.5 s into the 4 s Idle loop, a normalized time of
    // 0.125.
    EXPECT_NEAR(a.normalizedTime(), 0.5f / 4.0f, 1e-4);

    a.SetFloat("MoveState", 1.0f);
    rig.engine.Step(0.05f);
    EXPECT_EQ(a.currentClip(), "Walk");
    EXPECT_EQ(a.previousClip(), "Idle");
    // The new loop starts and advances within the same step: 0.05 s into a 0.15 s fade gives a
    // weight of one third.
    EXPECT_NEAR(a.blendWeight(), 0.05f / 0.15f, 1e-4);
    // Idle had reached 0.5 s and moves on by 0.05 s during the fade.
    EXPECT_NEAR(a.previousNormalizedTime(), 0.55f / 4.0f, 1e-4) << "the clip fading out keeps moving";

    rig.engine.StepFrames(2, 0.05f);
    EXPECT_TRUE(a.previousClip().empty()) << "the fade is over after 0.15 s";
    EXPECT_FLOAT_EQ(a.blendWeight(), 1.0f);

    rig.engine.StepFrames(10, 0.1f); // 1.15 s into the 1 s walk
    // Walk has run 0.15 s during the fade plus 1.0 s here; the whole cycle is dropped and 0.15
    // remains.
    EXPECT_NEAR(a.normalizedTime(), 0.15f, 1e-4);
}

TEST(AnimatorLoops, EventsFireOncePerCycleWhateverTheFrameRate) {
    struct Case {
        float frameSeconds;
        float speed;
        double realSeconds;
        int footsteps;
    };
    // Walk is 1 s long with a footstep at 0.25 s.
    const Case cases[] = {
        {0.02f, 1, 3.0, 3}, {0.1f, 1, 3.0, 3},  {0.3333f, 1, 2.9, 3}, // nine frames
        {0.1f, 4, 1.0, 4},  {0.3f, 10, 0.9, 9},                       // three cycles inside each frame
    };
    // The expected counts follow from clip time. Three seconds at speed 1 pass 0.25, 1.25 and 2.25
    // s, giving 3 footsteps. Speed 10 with 0.3 s frames covers three whole cycles per frame, so
    // three frames must give 9; looking at just the final position of a frame would lose most of
    // them.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frameSeconds << " speed " << c.speed);
        Rig rig;
        rig.animator.SetFloat("MoveState", 1.0f);
        rig.animator.SetSpeed(c.speed);
        rig.engine.StepSeconds(c.realSeconds, c.frameSeconds);
        EXPECT_EQ(rig.Count("OnFootstep"), c.footsteps);
    }
}

// ---------------------------------------------------------------- one-shots

TEST(AnimatorOneShots, TriggerPlaysTheClipOnceEndsAtItsLengthAndCallsTheEndHandlerOnce) {
    Rig rig;
    auto& a = rig.animator;
    a.SetFloat("MoveState", 1.0f);
    rig.engine.StepFrames(2, 0.1f);
    rig.names->clear();

    a.SetTrigger("Threaten");
    rig.engine.Step(0.1f);
    EXPECT_EQ(a.currentClip(), "Threaten");
    EXPECT_TRUE(a.isPlayingOneShot());
    EXPECT_EQ(a.previousClip(), "Walk");
    // The step that takes up the trigger also advances the clip by its full 0.1 s.
    EXPECT_NEAR(a.normalizedTime(), 0.1f / 1.2f, 1e-4);

    rig.engine.StepFrames(10, 0.1f); // 1.1 s in
    EXPECT_EQ(a.currentClip(), "Threaten");
    EXPECT_EQ(rig.Count("OnThreatenEnd"), 0);
    // The peak lies at 0.6 s and has been passed once, while the 1.2 s end has not been reached.
    EXPECT_EQ(rig.Count("OnThreatenPeak"), 1);

    rig.engine.Step(0.1f); // 1.2 s: the end
    EXPECT_EQ(rig.Count("OnThreatenEnd"), 1);
    // The loop resumes in the very frame in which the one-shot ends, and the one-shot becomes the
    // clip that fades out.
    EXPECT_EQ(a.currentClip(), "Walk");
    EXPECT_EQ(a.previousClip(), "Threaten");
    EXPECT_FALSE(a.isPlayingOneShot());

    rig.engine.StepSeconds(5.0, 0.1f);
    EXPECT_EQ(rig.Count("OnThreatenEnd"), 1);
    EXPECT_EQ(rig.Count("OnThreatenPeak"), 1);
    EXPECT_EQ(a.currentClip(), "Walk");
    // The peak comes before the end, and the walk's footsteps only after it.
    const std::vector<std::string> head(rig.names->begin(), rig.names->begin() + 3);
    // Walk stood at 0.2 s when Threaten took over and kept moving while fading, which carried it
    // past its footstep at 0.25 s. No footstep is recorded before the peak, so a clip that is
    // fading out sends no events.
    EXPECT_EQ(head, (std::vector<std::string>{"OnThreatenPeak", "OnThreatenEnd", "OnFootstep"}));
}

TEST(AnimatorOneShots, TriggersSetDuringAOneShotWaitForItsEnd) {
    struct Case {
        const char* label;
        std::function<void(engine::Animator&)> duringThreaten;
        std::vector<std::string> endings;
    };
    // A trigger is a flag and not a counter, so setting it twice during the clip yields a single
    // replay. A pending trigger can be withdrawn until the one-shot it belongs to starts.
    const Case cases[] = {
        {"another trigger plays next",
         [](engine::Animator& a) { a.SetTrigger("Cry"); },
         {"OnThreatenEnd", "OnCryingEnd"}},
        {"the same trigger twice replays once",
         [](engine::Animator& a) {
             a.SetTrigger("Threaten");
             a.SetTrigger("Threaten");
         },
         {"OnThreatenEnd", "OnThreatenEnd"}},
        {"a reset trigger is dropped",
         [](engine::Animator& a) {
             a.SetTrigger("Cry");
             a.ResetTrigger("Cry");
         },
         {"OnThreatenEnd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig;
        rig.animator.SetTrigger("Threaten");
        rig.engine.StepFrames(5, 0.1f);
        c.duringThreaten(rig.animator);
        rig.engine.StepFrames(5, 0.1f); // 1.0 s in: the first clip is not cut short
        EXPECT_EQ(rig.animator.currentClip(), "Threaten");
        EXPECT_EQ(rig.Count("OnThreatenEnd"), 0);

        // Six seconds is ample for the 0.2 s left of Threaten and the longest follow-up, the 2 s
        // Crying clip.
        rig.engine.StepSeconds(6.0, 0.1f);
        std::vector<std::string> endings;
        for (const auto& n : *rig.names) {
            // Keeps the end handlers and drops events such as OnThreatenPeak. The length check
            // comes first because subtracting 3 from a shorter size would wrap around.
            if (n.size() > 3 && n.compare(n.size() - 3, 3, "End") == 0) {
                endings.push_back(n);
            }
        }
        EXPECT_EQ(endings, c.endings);
        EXPECT_EQ(rig.animator.currentClip(), "Idle");
    }
}

TEST(AnimatorOneShots, QueuedOneShotStartsAtTheFrameThePreviousEnds) {
    Rig rig;
    auto& a = rig.animator;
    a.SetTrigger("Threaten");
    rig.engine.Step(0.1f);
    a.SetTrigger("Cry");
    rig.engine.StepFrames(11, 0.1f); // Threaten reaches 1.2 s
    EXPECT_EQ(rig.Count("OnThreatenEnd"), 1);
    // No Idle frame slips in between: the queued trigger is taken up in the same frame that ends
    // Threaten.
    EXPECT_EQ(a.currentClip(), "Crying");
    EXPECT_EQ(a.previousClip(), "Threaten");
    // Crying starts from zero on the frame that ended Threaten, so 19 steps bring it to 1.9 s and
    // the twentieth ends it.
    rig.engine.StepFrames(19, 0.1f);
    EXPECT_EQ(rig.Count("OnCryingEnd"), 0);
    rig.engine.Step(0.1f); // 2 s of crying
    EXPECT_EQ(rig.Count("OnCryingEnd"), 1);
    EXPECT_EQ(a.currentClip(), "Idle");
}

TEST(AnimatorOneShots, SpeedAndTimeScaleScaleClipTime) {
    struct Case {
        float speed;
        float timeScale;
        double realSeconds;
        bool ended;
    };
    // Threaten lasts 1.2 s of clip time.
    const Case cases[] = {
        {1, 1, 1.1, false},    {1, 1, 1.3, true},     {2, 1, 0.5, false},
        {2, 1, 0.7, true},     {0.5f, 1, 2.3, false}, {0.5f, 1, 2.5, true},
        {1, 0.5f, 2.3, false}, {1, 0.5f, 2.5, true},  {0, 1, 10.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " time scale " << c.timeScale << " after "
                                        << c.realSeconds << " s");
        Rig rig;
        rig.animator.SetSpeed(c.speed);
        rig.engine.time().timeScale = c.timeScale;
        rig.animator.SetTrigger("Threaten");
        rig.engine.StepSeconds(c.realSeconds, 0.05f);
        // The clip ends once speed × time scale × real time reaches 1.2 s: half speed for 2.5 s
        // gives 1.25 and has ended, for 2.3 s gives 1.15 and has not.
        EXPECT_EQ(rig.Count("OnThreatenEnd"), c.ended ? 1 : 0);
        if (!c.ended) {
            EXPECT_EQ(rig.animator.currentClip(), "Threaten");
            // For example, speed 2 for 0.5 s is 1.0 s of clip time, or about 0.833 of the clip.
            // With speed 0 the one-shot stays current at its first instant.
            EXPECT_NEAR(rig.animator.normalizedTime(), c.speed * c.timeScale * c.realSeconds / 1.2, 1e-3);
        }
    }
}

TEST(AnimatorOneShots, RefusedSpeedKeepsThePreviousOne) {
    Rig rig;
    engine::LogCapture capture;
    rig.animator.SetSpeed(2);
    rig.animator.SetSpeed(-1);
    rig.animator.SetSpeed(std::nanf(""));
    EXPECT_FLOAT_EQ(rig.animator.speed(), 2.0f);
    // A negative speed and a NaN are each refused with a message of their own. Zero isn't among
    // the refused values; the test above uses it to hold a clip still.
    EXPECT_EQ(capture.Count("refused"), 2);
}

TEST(AnimatorOneShots, DisabledAnimatorDoesNotAdvance) {
    struct Case {
        const char* label;
        std::function<void(Rig&, bool)> setLive;
    };
    const Case cases[] = {
        {"component disabled",
         [](Rig& r, bool live) {
             r.animator.SetEnabled(live);
         }},
        {"object deactivated",
         [](Rig& r, bool live) {
             r.prisoner.SetActive(live);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig;
        rig.animator.SetTrigger("Threaten");
        rig.engine.StepFrames(5, 0.1f);
        const float before = rig.animator.normalizedTime();
        c.setLive(rig, false);
        rig.engine.StepSeconds(3.0, 0.1f);
        // The 3 s spent switched off are not made up later: the clip is still at the 0.5 s it had
        // reached.
        EXPECT_FLOAT_EQ(rig.animator.normalizedTime(), before);
        EXPECT_EQ(rig.animator.currentClip(), "Threaten");
        EXPECT_EQ(rig.Count("OnThreatenEnd"), 0);

        c.setLive(rig, true);
        rig.engine.StepFrames(6, 0.1f);
        EXPECT_EQ(rig.Count("OnThreatenEnd"), 0) << "0.1 s of the clip left";
        // The clip goes on from 0.5 s; six steps brought it to 1.1 s and this one completes the
        // 1.2 s.
        rig.engine.Step(0.1f);
        EXPECT_EQ(rig.Count("OnThreatenEnd"), 1);
    }
}

TEST(AnimatorOneShots, HandlerMayDestroyOrDeactivateItsObject) {
    struct Case {
        const char* label;
        std::function<void(EventLog&)> action;
        bool objectSurvives;
        bool secondReceiverHears; // a receiver after the acting one, on the same object
    };
    // Whether the second receiver hears the event depends on the state of the object right after
    // the action. Destroy takes effect at the end of the frame, so delivery continues, whereas
    // immediate destruction or deactivation stops it. Disabling the animator or replacing its
    // graph doesn't take back an event already being delivered.
    const Case cases[] = {
        {"destroy at the end of the frame", [](EventLog& l) { l.engine().Destroy(l.gameObject()); }, false,
         true},
        {"destroy at once", [](EventLog& l) { l.engine().DestroyImmediate(l.gameObject()); }, false, false},
        {"deactivate", [](EventLog& l) { l.gameObject().SetActive(false); }, true, false},
        {"disable the animator",
         [](EventLog& l) { l.gameObject().GetComponent<engine::Animator>()->SetEnabled(false); }, true, true},
        {"replace the graph",
         [](EventLog& l) { l.gameObject().GetComponent<engine::Animator>()->SetGraph(PrisonerGraph()); },
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Rig rig;
        // An animator on another object must keep running.
        auto& second = rig.prisoner.AddComponent<EventLog>();
        // The list is shared because the second receiver may be destroyed before the checks run.
        // That receiver was added after the rig's own log, so the acting one is notified first.
        auto secondNames = second.names;
        auto& bystander = rig.engine.activeScene().CreateObject("Bystander");
        auto& bystanderAnimator = bystander.AddComponent<engine::Animator>();
        auto& bystanderLog = bystander.AddComponent<EventLog>();
        bystanderAnimator.SetGraph(PrisonerGraph());
        bystanderAnimator.SetFloat("MoveState", 1.0f);

        rig.log.actOn = "OnThreatenEnd";
        rig.log.action = c.action;
        // Checked through a weak reference because in some cases the object no longer exists when
        // the run ends.
        engine::Ref<engine::GameObject> prisoner(rig.prisoner);
        rig.animator.SetTrigger("Threaten");
        rig.animator.SetTrigger("Cry"); // queued behind the threat
        rig.engine.StepSeconds(5.0, 0.1f);

        EXPECT_EQ(Count(*rig.names, "OnThreatenEnd"), 1);
        // Had the queued trigger survived, Crying would have ended at about 3.2 s, 1.2 s of
        // Threaten plus 2 s of its own, well inside the 5 s run.
        EXPECT_EQ(Count(*rig.names, "OnCryingEnd"), 0) << "nothing plays after the handler stopped it";
        EXPECT_EQ(prisoner.IsAlive(), c.objectSurvives);
        // Walking for 5 s passes five footsteps, the last at 4.25 s; asking for at least 4 leaves
        // a little slack while still showing that the other animator kept going.
        EXPECT_GE(Count(*bystanderLog.names, "OnFootstep"), 4);
        EXPECT_EQ(Count(*secondNames, "OnThreatenEnd"), c.secondReceiverHears ? 1 : 0);
    }
}

TEST(AnimatorEvents, EventWithoutReceiverWarnsOnce) {
    engine::Engine e;
    auto& a = e.activeScene().CreateObject("Extra").AddComponent<engine::Animator>();
    a.SetGraph(PrisonerGraph());
    a.SetFloat("MoveState", 1.0f);
    engine::LogCapture capture;
    e.StepSeconds(3.0, 0.1f);
    // The object has an animator but no receiver. Three footsteps fall within the 3 s, and
    // together they produce one warning.
    EXPECT_EQ(capture.Count("no component receives animation event 'OnFootstep'"), 1);
}

// ---------------------------------------------------------------- definitions

TEST(AnimationGraphDefinition, ErrorsAreLoggedAndTheGraphStillPlays) {
    struct Case {
        const char* label;
        std::function<void(AnimationGraph&)> build;
        const char* logged;
    };
    // Each case adds one mistake to an otherwise complete prisoner graph, so the same Threaten
    // check fits them all. The added loops come after the unconditional Idle and so don't alter
    // which loop is chosen.
    const Case cases[] = {
        {"condition on an undeclared parameter",
         [](AnimationGraph& g) {
             g.AddLoop({.name = "Run", .conditions = {AnimatorCondition::Greater("Speed", 1)}});
         },
         "undeclared parameter 'Speed'"},
        {"loop without length", [](AnimationGraph& g) { g.AddLoop({.name = "Run", .lengthSeconds = 0}); },
         "'Run' needs a positive length"},
        {"parameter declared twice", [](AnimationGraph& g) { g.AddInteger("MoveState"); },
         "'MoveState' is declared twice; the first (Float) is kept"},
        {"one-shot started by a bool",
         [](AnimationGraph& g) { g.AddOneShot({.name = "Wave", .trigger = "IsLaying"}); }, "not a trigger"},
        {"trigger used twice",
         [](AnimationGraph& g) { g.AddOneShot({.name = "Shout", .trigger = "Threaten"}); },
         "already starts one-shot 'Threaten'"},
        {"event after the clip's end",
         [](AnimationGraph& g) {
             g.AddOneShot({.name = "Wave", .trigger = "Wave", .lengthSeconds = 1, .events = {{3, "OnWave"}}});
         },
         "lies outside the clip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The capture must be open before the build step, because definition errors are reported
        // while the graph is being assembled.
        engine::LogCapture capture;
        auto graph = PrisonerGraph();
        c.build(*graph);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.logged));
        Rig rig(graph);
        rig.animator.SetTrigger("Threaten");
        rig.engine.StepSeconds(2.0, 0.1f);
        // Besides showing that the graph still runs, this covers the reused trigger: Threaten
        // keeps the trigger it claimed first, and Shout doesn't take it over.
        EXPECT_EQ(rig.Count("OnThreatenEnd"), 1);
    }
}

TEST(AnimationGraphDefinition, OneShotDeclaresItsTriggerAndEventsAtTheEndStillFire) {
    auto graph = PrisonerGraph();
    engine::LogCapture capture;
    // The events are listed out of time order and sit on both edges of the clip, to test sorting
    // and the limits together.
    graph->AddOneShot({.name = "Wave",
                       .trigger = "Wave",
                       .lengthSeconds = 0.5f,
                       .endHandler = "OnWaveEnd",
                       .events = {{0.5f, "OnWaveTop"}, {0.0f, "OnWaveStart"}}});
    Rig rig(graph);
    rig.animator.SetTrigger("Wave");
    rig.engine.StepSeconds(1.0, 0.1f);
    // The Wave trigger was never declared separately, and an event exactly at the clip's length is
    // accepted, so nothing may be logged.
    EXPECT_TRUE(capture.Lines().empty());
    // Events fire by time and not by listing order, and one placed at the very end still comes
    // before the end handler.
    EXPECT_EQ(*rig.names, (std::vector<std::string>{"OnWaveStart", "OnWaveTop", "OnWaveEnd"}));
}

} // namespace
