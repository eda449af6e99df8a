/*
 * Checks that log lines can be captured for inspection and that the fail-if macro reports a
 * refused call. While a LogCapture lives it collects the lines written, and the innermost one
 * takes them all. The macro is tested through a small setter that must log once and keep the old
 * value.
 */
#include "engine/core/Log.h"

#include "engine/core/FailIf.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, CaptureCollectsLinesInOrderWithLevels) {
    engine::LogCapture capture;
    engine::Log::Info("first");
    engine::Log::Warning("second");
    engine::Log::Error("third");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[1].text, "second");
    // Contains matches part of the text, so "thi" finds "third", but the level must match as well.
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

// A setter in the style of the engine's: a bad value is refused with a line and a safe result.
bool SetSpeed(float& speed, float value) {
    // Negating the comparison also refuses NaN, which a plain value < 0 test would let through.
    WARDEN_FAIL_IF(!(value >= 0.0f), Warning, Nav, "speed must be zero or more; kept the previous one",
                   false);
    speed = value;
    return true;
}

TEST(Log, FailIfWritesOneTaggedLineNamingItsPlaceAndReturnsTheSafeValue) {
    engine::LogCapture capture;
    float speed = 1.0f;
    EXPECT_TRUE(SetSpeed(speed, 2.0f));
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(SetSpeed(speed, -1.0f));
    // Still the 2 set before, because the macro returns ahead of the assignment.
    EXPECT_EQ(speed, 2.0f);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const engine::LogLine& line = capture.Lines()[0];
    EXPECT_EQ(line.level, engine::LogLevel::Warning);
    EXPECT_EQ(line.text, "Nav: speed must be zero or more; kept the previous one");
    EXPECT_STREQ(line.file, "tests/engine/core/LogTest.cpp");
    EXPECT_GT(line.line, 0);
}

} // namespace
