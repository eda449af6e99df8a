#include "game/presentation/CharacterAnimationGraph.h"

#include "engine/core/Log.h"
#include "engine/figure/FigureTestScene.h"

#include <gtest/gtest.h>

namespace {

using figuretest::PosedFigure;

// Every pose of the figure follows the prison's graph as it stands: no name is missing or of
// another type (FigurePose would log it and read the pose as off).
TEST(CharacterAnimationGraph, DrivesEveryPoseOfAFigure) {
    engine::LogCapture log;
    PosedFigure f({}, {}, prison::MakeCharacterAnimationGraph());
    f.animator.SetBool("Handcuffs", true);
    f.Run(1.0);
    EXPECT_GT(f.pose.weights().handcuffs, 0.9f);
    f.animator.SetBool("Handcuffs", false);
    f.animator.SetBool("Sleeping", true);
    f.Run(2.0);
    EXPECT_EQ(f.animator.currentClip(), "Sleep");
    EXPECT_GT(f.pose.weights().sleeping, 0.9f);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

// The gestures that gameplay waits for end with their handlers, once, when their clip ends.
TEST(CharacterAnimationGraph, GesturesEndWithTheirHandlers) {
    const struct {
        const char* trigger;
        const char* handler;
        double seconds;
    } cases[] = {{"Threaten", "OnThreatenEnd", 1.2}, {"Crying", "OnCryingEnd", 2.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger);
        PosedFigure f({}, {}, prison::MakeCharacterAnimationGraph());
        f.animator.SetTrigger(c.trigger);
        f.Run(c.seconds - 0.1);
        EXPECT_EQ(f.events.Count(c.handler), 0);
        f.Run(0.2);
        EXPECT_EQ(f.events.Count(c.handler), 1);
        f.Run(1.0);
        EXPECT_EQ(f.events.Count(c.handler), 1);
    }
}

} // namespace
