/*
 * Drives FigurePose through an Animator's parameters and triggers, steps the engine in fixed 1/60
 * s frames, and measures the resulting joints. Control runs from the animator's state to the
 * pose's blend weights and on to the joint transforms, so a test sets a parameter, runs long
 * enough for the blend to settle, and then looks. PosedFigure bundles engine, rig, animator, event
 * counter and pose for this; the wiring tests mostly assemble the parts by hand to leave some out
 * or move them. Clip lengths come from the graph in the shared test header, and the run times here
 * depend on them.
 */
#include "FigureTestScene.h"
#include "engine/core/Log.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::FigureJoint;
using figuretest::AngleBetween;
using figuretest::ForwardSwingDegrees;
using figuretest::kFrame;
using figuretest::PosedFigure;

// Takes the lower of the two feet from their world bounds, so a result near 0 means that at least
// one foot is on the ground and neither is below it.
float FeetLowestY(const PosedFigure& f) {
    float lowest = 1e9f;
    for (FigureJoint foot : {FigureJoint::LeftFoot, FigureJoint::RightFoot}) {
        lowest =
            std::min(lowest, f.rig.joint(foot)->GetComponent<engine::MeshRenderer>()->worldBounds().min.y);
    }
    return lowest;
}

// ---------------------------------------------------------------- walking and idle

struct Stride {
    float amplitude = 0;   // largest forward swing of the left thigh, degrees
    int zeroCrossings = 0; // of the left thigh's swing, over the sampled time
    float lowestFoot = 1e9f;
    float highestLowFoot = -1e9f; // per frame the lower foot; the highest of those
};

// Samples a walk frame by frame after one second of settling, so the blend from idle does not
// count towards the stride. It also checks the leg phase on the way, which means failures can come
// from here as well as from the caller.
Stride Walk(float moveState, double seconds = 3.0) {
    PosedFigure f;
    f.animator.SetFloat("MoveState", moveState);
    f.Run(1.0);
    Stride s;
    float previous = ForwardSwingDegrees(f.Joint(FigureJoint::LeftUpperLeg));
    // The cast truncates. kFrame as a float is slightly more than 1/60, so 3.0 seconds give 179
    // frames, not 180.
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
        f.Run(kFrame);
        const float left = ForwardSwingDegrees(f.Joint(FigureJoint::LeftUpperLeg));
        const float right = ForwardSwingDegrees(f.Joint(FigureJoint::RightUpperLeg));
        s.amplitude = std::max(s.amplitude, std::abs(left));
        // A change of sign since the last frame is one crossing. More crossings in the same time
        // mean a faster step.
        if ((left > 0) != (previous > 0)) {
            ++s.zeroCrossings;
        }
        previous = left;
        // Near the crossing both angles are close to zero and their signs say little, so the
        // opposite phase is tested only beyond one degree.
        if (std::abs(left) > 1.0f) {
            EXPECT_LT(left * right, 0.0f) << "legs swing in opposite phase";
        }
        // A quarter into the cycle the left leg is fully forward and the right one back.
        const float phase = f.pose.walkPhase();
        if (std::abs(phase - 0.25f) < 0.02f) {
            EXPECT_GT(left, 0.0f);
            EXPECT_LT(right, 0.0f);
            EXPECT_NEAR(left, -right, 0.5f);
        }
        const float low = FeetLowestY(f);
        s.lowestFoot = std::min(s.lowestFoot, low);
        // If both feet left the ground in the same frame, even the lower one would be above zero
        // and would push this value up.
        s.highestLowFoot = std::max(s.highestLowFoot, low);
    }
    return s;
}

