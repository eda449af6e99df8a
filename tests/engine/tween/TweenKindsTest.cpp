// Every kind of tween lands on its end value on the frame its duration is reached, and is half
// way (by its own measure) at half time.

#include "TweenTestSupport.h"

#include <functional>
#include <glm/gtc/constants.hpp>

namespace {

using namespace tween_test;
using engine::Ease;
using engine::GameObject;
using engine::Tween;
namespace tweens = engine::tweens;

// Checks the values tweens produce half way and at the end, how settings such as From and
// SetRelative change them, and which requests are refused. Kinds builds a table of cases;
// TweenKinds prepares an object, starts the case's tween on it and reads the value back after a
// set number of frames. Values are packed into a vec4 so that one test body serves positions,
// numbers and rotations. A frame is 0.02 s, so a one-second tween is half way on frame 25 and ends
// on frame 50.
const glm::vec3 kY(0, 1, 0);

// One kind of tween: how to start it on a prepared object (one second long), how to read the
// animated value, and what that value is half way and at the end.
struct KindCase {
    const char* name;
    // Both functions get the mover made by Prepare and the Values component added to it; a case
    // uses whichever of the two it animates.
    std::function<Tween(GameObject& object, Values& values)> start;
    std::function<glm::vec4(GameObject& object, Values& values)> read;
    glm::vec4 half;
    glm::vec4 end;
    // Set when the vec4 holds a quaternion. A quaternion and its negation are the same rotation,
    // so these cases are compared as rotations and not component by component.
    bool rotation = false;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

glm::vec4 Pack(const glm::quat& q) {
    return glm::vec4(q.x, q.y, q.z, q.w);
}
// The glm::quat constructor takes w first, while Pack stores it last. The two functions must stay
// mirror images, or the rotation cases would compare the wrong turns.
glm::quat Unpack(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}
// The axis must have unit length, because angleAxis does not normalise it.
glm::quat Turn(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

std::vector<KindCase> Kinds() {
    return {
        {"Move",
         [](GameObject& o, Values&) {
             // Starts at (1, 2, 3), where Prepare puts the mover: half way x is (1 + 4) / 2 = 2.5,
             // y is 0 and z is 5.
             return tweens::Move(o.transform(), {4, -2, 7}, 1);
         },
         [](GameObject& o, Values&) { return glm::vec4(o.transform().position(), 0); },
         {2.5f, 0, 5, 0},
         {4, -2, 7, 0}},
        {"MoveLocal",
         [](GameObject& o, Values&) {
             return tweens::MoveLocal(o.GetChild(0).transform(), {3, 2, 3}, 1);
         },
         [](GameObject& o, Values&) { return glm::vec4(o.GetChild(0).transform().localPosition(), 0); },
         {2, 2, 3, 0},
         {3, 2, 3, 0}},
        {"JumpOneHop",
         // Starts at (1, 2, 3): half way it is at the top of its single hop, 2 above the track.
         [](GameObject& o, Values&) {
             // The numbers after the end point are height, hops and seconds, so y at half time is
             // 2 + 2 = 4.
             return tweens::Jump(o.transform(), {5, 2, 3}, 2, 1, 1);
         },
         [](GameObject& o, Values&) { return glm::vec4(o.transform().position(), 0); },
         {3, 4, 3, 0},
         {5, 2, 3, 0}},
        {"JumpTwoHops",
         // Half way it is between its two hops, on the ground.
         [](GameObject& o, Values&) {
             // With two hops in one second the first lands at 0.5 s: y is back at 2 while x has
             // covered half of its way, from 1 to 3.
             return tweens::Jump(o.transform(), {5, 2, 3}, 2, 2, 1);
         },
         [](GameObject& o, Values&) { return glm::vec4(o.transform().position(), 0); },
         {3, 2, 3, 0},
         {5, 2, 3, 0}},
        {"RotateTakesTheShortestWay",
         // 270 degrees about Y is reached by turning -90: half way is -45.
         [](GameObject& o, Values&) { return tweens::Rotate(o.transform(), Turn(270, kY), 1); },
         [](GameObject& o, Values&) { return Pack(o.transform().rotation()); }, Pack(Turn(-45, kY)),
         Pack(Turn(270, kY)), true},
        {"RotateLocal",
         [](GameObject& o, Values&) {
             return tweens::RotateLocal(o.GetChild(0).transform(), Turn(90, {0, 0, 1}), 1);
         },
         [](GameObject& o, Values&) { return Pack(o.GetChild(0).transform().localRotation()); },
         Pack(Turn(45, {0, 0, 1})), Pack(Turn(90, {0, 0, 1})), true},
        {"FaceTurnsForwardToThePoint",
         // From (1, 2, 3) facing +Z to a point straight along +X: a quarter turn about Y.
         [](GameObject& o, Values&) {
             return tweens::Face(o.transform(), {11, 2, 3}, 1);
         },
         [](GameObject& o, Values&) { return Pack(o.transform().rotation()); }, Pack(Turn(45, kY)),
         Pack(Turn(90, kY)), true},
        {"Scale",
         [](GameObject& o, Values&) {
             return tweens::Scale(o.transform(), {2, 3, 4}, 1);
         },
         [](GameObject& o, Values&) { return glm::vec4(o.transform().localScale(), 0); },
         {1.5f, 2, 2.5f, 0},
         {2, 3, 4, 0}},
        {"UniformScale",
         [](GameObject& o, Values&) { return tweens::Scale(o.transform(), 3.0f, 1); },
         [](GameObject& o, Values&) { return glm::vec4(o.transform().localScale(), 0); },
         {2, 2, 2, 0},
         {3, 3, 3, 0}},
        {"Float",
         [](GameObject&, Values& v) {
             // The getter and setter run on later frames, after this function has returned, so
             // they hold a copy of the pointer and do not refer to a local name.
             Values* p = &v;
             return tweens::To<float>(
                 v, [p] { return p->number; }, [p](float x) { p->number = x; }, 10.0f, 1);
         },
         [](GameObject&, Values& v) { return glm::vec4(v.number, 0, 0, 0); },
         {5, 0, 0, 0},
         {10, 0, 0, 0}},
        {"Vec2",
         [](GameObject&, Values& v) {
             Values* p = &v;
             return tweens::To<glm::vec2>(
                 v, [p] { return p->pair; }, [p](glm::vec2 x) { p->pair = x; }, glm::vec2(2, -4), 1);
         },
         [](GameObject&, Values& v) { return glm::vec4(v.pair, 0, 0); },
         {1, -2, 0, 0},
         {2, -4, 0, 0}},
        {"Vec3",
         [](GameObject&, Values& v) {
             Values* p = &v;
             return tweens::To<glm::vec3>(
                 v, [p] { return p->triple; }, [p](glm::vec3 x) { p->triple = x; }, glm::vec3(2, 4, 6), 1);
         },
         [](GameObject&, Values& v) { return glm::vec4(v.triple, 0); },
         {1, 2, 3, 0},
         {2, 4, 6, 0}},
        {"Vec4",
         [](GameObject&, Values& v) {
             Values* p = &v;
             return tweens::To<glm::vec4>(
                 v, [p] { return p->quad; }, [p](glm::vec4 x) { p->quad = x; }, glm::vec4(1, 2, 3, 4), 1);
         },
         [](GameObject&, Values& v) { return v.quad; },
         {0.5f, 1, 1.5f, 2},
         {1, 2, 3, 4}},
        {"QuatIsSlerped",
         [](GameObject&, Values& v) {
             Values* p = &v;
             return tweens::To<glm::quat>(
                 v, [p] { return p->turn; }, [p](glm::quat x) { p->turn = x; }, Turn(120, {1, 0, 0}), 1);
         },
         [](GameObject&, Values& v) { return Pack(v.turn); }, Pack(Turn(60, {1, 0, 0})),
         Pack(Turn(120, {1, 0, 0})), true},
    };
}

class TweenKinds : public TweenTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // A mover at (1, 2, 3) with a child at local (1, 2, 3), animated by the local kinds.
    GameObject& Prepare() {
        // The child ends up at world (2, 4, 6), which differs from its local (1, 2, 3), so a local
        // kind that worked in world space would miss its expected values.
        GameObject& o = Spawn("mover", {1, 2, 3});
        engine.activeScene().CreateObject("child", &o).transform().SetLocalPosition({1, 2, 3});
        return o;
    }
};

TEST_P(TweenKinds, ReachesItsEndValueExactlyAtItsDuration) {
    const KindCase& c = GetParam();
    GameObject& o = Prepare();
    Values& values = o.AddComponent<Values>();
    // The ease is set after the case has made its tween and before any frame has run. Linear makes
    // half time mean half way, which the expected values rely on.
    Tween tween = c.start(o, values).SetEase(Ease::Linear);

    Frames(25);
    const glm::vec4 half = c.read(o, values);
    if (c.rotation) {
        EXPECT_TRUE(SameRotation(Unpack(half), Unpack(c.half), 1e-5f));
    } else {
        EXPECT_TRUE(Near(half, c.half));
    }

    Frames(24);
    // Frame 49, at 0.98 s. A failure ends the test here, since the end checks mean little for a
    // tween that finished early.
    ASSERT_TRUE(tween.IsPlaying()) << "one frame before the end";
    const glm::vec4 beforeEnd = c.read(o, values);
    if (c.rotation) {
        EXPECT_FALSE(SameRotation(Unpack(beforeEnd), Unpack(c.end)));
    } else {
        // Guards against a tween that jumps to its end value early and merely stays active until
        // its time is up.
        EXPECT_NE(beforeEnd, c.end);
    }

    Frames(1);
    const glm::vec4 end = c.read(o, values);
    if (c.rotation) {
        EXPECT_TRUE(SameRotation(Unpack(end), Unpack(c.end)));
    } else {
        // Compared exactly: the last frame must land on the end value itself, not on an
        // interpolated value close to it.
        EXPECT_EQ(end, c.end);
    }
    EXPECT_FALSE(tween.IsActive()) << "a finished tween is killed";

    Frames(5);
    EXPECT_EQ(c.read(o, values), end) << "nothing moves it after it ended";
}

INSTANTIATE_TEST_SUITE_P(Tweens, TweenKinds, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<KindCase>& p) { return p.param.name; });

TEST_F(TweenTest, LocalTweensIgnoreTheParentAndWorldTweensHonourIt) {
    GameObject& parent = Spawn("parent", {10, 0, 0});
    parent.transform().SetRotation(Turn(90, kY));
    GameObject& child = engine.activeScene().CreateObject("child", &parent);
    GameObject& other = engine.activeScene().CreateObject("other", &parent);
    tweens::MoveLocal(child.transform(), {0, 0, 2}, 1);
    // The end point is in world space, so the object has to arrive there whatever offset and turn
    // the parent adds.
    tweens::Move(other.transform(), {0, 5, 0}, 1);
    Frames(50);
    EXPECT_EQ(child.transform().localPosition(), glm::vec3(0, 0, 2));
    // Under a parent turned a quarter about Y, local +Z is world +X.
    EXPECT_TRUE(Near(glm::vec4(child.transform().position(), 0), glm::vec4(12, 0, 0, 0)));
    EXPECT_TRUE(Near(glm::vec4(other.transform().position(), 0), glm::vec4(0, 5, 0, 0)));
}

TEST_F(TweenTest, FaceEndsWithForwardOnThePointAndKeepsUp) {
    GameObject& o = Spawn("turret", {0, 0, 0});
    tweens::Face(o.transform(), {3, 4, 0}, 0.5f);
    Frames(25);
    // (3, 4, 0) has length 5, so the unit direction towards it is (0.6, 0.8, 0).
    EXPECT_TRUE(Near(glm::vec4(o.transform().forward(), 0), glm::vec4(0.6f, 0.8f, 0, 0)));
    // The forward direction alone leaves the roll around it open; this rules out arriving upside
    // down.
    EXPECT_GT(o.transform().up().y, 0.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    GameObject& o = Spawn("crate", {0, 0, 0});
    Tween t = tweens::Move(o.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    // Moved after the tween was made but before its delay is over. At 1 s the tween is half way
    // from 4 to 10, at 7; a start taken at creation would give 5.
    o.transform().SetPosition({4, 0, 0});
    Frames(25 + 25);
    EXPECT_TRUE(Near(glm::vec4(o.transform().position(), 0), glm::vec4(7, 0, 0, 0)));
    Frames(25);
    EXPECT_EQ(o.transform().position(), glm::vec3(10, 0, 0));
}

// How the end and start of a tween are given.
struct EndsCase {
    const char* name;
    // Tween is a handle: settings made through a const reference still reach the tween that the
    // test then plays.
    std::function<void(const Tween&)> configure;
    // Shows which settings act at once. From moves the object to the far end while it is being
    // configured; a start value does not show until the tween plays, so StartValue still has 2
    // here.
    float atCreation; // x right after configuring
    float half;
    float end;
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const EndsCase& c, std::ostream* os) {
    *os << c.name;
}

class TweenEnds : public TweenTest, public ::testing::WithParamInterface<EndsCase> {};

TEST_P(TweenEnds, StartAndEndFollowTheSettings) {
    const EndsCase& c = GetParam();
    GameObject& o = Spawn("crate", {2, 0, 0});
    Tween t = tweens::Move(o.transform(), {6, 0, 0}, 1).SetEase(Ease::Linear);
    c.configure(t);
    EXPECT_FLOAT_EQ(o.transform().position().x, c.atCreation);
    Frames(25);
    EXPECT_FLOAT_EQ(o.transform().position().x, c.half);
    Frames(25);
    EXPECT_FLOAT_EQ(o.transform().position().x, c.end);
}

// The tween goes from 2 to 6 unless told otherwise. Relative ends at 2 + 6 = 8, From swaps the two
// ends, and RelativeFrom does both, going from 8 to 2 with 5 half way. StartValue replaces the 2
// by 0, so half way is 3.
INSTANTIATE_TEST_SUITE_P(
    Tweens, TweenEnds,
    ::testing::Values(
        EndsCase{"Absolute", [](const Tween&) {}, 2, 4, 6},
        EndsCase{"Relative", [](const Tween& tween) { tween.SetRelative(); }, 2, 5, 8},
        EndsCase{"FromJumpsToTheEndAndComesBack", [](const Tween& tween) { tween.From(); }, 6, 4, 2},
        EndsCase{"RelativeFrom", [](const Tween& tween) { tween.SetRelative().From(); }, 8, 5, 2},
        EndsCase{"StartValue", [](const Tween& tween) { tween.SetStartValue(glm::vec3(0, 0, 0)); }, 2, 3, 6}),
    [](const ::testing::TestParamInfo<EndsCase>& p) { return p.param.name; });

TEST_F(TweenTest, RelativeRotationTurnsOnTopOfTheStart) {
    GameObject& o = Spawn();
    o.transform().SetRotation(Turn(30, kY));
    // The 60 degrees are added to the 30 already there; as an absolute end value they would stop
    // the turn at 60.
    tweens::Rotate(o.transform(), Turn(60, kY), 1).SetRelative();
    Frames(50);
    EXPECT_TRUE(SameRotation(o.transform().rotation(), Turn(90, kY)));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Values& v = Spawn().AddComponent<Values>();
    Values* p = &v;
    tweens::To<float>(
        v, [p] { return p->number; }, [p](float x) { p->number = x; }, 1.0f, 1);
    Frames(25);
    // Out-quad is 1 - (1 - t)^2, which at half time is 1 - 0.25 = 0.75, where a linear tween would
    // be at 0.5.
    EXPECT_NEAR(v.number, 0.75f, 1e-5f);
}

TEST_F(TweenTest, CustomCurveShapesTheTween) {
    Values& v = Spawn().AddComponent<Values>();
    Values* p = &v;
    // Out and back: a curve that ends at 0 brings the value back to its start.
    tweens::To<float>(
        v, [p] { return p->number; }, [p](float x) { p->number = x; }, 10.0f, 1)
        .SetEase([](float t) { return std::sin(t * glm::pi<float>()); });
    Frames(25);
    // sin(pi / 2) is 1, so the full 10 is reached at half time. At the end sin(pi) is 0 only up to
    // float rounding, hence the tolerances.
    EXPECT_NEAR(v.number, 10.0f, 1e-4f);
    Frames(25);
    EXPECT_NEAR(v.number, 0.0f, 1e-4f);
}

TEST_F(TweenTest, ValueTweenWithoutLifetimeTargetRunsOnTheEngine) {
    // The lambdas refer to this local, so it must outlive the tween, which ends on frame 25,
    // before the test returns.
    float value = 1;
    Tween t = tweens::To<float>(
        engine, [&] { return value; }, [&](float x) { value = x; }, 3.0f, 0.5f);
    Frames(25);
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ValueTweenNeedsAnObjectOfTheEngineAndAGetterAndSetter) {
    engine::LogCapture log;
    Values& v = Spawn().AddComponent<Values>();
    // A refused tween still gives back a handle that can be queried, but an inactive one; the
    // reason is logged as an error.
    Tween noSetter = tweens::To<float>(
        v, [] { return 0.0f; }, nullptr, 1.0f, 1);
    EXPECT_FALSE(noSetter.IsActive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "getter and a setter"));
    // An empty Ref names no object for the tween to belong to, so it is refused although both
    // functions are given.
    Tween noTarget = tweens::To<float>(
        engine::Ref<engine::Object>(), [] { return 0.0f; }, [](float) {}, 1.0f, 1);
    EXPECT_FALSE(noTarget.IsActive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "needs a live GameObject or Component"));
    // Neither refusal may leave an entry behind in the manager.
    EXPECT_EQ(manager().ActiveCount(), 0);
}

} // namespace
