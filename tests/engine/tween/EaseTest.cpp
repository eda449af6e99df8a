/*
 * Checks easing curves and keyframe curves by their numbers. Single values are first compared with
 * closed forms worked out in double precision, then whole groups of curves are held to shared
 * rules: exact ends, a common midpoint, In and Out as mirror images, and which curves may leave
 * 0..1. The last tests cover keyframe curves: interpolation, held ends, smoothness and the sorting
 * of keys.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/KeyframeCurve.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::Ease;
using engine::EaseValue;

constexpr double kPi = 3.14159265358979323846;
// Penner's constants: Back overshoot, its InOut variant, Elastic angular steps.
constexpr double kC1 = 1.70158;
constexpr double kC2 = kC1 * 1.525;
constexpr double kC3 = kC1 + 1;
constexpr double kC4 = 2 * kPi / 3;
constexpr double kC5 = 2 * kPi / 4.5;

struct EaseCase {
    Ease ease;
    float t;
    double expected; // from the closed form, worked out here in double precision
};
// Shown by name in test lists and failures, not as raw bytes.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << engine::EaseName(c.ease) << "(" << c.t << ")";
}

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheClosedForms) {
    const EaseCase& c = GetParam();
    // The tolerance leaves room for single precision: 0.3f, for one, is not quite the 0.3 used in
    // the expected value.
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6) << engine::EaseName(c.ease) << "(" << c.t << ")";
}

// In the first half an InOut curve is its In curve at double speed and half height: InOutExpo at
// 0.25 is InExpo(0.5) / 2 = 1/64. Back and Elastic use constants of their own there. The four
// OutBounce times fall one in each hop, whose borders lie near 0.364, 0.727 and 0.909.
// InBounce(0.5) is 1 - 0.765625 = 0.234375, and half of that is the InOutBounce value.
INSTANTIATE_TEST_SUITE_P(
    Ease, EaseValues,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3}, EaseCase{Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        EaseCase{Ease::OutSine, 0.5f, std::sin(kPi / 4)},
        EaseCase{Ease::InOutSine, 0.25f, (1 - std::cos(kPi / 4)) / 2}, EaseCase{Ease::InQuad, 0.5f, 0.25},
        EaseCase{Ease::OutQuad, 0.5f, 0.75}, EaseCase{Ease::InOutQuad, 0.25f, 0.125},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875}, EaseCase{Ease::InCubic, 0.5f, 0.125},
        EaseCase{Ease::OutCubic, 0.5f, 0.875}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625},
        EaseCase{Ease::InQuart, 0.5f, 0.0625}, EaseCase{Ease::OutQuart, 0.5f, 0.9375},
        EaseCase{Ease::InOutQuart, 0.75f, 0.96875}, EaseCase{Ease::InQuint, 0.5f, 1.0 / 32},
        EaseCase{Ease::OutQuint, 0.5f, 31.0 / 32}, EaseCase{Ease::InOutQuint, 0.25f, 16.0 / 1024},
        EaseCase{Ease::InExpo, 0.5f, 1.0 / 32}, EaseCase{Ease::OutExpo, 0.5f, 31.0 / 32},
        EaseCase{Ease::InOutExpo, 0.25f, 1.0 / 64}, EaseCase{Ease::InCirc, 0.5f, 1 - std::sqrt(0.75)},
        EaseCase{Ease::OutCirc, 0.5f, std::sqrt(0.75)},
        EaseCase{Ease::InOutCirc, 0.25f, (1 - std::sqrt(0.75)) / 2},
        EaseCase{Ease::InBack, 0.5f, kC3 * 0.125 - kC1 * 0.25},
        EaseCase{Ease::OutBack, 0.5f, 1 - kC3 * 0.125 + kC1 * 0.25},
        EaseCase{Ease::InOutBack, 0.25f, 0.25 * ((kC2 + 1) * 0.5 - kC2) / 2},
        // sin(-5.75 * 2pi/3) = sin(pi/6)
        EaseCase{Ease::InElastic, 0.5f, -std::pow(2.0, -5) * std::sin((5 - 10.75) * kC4)},
        EaseCase{Ease::OutElastic, 0.5f, 1 + std::pow(2.0, -5) * 0.5},
        EaseCase{Ease::InOutElastic, 0.25f, -(std::pow(2.0, -5) * std::sin((5 - 11.125) * kC5)) / 2},
        EaseCase{Ease::OutBounce, 0.2f, 7.5625 * 0.04}, EaseCase{Ease::OutBounce, 0.5f, 0.765625},
        EaseCase{Ease::OutBounce, 0.9f, 7.5625 * std::pow(0.9 - 2.25 / 2.75, 2) + 0.9375},
        EaseCase{Ease::OutBounce, 0.95f, 7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375},
        EaseCase{Ease::InBounce, 0.5f, 0.234375}, EaseCase{Ease::InOutBounce, 0.25f, 0.1171875}),
    [](const ::testing::TestParamInfo<EaseCase>& p) {
        // The index keeps the names unique, as gtest requires: OutBounce alone appears four times.
        return std::string(engine::EaseName(p.param.ease)) + "_" + std::to_string(p.index);
    });

// Every curve, by index.
class EveryEase : public ::testing::TestWithParam<int> {
protected:
    // Relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
    Ease ease() const { return static_cast<Ease>(GetParam()); }
};

// The comparison is exact on purpose. A plain 2^(10t - 10) gives 1/1024 at t = 0, so a curve of
// that kind needs its ends set separately.
TEST_P(EveryEase, StartsAtZeroAndEndsAtOneExactly) {
    EXPECT_EQ(EaseValue(ease(), 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease(), 1.0f), 1.0f);
    // Outside 0..1 the curve holds its ends.
    EXPECT_EQ(EaseValue(ease(), -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease(), 1.5f), 1.0f);
}

// Range leaves out its upper end, so the last index is kEaseCount - 1.
INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::Range(0, engine::kEaseCount),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(engine::EaseName(static_cast<Ease>(p.param)));
                         });

TEST(Ease, InOutCurvesPassThroughTheMiddle) {
    const Ease inOut[] = {Ease::InOutSine,  Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint, Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutElastic,
                          Ease::InOutBack,  Ease::InOutBounce};
    for (Ease e : inOut) {
        // The two halves meet here: In(1) / 2 from the left and 1/2 + Out(0) / 2 from the right
        // are both 0.5.
        EXPECT_NEAR(EaseValue(e, 0.5f), 0.5f, 1e-6f) << engine::EaseName(e);
    }
}

// The families written out separately for In and Out must mirror each other:
// Out(t) = 1 - In(1 - t).
TEST(Ease, OutCurvesMirrorTheirInCurves) {
    // The In curve comes first in each pair; the loop below depends on that order.
    const Ease pairs[][2] = {{Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
                             {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
                             {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
                             {Ease::InCirc, Ease::OutCirc},   {Ease::InElastic, Ease::OutElastic},
                             {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce}};
    for (const auto& pair : pairs) {
        // Ten samples from 0.05 to about 0.95. For the quadratic pair at 0.05, Out gives 0.0975
        // and 1 - 0.95 * 0.95 gives the same.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(EaseValue(pair[1], t), 1.0f - EaseValue(pair[0], 1.0f - t), 2e-5f)
                << engine::EaseName(pair[1]) << " at " << t;
        }
    }
}

TEST(Ease, OnlyBackAndElasticLeaveTheUnitRange) {
    // A sample where the dip is plain: 2.70158 * 0.008 - 1.70158 * 0.04 is about -0.046.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.1f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InElastic, 0.9f), 0.0f);
    // Listed by hand, so a new curve that stays within 0..1 has to be added here to be checked.
    const Ease bounded[] = {
        Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine, Ease::InQuad,
        Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,  Ease::InOutCubic,
        Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,
        Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
        Ease::OutCirc,    Ease::InOutCirc, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce};
    for (Ease e : bounded) {
        // Adding 0.01 repeatedly gathers rounding error, so the loop may not land on 1 exactly;
        // the exact ends are tested separately above.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            const float v = EaseValue(e, t);
            EXPECT_GE(v, 0.0f) << engine::EaseName(e) << " at " << t;
            EXPECT_LE(v, 1.0f + 1e-6f) << engine::EaseName(e) << " at " << t;
        }
    }
}

TEST(Ease, OutBounceTouchesOneBetweenEverHigherHops) {
    // Hops end at 1, 2 and 2.5 (in units of 1/2.75) and dip to 3/4, 15/16 and 63/64 between.
    const float touches[] = {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f};
    for (float t : touches) {
        // Sampled just before the touch, so that the hop ending there is the one measured. The
        // first hop rises with a slope of 5.5 at its end, so 1e-6 earlier costs only about 5.5e-6,
        // well within the tolerance.
        EXPECT_NEAR(EaseValue(Ease::OutBounce, t - 1e-6f), 1.0f, 1e-4f) << t;
    }
    // At the middle of a hop the squared term is zero, which leaves just the hop's offset.
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 1.5f / 2.75f), 0.75f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 2.25f / 2.75f), 0.9375f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 2.625f / 2.75f), 0.984375f, 1e-6f);
}

// ---------------------------------------------------------------- keyframe curves

using engine::KeyframeCurve;
using engine::KeyShape;

TEST(KeyframeCurve, LinearKeysInterpolateAndEndsHold) {
    const KeyframeCurve curve{
        {0, 0, KeyShape::Linear}, {0.5f, 2, KeyShape::Linear}, {1, 1, KeyShape::Linear}};
    // Halfway from 0 to 2 is 1, and halfway from 2 down to 1 is 1.5. Times before the first key or
    // after the last give that key's value.
    EXPECT_FLOAT_EQ(curve(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(curve(0.75f), 1.5f);
    EXPECT_FLOAT_EQ(curve(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve(2.0f), 1.0f);
}

TEST(KeyframeCurve, SmoothKeysPassThroughEveryKeyWithoutKinks) {
    // These keys name no shape, so the test also depends on the default being the smooth one.
    const KeyframeCurve curve{{0, 0}, {0.4f, 1}, {1, 0.5f}};
    EXPECT_FLOAT_EQ(curve(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve(0.4f), 1.0f);
    EXPECT_FLOAT_EQ(curve(1.0f), 0.5f);
    // The slope is continuous across the middle key: a small step either side changes alike.
    const float h = 1e-3f;
    // One-sided slopes over a small step. A kink would set them clearly apart, while the tolerance
    // allows for the bend of the curve within the step.
    const float left = (curve(0.4f) - curve(0.4f - h)) / h;
    const float right = (curve(0.4f + h) - curve(0.4f)) / h;
    EXPECT_NEAR(left, right, 0.05f);
}

TEST(KeyframeCurve, SmoothSegmentBetweenLevelKeysIsSymmetric) {
    // A half turn about (1.5, 0.5) maps these keys onto each other, so the middle must be 0.5 and
    // values equally far from it must add up to 1.
    const KeyframeCurve curve{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    EXPECT_NEAR(curve(1.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(curve(1.25f) + curve(1.75f), 1.0f, 1e-6f);
}

TEST(KeyframeCurve, KeysAddedOutOfOrderAreSorted) {
    KeyframeCurve curve;
    EXPECT_EQ(curve(0.5f), 0.0f) << "no keys reads as 0";
    // The later key goes in first, so the order checked below can come only from sorting.
    curve.AddKey({1, 10, KeyShape::Linear});
    curve.AddKey({0, 0, KeyShape::Linear});
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    // Three tenths of the way from 0 to 10, which needs the keys in time order.
    EXPECT_FLOAT_EQ(curve(0.3f), 3.0f);
}

} // namespace