TEST(FigurePoseWalk, LegsSwingInOppositePhaseWiderAndFasterWithMoveState) {
    const float moveStates[] = {0.3f, 0.6f, 1.0f};
    std::vector<Stride> strides;
    for (float m : moveStates) {
        SCOPED_TRACE(m);
        strides.push_back(Walk(m));
        // A foot stays on the ground through the stride, none sinks into it.
        EXPECT_GT(strides.back().lowestFoot, -0.005f);
        EXPECT_LT(strides.back().highestLowFoot, 0.005f);
    }
    EXPECT_GT(strides[0].amplitude, 3.0f);
    for (std::size_t i = 1; i < strides.size(); ++i) {
        // Each faster setting must widen the swing by more than 3 degrees, so a difference from
        // sampling alone does not pass.
        EXPECT_GT(strides[i].amplitude, strides[i - 1].amplitude + 3.0f);
        EXPECT_GT(strides[i].zeroCrossings, strides[i - 1].zeroCrossings);
    }
    // At MoveState 1 the swing reaches the full angle set in the pose definition.
    EXPECT_NEAR(strides.back().amplitude, engine::FigurePoseDef{}.legSwingDegrees, 1.0f);
}

TEST(FigurePoseWalk, ArmsSwingAgainstTheLegs) {
    PosedFigure f;
    f.animator.SetFloat("MoveState", 1.0f);
    f.Run(1.0);
    int checked = 0;
    for (int i = 0; i < 120; ++i) {
        f.Run(kFrame);
        const float leftLeg = ForwardSwingDegrees(f.Joint(FigureJoint::LeftUpperLeg));
        const float leftArm = ForwardSwingDegrees(f.Joint(FigureJoint::LeftUpperArm));
        const float rightArm = ForwardSwingDegrees(f.Joint(FigureJoint::RightUpperArm));
        // Small angles around the crossing are left out, where the signs of arms and legs are not
        // telling.
        if (std::abs(leftLeg) > 10.0f) {
            EXPECT_LT(leftLeg * leftArm, 0.0f);
            EXPECT_LT(leftArm * rightArm, 0.0f);
            ++checked;
        }
    }
    // Guards against an empty test: if the legs hardly moved, the checks in the loop would never
    // run and the test would pass without proof.
    EXPECT_GT(checked, 30);
}

TEST(FigurePoseIdle, StandsStillWithASmallBreathingBob) {
    PosedFigure f;
    f.Run(0.5);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 300; ++i) {
        f.Run(kFrame);
        const float y = f.HeadTop().y;
        low = std::min(low, y);
        high = std::max(high, y);
        EXPECT_NEAR(ForwardSwingDegrees(f.Joint(FigureJoint::LeftUpperLeg)), 0.0f, 0.01f);
        EXPECT_NEAR(ForwardSwingDegrees(f.Joint(FigureJoint::RightUpperLeg)), 0.0f, 0.01f);
        // The feet stay put while the head rises and falls, so the bob must not simply lift the
        // whole figure.
        EXPECT_NEAR(FeetLowestY(f), 0.0f, 1e-4f);
    }
    EXPECT_GT(high - low, 0.002f) << "it breathes";
    EXPECT_LT(high - low, 0.02f * f.M().height);
}

// ---------------------------------------------------------------- sleeping

TEST(FigurePoseSleep, LiesDownOnTheBackAndGetsUpAgain) {
    PosedFigure f;
    f.Run(0.5);
    f.animator.SetBool("Sleeping", true);
    f.Run(0.1);
    // A copy of the vector, taken 0.1 s after the change. An up.y above 0.5 means a tilt of less
    // than 60 degrees, so the figure lies down gradually.
    const glm::vec3 torsoUpEarly = f.Joint(FigureJoint::Torso).up();
    EXPECT_GT(torsoUpEarly.y, 0.5f) << "still on the way down";
    f.Run(2.0);

    const auto& torso = f.Joint(FigureJoint::Torso);
    // 0.08 allows the spine to be about 4.6 degrees off level. The forward check that follows is
    // needed too, since lying face down would also be level.
    EXPECT_LT(std::abs(torso.up().y), 0.08f) << "horizontal";
    EXPECT_GT(torso.forward().y, 0.95f) << "on the back, facing up";
    const engine::Bounds b = figuretest::WorldBounds(f.root);
    EXPECT_GT(b.min.y, -0.03f);
    EXPECT_LT(b.max.y, 0.5f);
    // Arms lie along the body, not raised.
    for (bool right : {false, true}) {
        EXPECT_LT(std::abs(f.HandCentre(right).y - torso.position().y), 0.1f);
        EXPECT_GT(std::abs(f.HandCentre(right).x), 0.5f * engine::FigureDef{}.shoulderWidth);
    }

    f.animator.SetBool("Sleeping", false);
    f.Run(3.0);
    EXPECT_GT(f.Joint(FigureJoint::Torso).up().y, 0.99f);
    EXPECT_NEAR(FeetLowestY(f), 0.0f, 1e-3f);
}

