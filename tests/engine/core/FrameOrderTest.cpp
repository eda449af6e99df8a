#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The frame runs the engine's systems in a fixed order, and components in their execution order.

namespace {

std::vector<std::string> g_calls;

enum Hooks { kInput = 1, kAnimate = 2, kLate = 4, kEnd = 8, kAll = 15 };

// Stands in for the engine system of kind K, recording the hooks that system has.
template <engine::SystemKind K> class Recorder : public engine::EngineSystem {
public:
    Recorder(const char* name, int hooks) : _name(name), _hooks(hooks) {}
    engine::SystemKind kind() const override { return K; }
    void ReadInput(const engine::Time&) override { Record(kInput, "input:"); }
    void Animate(const engine::Time&) override { Record(kAnimate, "animate:"); }
    void LateAnimate(const engine::Time&) override { Record(kLate, "late:"); }
    void EndFrame(const engine::Time&) override { Record(kEnd, "end:"); }

private:
    void Record(int hook, const char* prefix) {
        if ((_hooks & hook) != 0) {
            g_calls.push_back(prefix + _name);
        }
    }
    std::string _name;
    int _hooks;
};
struct GameSystem : Recorder<engine::SystemKind::Other> {
    GameSystem() : Recorder("game", kAll) {}
};
struct Tweens : Recorder<engine::SystemKind::Tweens> {
    Tweens() : Recorder("tweens", kAnimate | kLate) {}
};
struct Animator : Recorder<engine::SystemKind::Animator> {
    Animator() : Recorder("animator", kAnimate) {}
};
struct Particles : Recorder<engine::SystemKind::RenderWorld> {
    Particles() : Recorder("particles", kLate) {}
};
struct Audio : Recorder<engine::SystemKind::Audio> {
    Audio() : Recorder("audio", kInput | kEnd) {}
};
struct Input : Recorder<engine::SystemKind::UiInput> {
    Input() : Recorder("input", kInput) {}
};

TEST(FrameOrder, EngineSystemsRunInTheFixedOrderWhateverOrderTheyWereMadeIn) {
    const std::vector<std::string> expected = {
        "input:audio",    "input:input",      "input:game",   //
        "animate:tweens", "animate:animator", "animate:game", //
        "late:particles", "late:tweens",      "late:game",    //
        "end:audio",      "end:game",
    };
    // Made in the order of first use, which a scene decides: the frame must not care.
    auto madeForwards = [](engine::Engine& e) {
        e.System<GameSystem>();
        e.System<Tweens>();
        e.System<Animator>();
        e.System<Particles>();
        e.System<Audio>();
        e.System<Input>();
    };
    auto madeBackwards = [](engine::Engine& e) {
        e.System<Input>();
        e.System<Audio>();
        e.System<Particles>();
        e.System<Animator>();
        e.System<Tweens>();
        e.System<GameSystem>();
    };
    for (auto make : {+madeForwards, +madeBackwards}) {
        engine::Engine engine;
        make(engine);
        g_calls.clear();
        engine.Step(0.02f);
        EXPECT_EQ(g_calls, expected);
    }
}

// Records each moment it is called in, under its own name.
class Mover : public engine::Component {
public:
    std::string name;
    engine::Engine* enableLater = nullptr;

protected:
    void OnBeforeFirstFrame() override { g_calls.push_back("start:" + name); }
    void OnFrame() override { g_calls.push_back("frame:" + name); }
    void OnLateFrame() override { g_calls.push_back("late:" + name); }
};

TEST(FrameOrder, ComponentsRunByExecutionOrderThenEnableOrder) {
    engine::Engine engine;
    struct Entry {
        const char* name;
        int order;
    };
    // The level registry moves the camera brain first; world-anchored widgets place themselves last.
    const Entry entries[] = {{"prisoner", 0}, {"widget", 100}, {"registry", -100}, {"guard", 0}};
    for (const Entry& e : entries) {
        engine::GameObject& o = engine.activeScene().CreateObject(e.name);
        Mover& m = o.AddComponent<Mover>();
        m.name = e.name;
        m.SetExecutionOrder(e.order);
        // AddComponent enables at once; the order is set in the builder before the enable.
        m.SetEnabled(false);
        m.SetEnabled(true);
    }
    g_calls.clear();
    engine.Step(0.02f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"start:registry", "start:prisoner", "start:guard", "start:widget",
                                        "frame:registry", "frame:prisoner", "frame:guard", "frame:widget",
                                        "late:registry", "late:prisoner", "late:guard", "late:widget"}));
}

// Enables a newcomer of a low order from inside its own frame moment.
class Spawner : public engine::Component {
protected:
    void OnFrame() override {
        g_calls.push_back("frame:spawner");
        if (!_done) {
            _done = true;
            engine::GameObject& o = gameObject().scene().CreateObject("early");
            Mover& m = o.AddComponent<Mover>();
            m.name = "early";
            m.SetExecutionOrder(-5);
            m.SetEnabled(false);
            m.SetEnabled(true);
        }
    }

private:
    bool _done = false;
};

TEST(FrameOrder, AComponentEnabledDuringTheWalkTakesItsPlaceFromTheNextFrame) {
    engine::Engine engine;
    engine::GameObject& a = engine.activeScene().CreateObject("a");
    a.AddComponent<Mover>().name = "a";
    a.AddComponent<Spawner>();
    engine::GameObject& b = engine.activeScene().CreateObject("b");
    b.AddComponent<Mover>().name = "b";
    engine.Step(0.02f);
    g_calls.clear();
    engine.Step(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start:early", "frame:early", "frame:a", "frame:spawner",
                                                 "frame:b", "late:early", "late:a", "late:b"}));
    // Switching one off and on again keeps the others' order and puts it back in its place.
    b.GetComponent<Mover>()->SetEnabled(false);
    b.GetComponent<Mover>()->SetEnabled(true);
    g_calls.clear();
    engine.Step(0.02f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"frame:early", "frame:a", "frame:spawner", "frame:b",
                                                 "late:early", "late:a", "late:b"}));
}

} // namespace
