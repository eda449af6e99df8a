#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace physics_test {

// Writes every trigger moment it receives as "enter:Other", "stay:Other" or "exit:Other", and
// "off:*" when it is switched off (it misses the moments of that time).
class Recorder : public engine::Component {
public:
    std::vector<std::string> log;

    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
    // Moments about `other` only, in order.
    std::vector<std::string> About(const std::string& other) const {
        std::vector<std::string> out;
        for (const auto& l : log) {
            const std::string name = l.substr(l.find(':') + 1);
            if (name == other || name == "*") {
                out.push_back(l.substr(0, l.find(':')));
            }
        }
        return out;
    }

protected:
    void OnTriggerEnter(engine::Collider& other) override {
        log.push_back("enter:" + other.gameObject().name());
    }
    void OnTriggerStay(engine::Collider& other) override {
        log.push_back("stay:" + other.gameObject().name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        log.push_back("exit:" + other.gameObject().name());
    }
    void OnDisabled() override { log.push_back("off:*"); }
};

// Every pair's moments must read enter, stay..., exit, enter, ...: never two enters in a row, never
// an exit or a stay without an enter. After "off" the receiver may have missed moments, so the
// next moment is taken as it comes.
inline ::testing::AssertionResult WellFormed(const std::vector<std::string>& moments) {
    enum { Out, In, Unknown } state = Out;
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const std::string& m = moments[i];
        if (m == "off") {
            state = Unknown;
            continue;
        }
        if (state != Unknown && (m == "enter" ? state == In : state == Out)) {
            return ::testing::AssertionFailure() << "moment " << i << " '" << m << "' out of order";
        }
        state = m == "exit" ? Out : In;
    }
    return ::testing::AssertionSuccess();
}

// "Name3": appended rather than concatenated, which sidesteps a false -Wrestrict in g++ 12 at -O3.
inline std::string Numbered(const char* prefix, int number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

// Names parameterised cases after their `name` field.
template <class Case> std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

class PhysicsFixture : public ::testing::Test {
protected:
    engine::Engine engine;

    engine::PhysicsWorld& world() { return engine.System<engine::PhysicsWorld>(); }
    engine::GameObject& Object(const std::string& name, const glm::vec3& position) {
        engine::GameObject& o = engine.activeScene().CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }
    // One frame of 0.02 s: exactly one physics step.
    void Tick(int frames = 1) { engine.StepFrames(frames, 0.02f); }

    engine::BoxCollider& Box(engine::GameObject& o, const glm::vec3& size, bool trigger = false) {
        auto& c = o.AddComponent<engine::BoxCollider>(glm::vec3(0.0f), size);
        c.isTrigger = trigger;
        return c;
    }
    engine::SphereCollider& Sphere(engine::GameObject& o, float radius, bool trigger = false) {
        auto& c = o.AddComponent<engine::SphereCollider>(glm::vec3(0.0f), radius);
        c.isTrigger = trigger;
        return c;
    }
    // An agent's body: a character capsule 2 m tall, radius 0.5, centred on the object.
    engine::CapsuleCollider& Body(engine::GameObject& o, float radius = 0.5f) {
        auto& c = o.AddComponent<engine::CapsuleCollider>(glm::vec3(0.0f), radius, 2.0f);
        c.isCharacter = true;
        return c;
    }
};

} // namespace physics_test