// With Sleeping set before the first frame there is no earlier pose to blend from, so the figure
// must be down after a single step. In the test above, the same change made after half a second
// takes time.
TEST(FigurePoseSleep, AFigureThatStartsAsleepIsLyingFromItsFirstFrame) {
    PosedFigure f;
    f.animator.SetBool("Sleeping", true);
    f.Run(kFrame);
    EXPECT_LT(std::abs(f.Joint(FigureJoint::Torso).up().y), 0.01f);
}

// ---------------------------------------------------------------- gestures and holds

TEST(FigurePoseGesture, ThreatenRaisesTheRightHandAboveTheHeadForTheClip) {
    PosedFigure f;
    f.Run(0.5);
    f.animator.SetTrigger("Threaten");
    // Half a second into a clip of 1.2 s the arm is fully up. The 20 frames sampled below bring
    // the clip to about 0.83 s, still before its end, which is why no end event may have arrived
    // by then.
    f.Run(0.5);
    EXPECT_EQ(f.animator.currentClip(), "Threaten");
    EXPECT_GT(f.pose.weights().threaten, 0.9f);
    EXPECT_GT(f.HandCentre(true).y, f.HeadTop().y);
    EXPECT_LT(f.HandCentre(false).y, f.Shoulder(false).y);
    EXPECT_GT(f.Joint(FigureJoint::Torso).up().z, 0.1f) << "leaning forward";
    // The fist shakes while it is up.
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 20; ++i) {
        f.Run(kFrame);
        low = std::min(low, f.HandCentre(true).y);
        high = std::max(high, f.HandCentre(true).y);
        EXPECT_GT(f.HandCentre(true).y, f.HeadTop().y);
    }
    EXPECT_GT(high - low, 0.01f);
    EXPECT_EQ(f.events.Count("OnThreatenEnd"), 0);

    f.Run(0.4); // the clip ends at 1.2 s
    EXPECT_EQ(f.events.Count("OnThreatenEnd"), 1);
    // Leaves time for the pose to fade out after the clip. The count is checked again afterwards
    // to show that the end event comes once and is not repeated.
    f.Run(0.8);
    EXPECT_LT(f.HandCentre(true).y, f.Shoulder(true).y - 0.5f * f.M().upperArm);
    EXPECT_LT(f.pose.weights().threaten, 0.01f);
    EXPECT_EQ(f.events.Count("OnThreatenEnd"), 1);
}

TEST(FigurePoseGesture, CryingEndsWithItsHandler) {
    PosedFigure f;
    f.animator.SetTrigger("Crying");
    // The clip lasts 2.0 s, so 1.9 s is just before its end and the further 0.2 s carries it past.
    f.Run(1.9);
    EXPECT_EQ(f.events.Count("OnCryingEnd"), 0);
    f.Run(0.2);
    EXPECT_EQ(f.events.Count("OnCryingEnd"), 1);
}

