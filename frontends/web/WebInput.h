#pragma once

#include "frontends/common/JoystickFeed.h"

#include <glm/glm.hpp>
#include <map>

namespace engine {
class Engine;
}

namespace frontend {

class BackgroundPause;

// The page's input, from emscripten's html5 callbacks: touches and the left mouse button on the
// canvas become UiInputSystem pointers (mouse 0, touches the lowest free id from 1; drawing
// pixels, origin bottom-left), W A S D by key position and the arrows become the joystick's
// external input, and the page being hidden pauses the game. The scene's on-screen joystick
// takes the first touch on the lower part of the screen.
class WebInput {
public:
    WebInput(engine::Engine& engine, BackgroundPause& pause);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Canvas CSS size and drawing pixels per CSS pixel.
    void SetCanvas(glm::vec2 cssSize, float scale);
    // Pushes the keys' direction to the joystick; once per frame before Engine::Step.
    void UpdateJoystick();

    // Called from the html5 callbacks.
    void Touch(int eventType, long identifier, glm::vec2 css);
    void Mouse(int eventType, int button, glm::vec2 css);
    void Key(const char* code, bool down);
    void Visibility(bool hidden);
    // The page lost the focus: releases would never arrive.
    void ReleaseAll();

private:
    glm::vec2 ToScreen(glm::vec2 css) const;

    engine::Engine& _engine;
    BackgroundPause& _pause;
    JoystickFeed _feed;
    glm::vec2 _css{540, 960};
    float _scale = 1.0f;
    bool _mouseDown = false;
    std::map<long, int> _touches; // browser touch identifier -> pointer id
    bool _held[4] = {};           // up, down, left, right
};

} // namespace frontend
