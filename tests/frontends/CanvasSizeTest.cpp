#include "frontends/common/CanvasSize.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasSize, FollowsThePixelRatioUpToTwoAnd1080Across) {
    struct Case {
        glm::vec2 css;
        float ratio;
        glm::ivec2 pixels;
        float scale;
    };
    const Case cases[] = {
        {{540, 960}, 1.0f, {540, 960}, 1.0f},       // a desktop window
        {{360, 640}, 2.0f, {720, 1280}, 2.0f},      // a phone at its ratio
        {{360, 780}, 3.0f, {720, 1560}, 2.0f},      // ratio capped at 2
        {{412, 915}, 2.625f, {824, 1830}, 2.0f},    // a fractional ratio, capped
        {{800, 1280}, 2.0f, {1080, 1728}, 1.35f},   // a tablet: 1080 across at most
        {{1920, 1080}, 1.0f, {1080, 608}, 0.5625f}, // landscape desktop, scaled down
        {{540, 960}, 0.0f, {540, 960}, 1.0f},       // no ratio reported
        {{540, 960}, -1.0f, {540, 960}, 1.0f},
    };
    for (const Case& c : cases) {
        const frontend::CanvasSize size = frontend::FitCanvas(c.css, c.ratio);
        EXPECT_EQ(size.pixels, c.pixels) << c.css.x << "x" << c.css.y << " at " << c.ratio;
        EXPECT_FLOAT_EQ(size.scale, c.scale) << c.css.x << "x" << c.css.y << " at " << c.ratio;
        EXPECT_LE(size.pixels.x, frontend::kMaxPixelsAcross);
    }
}

TEST(CanvasSize, NothingToDrawForACanvasNotLaidOut) {
    EXPECT_EQ(frontend::FitCanvas({0, 960}, 2.0f).pixels, glm::ivec2(0));
    EXPECT_EQ(frontend::FitCanvas({540, 0}, 2.0f).pixels, glm::ivec2(0));
}

} // namespace
