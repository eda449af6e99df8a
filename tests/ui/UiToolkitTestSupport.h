#pragma once

// Scenes and recorders shared by the interface toolkit tests.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"
#include "ui/animations/UIAnimation.h"

#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace uikit_test {

// An engine with one canvas at the reference resolution (1 canvas unit = 1 pixel).
struct UiScene {
    engine::Engine engine;
    engine::Canvas& canvas = engine::CreateCanvas(engine.activeScene(), "Canvas");
    engine::UiInputSystem& input = engine.System<engine::UiInputSystem>();

    static constexpr float kFrame = 1.0f / 60.0f;

    engine::GameObject& root() { return canvas.gameObject(); }
    void Frame(float seconds = kFrame) { engine.Step(seconds); }
    // Frames of `step` real seconds until `seconds` have passed.
    void Seconds(double seconds, float step = 0.01f) { engine.StepSeconds(seconds, step); }

    // A 100 x 100 element anchored and pivoted at the bottom-left, so its screen rectangle reads
    // straight from `position`; with a raycast-target image so it catches the pointer.
    engine::RectTransform& Element(const std::string& name, glm::vec2 position = {0, 0},
                                   engine::GameObject* parent = nullptr, bool withImage = true) {
        engine::RectTransform& rect = engine::CreateUiObject(parent != nullptr ? *parent : root(), name);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta({100, 100});
        if (withImage) {
            rect.gameObject().AddComponent<engine::Image>();
        }
        return rect;
    }

    // A press and release at one point, processed by the next frame.
    void Tap(glm::vec2 at, int pointer = 1) {
        input.PushPointerDown(pointer, at);
        input.PushPointerUp(pointer, at);
        Frame();
    }

    // Adds a component whose settings `setup` fills in before its creation step runs, the way a
    // scene builder does.
    template <class T, class Setup> T& AddConfigured(engine::GameObject& object, Setup&& setup) {
        engine.BeginCreationBatch(object.scene());
        T& component = object.AddComponent<T>();
        setup(component);
        engine.EndCreationBatch(object.scene());
        return component;
    }
};

// An animation that writes every call it receives to a shared journal as "<name>.<Call>".
class RecordingAnimation : public Driftwood::UI::UITweenAnimation {
public:
    RecordingAnimation(std::vector<std::string>* journal, std::string name)
        : _journal(journal), _name(std::move(name)) {}

    void Play() override { Write("Play"); }
    void TogglePause() override { Write("TogglePause"); }
    void Stop() override { Write("Stop"); }
    void Complete() override { Write("Complete"); }

protected:
    engine::TweenRef PlayTween() override { return {}; }

private:
    void Write(const char* call) { _journal->push_back(_name + "." + call); }

    std::vector<std::string>* _journal;
    std::string _name;
};

} // namespace uikit_test
