#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tween_test {

// Fixed step of every tween test: 50 frames make one second.
inline constexpr float kFrame = 0.02f;

// Values animated by the generic tweens, owned by a component so that they can die.
class Values : public engine::Component {
public:
    float number = 0;
    glm::vec2 pair{0};
    glm::vec3 triple{0};
    glm::vec4 quad{0};
    glm::quat turn{1, 0, 0, 0};
};

class TweenTest : public ::testing::Test {
protected:
    engine::GameObject& Spawn(const std::string& name = "object", const glm::vec3& position = glm::vec3(0)) {
        engine::GameObject& o = engine.activeScene().CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }
    void Frames(int count) { engine.StepFrames(count, kFrame); }
    engine::TweenManager& manager() { return engine.System<engine::TweenManager>(); }

    // A float tween on `values.number` from its current value to `end`, linear, killed with it.
    engine::Tween Number(Values& values, float end, float seconds) {
        Values* v = &values;
        return engine::tweens::To<float>(
                   values, [v] { return v->number; }, [v](float x) { v->number = x; }, end, seconds)
            .SetEase(engine::Ease::Linear);
    }

    engine::Engine engine;
};

// Same rotation (either sign of the quaternion), to float precision.
inline ::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b,
                                               float tolerance = 1e-6f) {
    const float d = std::abs(glm::dot(a, b));
    if (d >= 1.0f - tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ: |dot| = " << d;
}

inline ::testing::AssertionResult Near(const glm::vec4& a, const glm::vec4& b, float tolerance = 1e-5f) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(a[i] - b[i]) > tolerance) {
            return ::testing::AssertionFailure() << "component " << i << ": " << a[i] << " vs " << b[i];
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace tween_test
