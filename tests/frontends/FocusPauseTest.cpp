/*
 * Tests how losing and regaining the window pauses an engine, using made-up SDL window events and
 * direct setter calls, with no window opened. A FocusPause works on the fixture's engine, whose
 * time scale and audio state show the result. Pausing sets the scale to 0 and remembers the old
 * one, and resuming puts it back unless the game changed things meanwhile.
 */
#include "frontends/desktop/FocusPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

struct FocusPauseFixture : ::testing::Test {
    // The engine must stay the first member: the audio reference and the pause below are
    // initialised from it, in declaration order.
    engine::Engine engine;
    engine::AudioSystem& audio = engine.System<engine::AudioSystem>();
    frontend::FocusPause pause{engine};

    void Frames(int n) { engine.StepFrames(n, 1.0f / 60.0f); }
};

TEST_F(FocusPauseFixture, FocusLossStopsGameTimeAndAudioUntilItReturns) {
    engine.time().timeScale = 0.5f;
    // Six frames of 1/60 s are 0.1 s of real time, and half of that, 0.05 s, at scale 0.5.
    Frames(6);
    const double before = engine.time().time;
    EXPECT_NEAR(before, 0.05, 1e-6);

    EXPECT_TRUE(pause.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(pause.isPaused());
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(audio.isPaused());
    // Thirty more frames bring real time to about 0.6 s, while game time must not move at all,
    // hence the exact comparison.
    Frames(30);
    EXPECT_EQ(engine.time().time, before) << "game time stands still";
    EXPECT_GT(engine.time().unscaledTime, 0.5) << "real time goes on";

    EXPECT_TRUE(pause.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
    EXPECT_FALSE(pause.isPaused());
    EXPECT_EQ(engine.time().timeScale, 0.5f) << "the previous scale, not 1";
    EXPECT_FALSE(audio.isPaused());
    Frames(6);
    EXPECT_NEAR(engine.time().time, before + 0.05, 1e-6);
}

TEST_F(FocusPauseFixture, MinimisedAndUnfocusedResumeOnlyWhenBothAreOver) {
    struct Step {
        SDL_WindowEventID event;
        bool paused;
    };
    // The steps build on each other, as one pause object takes them all in turn. Hiding the window
    // pauses it and showing it resumes, just as minimising and restoring do.
    const Step steps[] = {
        {SDL_WINDOWEVENT_MINIMIZED, true},     {SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT_RESTORED, true}, // still without focus
        {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_HIDDEN, true},
        {SDL_WINDOWEVENT_SHOWN, false},
    };
    for (const Step& s : steps) {
        pause.HandleEvent(WindowEvent(s.event));
        EXPECT_EQ(pause.isPaused(), s.paused) << "after window event " << s.event;
        EXPECT_EQ(audio.isPaused(), s.paused) << "after window event " << s.event;
        EXPECT_EQ(engine.time().timeScale, s.paused ? 0.0f : 1.0f) << "after window event " << s.event;
    }
    // Events about other things pass by.
    EXPECT_FALSE(pause.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MOVED)));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(pause.HandleEvent(key));
}

TEST_F(FocusPauseFixture, WhatTheGameSetItselfIsKept) {
    // Audio the game had paused stays paused when the window comes back.
    audio.SetPaused(true);
    pause.SetFocused(false);
    pause.SetFocused(true);
    EXPECT_TRUE(audio.isPaused());
    audio.SetPaused(false);

    // A time scale the game set while the window was away wins over the remembered one.
    pause.SetFocused(false);
    engine.time().timeScale = 2.0f;
    pause.SetFocused(true);
    EXPECT_EQ(engine.time().timeScale, 2.0f);

    // Repeated losses do not overwrite the remembered scale with the paused 0.
    pause.SetFocused(false);
    // The window is now away for two reasons. Ending the minimised state alone does not resume, so
    // only the last SetFocused(true) does, and it must bring back 2.
    pause.SetMinimised(true);
    pause.SetFocused(false);
    pause.SetMinimised(false);
    pause.SetFocused(true);
    EXPECT_EQ(engine.time().timeScale, 2.0f);
}

} // namespace
