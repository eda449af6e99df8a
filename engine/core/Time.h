#pragma once

namespace engine {

// Frame timing, read by everything that moves. Game time is scaled; real time is not.
struct Time {
    double time = 0;         // scaled seconds since start
    double unscaledTime = 0; // real seconds since start
    float deltaTime = 0;     // scaled seconds of this frame (the fixed step inside physics ticks)
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    // A frame's real delta never exceeds this, so a stall does not fling the game forward.
    float maximumDeltaTime = 1.0f / 3.0f;
    long long frameCount = 0;
    // Frames per second the front end paces to; -1 means as fast as possible.
    int targetFrameRate = -1;
    bool inPhysicsTick = false;
};

} // namespace engine
