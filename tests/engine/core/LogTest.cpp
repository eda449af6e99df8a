/*
 * Checks that a LogCapture collects what the static Log functions write, in call order and with
 * levels. While captures are nested, the inner one takes the lines, and the outer one receives
 * them again once the inner scope ends.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, CaptureCollectsLinesInOrderWithLevels) {
    engine::LogCapture capture;
    engine::Log::Info("first");
    engine::Log::Warning("second");
    engine::Log::Error("third");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[1].text, "second");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "thi"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Info, "third"));
}

TEST(Log, NestedCaptureTakesLinesUntilItEnds) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::Log::Info("inner line");
        EXPECT_EQ(inner.Count("inner"), 1);
    }
    engine::Log::Info("outer line");
    EXPECT_FALSE(outer.Contains("inner line"));
    EXPECT_TRUE(outer.Contains("outer line"));
}

} // namespace
