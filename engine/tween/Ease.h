#pragma once

namespace engine {

// Easing curves (Robert Penner's set). Each maps progress 0..1 to an eased 0..1; Back and Elastic
// overshoot outside that range on the way. OutQuad is the default of every tween.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Number of values of Ease, for tables that walk all of them.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased value of progress `t` (0..1; values outside are clamped). Exact at both ends:
// EaseValue(e, 0) == 0 and EaseValue(e, 1) == 1 for every curve.
float EaseValue(Ease ease, float t);

// "OutQuad" and so on, for logs and test names.
const char* EaseName(Ease ease);

} // namespace engine