// What a pose must look like once settled, from the figure's own measures.
struct HoldCase {
    const char* name;
    std::function<void(engine::Animator&)> start;
    // For a one-shot this has to be shorter than its clip, or the pose would already be fading
    // when it is checked: Pointing is read at 0.6 s of 1.0 s.
    double settleSeconds;
    std::function<void(const PosedFigure&)> check;
};

// Adds half the body depth along world Z, so it holds only while the figure faces +Z, and it takes
// no account of the torso leaning.
float ChestFront(const PosedFigure& f) {
    return f.Joint(FigureJoint::Torso).position().z + 0.5f * f.M().bodyDepth;
}

TEST(FigurePoseHold, EachPoseTakesItsShape) {
    const HoldCase cases[] = {
        {"carrying: both hands in front of the chest", [](auto& a) { a.SetBool("Carrying", true); }, 1.0,
         [](const PosedFigure& f) {
             const float waist = f.Joint(FigureJoint::Torso).position().y;
             for (bool right : {false, true}) {
                 const glm::vec3 h = f.HandCentre(right);
                 EXPECT_GT(h.z, ChestFront(f) + f.M().handRadius);
                 EXPECT_GT(h.y, waist + 0.3f * f.M().chestHeight);
                 EXPECT_LT(h.y, f.Shoulder(right).y);
                 EXPECT_EQ(h.x > 0, right) << "hands on their own side";
             }
         }},
        {"handcuffs: hands together in front", [](auto& a) { a.SetBool("Handcuffs", true); }, 1.0,
         [](const PosedFigure& f) {
             // Two touching hands have their centres two radii apart, so three radii leave a gap
             // of at most one radius.
             EXPECT_LT(glm::distance(f.HandCentre(false), f.HandCentre(true)), 3.0f * f.M().handRadius);
             EXPECT_GT(f.HandCentre(false).z, ChestFront(f));
             EXPECT_LT(f.HandCentre(false).y,
                       f.Joint(FigureJoint::Torso).position().y + 0.5f * f.M().chestHeight);
         }},
        {"crying: hands to the face, head bowed", [](auto& a) { a.SetTrigger("Crying"); }, 1.0,
         [](const PosedFigure& f) {
             const auto& head = f.Joint(FigureJoint::Head);
             // The point on the head's surface straight ahead. It follows the head's own forward
             // direction, so it stays on the face when the head is bowed.
             const glm::vec3 face = f.HeadCentre() + head.forward() * f.M().headRadius;
             for (bool right : {false, true}) {
                 EXPECT_LT(glm::distance(f.HandCentre(right), face), 2.0f * f.M().handRadius);
             }
             // Below -0.3 the head looks down by more than about 17 degrees.
             EXPECT_LT(f.Joint(FigureJoint::Head).forward().y, -0.3f);
         }},
        {"pointing: right arm straight ahead at shoulder height", [](auto& a) { a.SetTrigger("Pointing"); },
         0.6,
         [](const PosedFigure& f) {
             const glm::vec3 h = f.HandCentre(true);
             const glm::vec3 s = f.Shoulder(true);
             // Compares the forward reach with the length of the arm, so a clearly bent elbow
             // fails even if the hand is at the right height.
             EXPECT_GT(h.z - s.z, 0.85f * (f.M().upperArm + f.M().lowerArm));
             EXPECT_NEAR(h.y, s.y, 0.15f);
             EXPECT_LT(f.HandCentre(false).z, s.z + 0.2f) << "only the right arm";
         }},
        {"victory: both hands above the head", [](auto& a) { a.SetTrigger("Victory"); }, 0.5,
         [](const PosedFigure& f) {
             EXPECT_GT(f.HandCentre(false).y, f.HeadTop().y);
             EXPECT_GT(f.HandCentre(true).y, f.HeadTop().y);
             EXPECT_LT(f.HandCentre(false).x, 0.0f);
             EXPECT_GT(f.HandCentre(true).x, 0.0f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new figure for each case, so no pose or blend carries over. The stocky build is
        // broader and deeper than the default, so the hands have to adapt to the body's measures.
        PosedFigure f(figuretest::StockyFigure());
        f.Run(0.3);
        c.start(f.animator);
        f.Run(c.settleSeconds);
        c.check(f);
    }
}

TEST(FigurePoseHold, InteractingHammersWithTheRightArm) {
    PosedFigure f;
    f.animator.SetBool("Interacting", true);
    f.Run(0.5);
    EXPECT_EQ(f.animator.currentClip(), "Work");
    float low = 1e9f, high = -1e9f, lowLeft = 1e9f, highLeft = -1e9f;
    // Starts at -1 so that the range check at the end fails if no frame was ever recorded.
    int lowestFrameClipPercent = -1;
    // The samples span a whole cycle, so the lowest point is found wherever in the clip the
    // sampling happens to begin.
    for (int i = 0; i < 36; ++i) { // one Work cycle is 0.6 s
        f.Run(kFrame);
        const float y = f.HandCentre(true).y;
        if (y < low) {
            low = y;
            lowestFrameClipPercent = static_cast<int>(100.0f * f.animator.normalizedTime());
        }
        high = std::max(high, y);
        lowLeft = std::min(lowLeft, f.HandCentre(false).y);
        highLeft = std::max(highLeft, f.HandCentre(false).y);
    }
    EXPECT_GT(high - low, 0.25f);
    EXPECT_LT(highLeft - lowLeft, 0.01f) << "the left hand holds still";
    // The strike lands late in the clip, where a hit event belongs.
    EXPECT_GE(lowestFrameClipPercent, 78);
    EXPECT_LE(lowestFrameClipPercent, 92);
}

// ---------------------------------------------------------------- smoothness and determinism

TEST(FigurePoseBlend, NoJointSnapsWhenAPoseStartsOrEnds) {
    struct Change {
        const char* name;
        std::function<void(engine::Animator&)> on;
        // Does nothing for the one-shot gestures. Their clips last 2 s at most and end by
        // themselves before frame 150, which is 2.5 s in.
        std::function<void(engine::Animator&)> off;
    };
    const Change changes[] = {
        {"sleeping", [](auto& a) { a.SetBool("Sleeping", true); },
         [](auto& a) {
             a.SetBool("Sleeping", false);
         }},
        {"carrying", [](auto& a) { a.SetBool("Carrying", true); },
         [](auto& a) {
             a.SetBool("Carrying", false);
         }},
        {"handcuffs", [](auto& a) { a.SetBool("Handcuffs", true); },
         [](auto& a) {
             a.SetBool("Handcuffs", false);
         }},
        {"interacting", [](auto& a) { a.SetBool("Interacting", true); },
         [](auto& a) {
             a.SetBool("Interacting", false);
         }},
        {"walking", [](auto& a) { a.SetFloat("MoveState", 1.0f); },
         [](auto& a) {
             a.SetFloat("MoveState", 0.0f);
         }},
        {"threaten", [](auto& a) { a.SetTrigger("Threaten"); },
         [](auto&) {
         }},
        {"victory", [](auto& a) { a.SetTrigger("Victory"); },
         [](auto&) {
         }},
        {"pointing", [](auto& a) { a.SetTrigger("Pointing"); },
         [](auto&) {
         }},
        {"crying", [](auto& a) { a.SetTrigger("Crying"); },
         [](auto&) {
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        PosedFigure f;
        f.Run(0.5);
        const auto rest = f.Rotations();
        auto previous = rest;
        // The step is the largest turn of any joint between two frames, the travel the furthest
        // any joint gets from its rest rotation.
        float largestStep = 0, largestTravel = 0;
        for (int i = 0; i < 360; ++i) {
            if (i == 0) {
                c.on(f.animator);
            } else if (i == 150) {
                c.off(f.animator);
            }
            f.Run(kFrame);
            const auto now = f.Rotations();
            for (std::size_t j = 0; j < now.size(); ++j) {
                largestStep = std::max(largestStep, AngleBetween(previous[j], now[j]));
                largestTravel = std::max(largestTravel, AngleBetween(rest[j], now[j]));
            }
            previous = now;
        }
        EXPECT_GT(largestTravel, 30.0f) << "the pose did something";
        // Limits the step in proportion to the movement as well as absolutely. With 60 degrees of
        // travel a frame may turn a joint by less than 15 degrees; from 80 degrees on, the fixed
        // limit of 20 is the tighter one.
        EXPECT_LT(largestStep, 0.25f * largestTravel);
        EXPECT_LT(largestStep, 20.0f);
    }
}

TEST(FigurePoseBlend, SameFramesGiveTheSamePose) {
    // Changes inputs while earlier blends are still running, for instance Sleeping during the
    // Threaten clip, so that overlapping weights are compared and not just settled poses.
    auto script = [](PosedFigure& f) {
        f.animator.SetFloat("MoveState", 0.7f);
        f.Run(0.73);
        f.animator.SetTrigger("Threaten");
        f.animator.SetBool("Carrying", true);
        f.Run(0.61);
        f.animator.SetFloat("MoveState", 0.2f);
        f.animator.SetBool("Sleeping", true);
        f.Run(0.37);
    };
    PosedFigure a, b;
    script(a);
    script(b);
    const auto ra = a.Rotations(), rb = b.Rotations();
    for (std::size_t j = 0; j < ra.size(); ++j) {
        SCOPED_TRACE(engine::ToString(static_cast<FigureJoint>(j)));
        // Exact equality on purpose: the same frames must give the same bits, with nothing taken
        // from real time or left over from the other figure.
        EXPECT_EQ(ra[j], rb[j]);
    }
    // Rotations() holds no positions, so the pelvis offset is compared on its own.
    EXPECT_EQ(a.Joint(FigureJoint::Pelvis).localPosition(), b.Joint(FigureJoint::Pelvis).localPosition());
}

TEST(FigurePoseBlend, AStoppedAnimatorHoldsThePose) {
    PosedFigure f;
    f.animator.SetFloat("MoveState", 1.0f);
    f.Run(0.8);
    // The engine keeps stepping while the animator stands still, so the walk has to advance with
    // the animator's time and not with the frame time.
    f.animator.SetSpeed(0.0f);
    const auto held = f.Rotations();
    f.Run(0.5);
    const auto later = f.Rotations();
    for (std::size_t j = 0; j < held.size(); ++j) {
        EXPECT_LT(AngleBetween(held[j], later[j]), 1e-3f);
    }
}

// ---------------------------------------------------------------- wiring

TEST(FigurePoseWiring, FindsTheAnimatorOnAChildAndReadsRenamedParameters) {
    engine::Engine engine;
    auto& root = engine.activeScene().CreateObject("Figure");
    engine::BuildFigure(root, {});
    // The animator sits on a child of the root while the pose is on the root itself, so the pose
    // has to search below its own object.
    auto& brain = engine.activeScene().CreateObject("Brain", &root);
    auto& animator = brain.AddComponent<engine::Animator>();
    auto graph = std::make_shared<engine::AnimationGraph>("Renamed");
    graph->AddFloat("Speed").AddBool("Lying");
    graph->AddLoop({.name = "Idle"});
    animator.SetGraph(graph);
    // An empty name switches an input off. The graph has neither those parameters nor those clips,
    // and the empty log at the end shows that they were not looked for.
    auto& pose = root.AddComponent<engine::FigurePose>(engine::FigurePoseDef{
        .moveState = "Speed",
        .carrying = "",
        .sleeping = "Lying",
        .interacting = "",
        .handcuffs = "",
        .pointingClip = "",
        .threatenClip = "",
        .cryingClip = "",
        .victoryClip = "",
    });
    engine::LogCapture log;
    animator.SetFloat("Speed", 1.0f);
    engine.StepSeconds(1.0, kFrame);
    EXPECT_GT(pose.weights().move, 0.99f);
    animator.SetBool("Lying", true);
    engine.StepSeconds(2.0, kFrame);
    EXPECT_GT(pose.weights().sleeping, 0.99f);
    EXPECT_TRUE(log.Lines().empty()) << "names switched off are not missing";
}

TEST(FigurePoseWiring, MissingParametersAreLoggedOnceAndStayOff) {
    auto graph = std::make_shared<engine::AnimationGraph>("Walker");
    // Carrying exists here but with the wrong type, which has to count as missing: its weight
    // stays exactly 0.
    graph->AddFloat("MoveState").AddInteger("Carrying");
    graph->AddLoop({.name = "Idle"});
    engine::LogCapture log;
    PosedFigure f({}, {}, graph);
    f.animator.SetFloat("MoveState", 1.0f);
    f.Run(1.0);
    EXPECT_EQ(log.Count("lacks"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Bool 'Carrying'")) << "an integer is not a bool";
    EXPECT_TRUE(log.Contains("clip 'Threaten'"));
    EXPECT_GT(f.pose.weights().move, 0.99f) << "what the graph has still works";
    EXPECT_EQ(f.pose.weights().carrying, 0.0f);

    // A new graph is checked again.
    f.animator.SetGraph(figuretest::CharacterGraph());
    f.Run(0.2);
    // The new graph has the names the pose needs, so the second check adds no message and the
    // count stays at the one from before.
    EXPECT_EQ(log.Count("lacks"), 1);
}

TEST(FigurePoseWiring, WithoutARigOrAnimatorItLogsOnce) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& bare = engine.activeScene().CreateObject("Bare");
    bare.AddComponent<engine::FigurePose>();
    auto& lonely = engine.activeScene().CreateObject("Lonely");
    auto& rig = engine::BuildFigure(lonely, {});
    auto& pose = lonely.AddComponent<engine::FigurePose>();
    // Thirty frames give a message repeated each frame the chance to show up; the counts below
    // must still be 1.
    engine.StepFrames(30, kFrame);
    EXPECT_EQ(log.Count("no FigureRig"), 1);
    EXPECT_EQ(log.Count("no Animator"), 1);
    // The lonely figure stands idle, feet down.
    EXPECT_EQ(pose.weights().move, 0.0f);
    EXPECT_NEAR(rig.joint(FigureJoint::LeftFoot)->GetComponent<engine::MeshRenderer>()->worldBounds().min.y,
                0.0f, 1e-4f);

    // An animator added later is picked up.
    auto& animator = lonely.AddComponent<engine::Animator>();
    animator.SetGraph(figuretest::CharacterGraph());
    animator.SetFloat("MoveState", 1.0f);
    engine.StepSeconds(1.0, kFrame);
    EXPECT_GT(pose.weights().move, 0.99f);
}

TEST(FigurePoseWiring, ADestroyedLimbIsSkipped) {
    PosedFigure f;
    f.Run(0.2);
    // Destroying the lower arm takes the hand below it along, so the rig has to report null for
    // both. Joint() dereferences what it gets, so only surviving limbs are asked for from here on.
    f.engine.Destroy(*f.rig.joint(FigureJoint::LeftLowerArm));
    f.animator.SetFloat("MoveState", 1.0f);
    f.Run(0.5);
    EXPECT_EQ(f.rig.joint(FigureJoint::LeftHand), nullptr);
    // Adds the two swings without their signs, since the legs move in opposite directions and
    // would otherwise cancel out.
    EXPECT_GT(std::abs(ForwardSwingDegrees(f.Joint(FigureJoint::RightUpperLeg))) +
                  std::abs(ForwardSwingDegrees(f.Joint(FigureJoint::LeftUpperLeg))),
              1.0f);
}

} // namespace
