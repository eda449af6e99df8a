/*
 * Draws user interface elements offscreen and checks which pixels they cover. UiFixture sets up
 * one canvas on which a unit equals a pixel, so expected areas can be worked out from the element
 * sizes and compared exactly. Tests add images or text, call Render and then probe single pixels,
 * count a colour or use CountInk to see whether anything lies outside a rectangle. Positions count
 * from the bottom-left throughout. Changes made to an element between two Render calls show in the
 * second frame.
 */
#include "RenderTestScene.h"
#include "engine/render/UiShapeProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputSystem.h"

#include <gtest/gtest.h>

namespace {

using rendertest::Colour;
using rendertest::CountNear;
using rendertest::PixelIs;

const glm::u8vec4 kBlack{0, 0, 0, 255};
const glm::u8vec4 kRed{255, 0, 0, 255};
const glm::u8vec4 kBlue{0, 0, 255, 255};

// An engine with one canvas whose units are framebuffer pixels, over a black frame.
struct UiFixture {
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 80;
    engine::Engine engine;
    // Declared after `engine` because its initialiser uses the engine's active scene; members are
    // initialised in order of declaration.
    engine::Canvas& canvas = engine::CreateCanvas(engine.activeScene(), "Canvas");

    // A reference resolution equal to the screen size gives a scale of 1. Passing false keeps the
    // canvas's own default reference, for tests of the scaling itself. A size given here must also
    // be given to Render.
    explicit UiFixture(int width = kWidth, int height = kHeight, bool onePixelUnits = true) {
        if (onePixelUnits) {
            canvas.SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
        }
        engine.System<engine::UiInputSystem>().SetScreenSize(
            {static_cast<float>(width), static_cast<float>(height)});
        engine.System<engine::RenderSettings>().clearColour = {0, 0, 0, 1};
    }
    engine::GameObject& root() { return canvas.gameObject(); }
    // A fixed-size element with its bottom-left corner at `position` (pixels from the bottom-left).
    engine::RectTransform& Box(engine::GameObject& parent, glm::vec2 position, glm::vec2 size) {
        engine::RectTransform& rect = engine::CreateUiObject(parent, "Box");
        // With both anchors and the pivot at (0, 0), the anchored position is the bottom-left
        // corner itself and the size delta is the full size.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
    engine::Image& AddImage(glm::vec2 position, glm::vec2 size, glm::vec4 colour = {1, 0, 0, 1}) {
        return AddImage(root(), position, size, colour);
    }
    engine::Image& AddImage(engine::GameObject& parent, glm::vec2 position, glm::vec2 size,
                            glm::vec4 colour = {1, 0, 0, 1}) {
        auto& image = Box(parent, position, size).gameObject().AddComponent<engine::Image>();
        image.SetColor(colour);
        return image;
    }
    engine::Text& AddText(glm::vec2 position, glm::vec2 size, const std::string& text, float fontSize = 20) {
        auto& label = Box(root(), position, size).gameObject().AddComponent<engine::Text>();
        label.SetText(text);
        label.SetFontSize(fontSize);
        return label;
    }
    // The engine steps first so that changes made since the last frame are taken up before
    // drawing.
    engine::RgbaImage Render(engine::Renderer& renderer, int width = kWidth, int height = kHeight) {
        engine.Step(1.0f / 60.0f);
        renderer.RenderFrame(engine, width, height);
        return renderer.ReadPixels();
    }
};

// Non-black pixels inside and outside a rectangle (pixels, from the bottom-left).
struct InkCount {
    int inside = 0;
    int outside = 0;
};
InkCount CountInk(const engine::RgbaImage& image, glm::ivec2 min, glm::ivec2 max) {
    InkCount ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.AtScreen(x, y);
            // The sum is made in int, so it cannot overflow a byte. Anything above 0 counts, which
            // includes the faintest edge pixel; alpha is ignored.
            if (p.x + p.y + p.z > 0) {
                // The rectangle is half open: `min` belongs to it, `max` does not, so {10, 20} to
                // {110, 60} is 100 x 40 pixels.
                const bool in = x >= min.x && y >= min.y && x < max.x && y < max.y;
                (in ? ink.inside : ink.outside) += 1;
            }
        }
    }
    return ink;
}

TEST(UiRenderer, AnImageCoversExactlyItsRectangle) {
    WARDEN_REQUIRE_RENDERER(renderer);
    UiFixture ui;
    ui.AddImage({10, 20}, {30, 15});
    const engine::RgbaImage image = ui.Render(*renderer);
    // The exact count shows that edges on whole pixels are sharp. The image covers columns 10 to
    // 39 and rows 20 to 34, and the probes below sit just inside and just outside those limits.
    EXPECT_EQ(CountNear(image, kRed), 30 * 15);
    EXPECT_TRUE(PixelIs(image, {10, 20}, kRed));
    EXPECT_TRUE(PixelIs(image, {39, 34}, kRed));
    EXPECT_TRUE(PixelIs(image, {9, 20}, kBlack));
    EXPECT_TRUE(PixelIs(image, {40, 34}, kBlack));
    EXPECT_TRUE(PixelIs(image, {39, 35}, kBlack));
    EXPECT_EQ(renderer->stats().uiQuads, 1u);
}

TEST(UiRenderer, TheInterfaceDrawsOverTheScene) {
    WARDEN_REQUIRE_RENDERER(renderer);
    rendertest::SceneFixture scene;
    scene.AddCube("Cube", Colour(1, 0, 0), {0, 0.5f, 0}, 3.0f);
    engine::Canvas& canvas = engine::CreateCanvas(scene.engine.activeScene(), "Canvas");
    canvas.SetReferenceResolution({96, 64});
    scene.engine.System<engine::UiInputSystem>().SetScreenSize({96, 64});
    engine::RectTransform& rect = engine::CreateUiObject(canvas.gameObject(), "Badge");
    rect.SetSizeDelta({10, 10}); // centred
    rect.gameObject().AddComponent<engine::Image>().SetColor(Colour(0, 0, 1));
    const engine::RgbaImage image = scene.Render(*renderer);
    EXPECT_TRUE(PixelIs(image, {48, 32}, kBlue));
    // 10 x 10 pixels. The cube behind would cover some of them if the interface were tested
    // against the scene's depth.
    EXPECT_EQ(CountNear(image, kBlue), 100);
    EXPECT_GT(rendertest::CountPixels(image, rendertest::Reddish), 300) << "the cube around the badge";
}

TEST(UiRenderer, CornerRadiusRoundsTheCorners) {
    WARDEN_REQUIRE_RENDERER(renderer);
    for (float radius : {0.0f, 12.0f}) {
        UiFixture ui;
        engine::Image& box = ui.AddImage({20, 20}, {40, 40});
        box.material().SetFloat(engine::ui_shape::kCornerRadius, radius);
        const engine::RgbaImage image = ui.Render(*renderer);
        const bool rounded = radius > 0;
        for (glm::ivec2 corner :
             {glm::ivec2(20, 20), glm::ivec2(59, 20), glm::ivec2(20, 59), glm::ivec2(59, 59)}) {
            // With radius 12 the arc's centre is 12 pixels in from both sides. The corner pixel's
            // centre is then 11.5 * 1.41 = 16.3 away from it, over 4 pixels outside the arc, so it
            // is pure black and not a blended edge.
            EXPECT_EQ(PixelIs(image, corner, kBlack).operator bool(), rounded) << "radius " << radius;
        }
        for (glm::ivec2 edge :
             {glm::ivec2(40, 20), glm::ivec2(20, 40), glm::ivec2(59, 40), glm::ivec2(40, 59)}) {
            // The middle of each side is outside the reach of the rounding and must stay red for
            // both radii.
            EXPECT_TRUE(PixelIs(image, edge, kRed)) << "radius " << radius;
        }
    }
}

// A ring: a circle with only its border drawn, filled radially.
struct Ring {
    static constexpr glm::ivec2 kCentre{60, 40};
    static constexpr float kRadius = 30;
    // The image belongs to the fixture's engine, so a Ring must not outlive the UiFixture it was
    // made from.
    engine::Image& image;
    explicit Ring(UiFixture& ui) : image(ui.AddImage(glm::vec2(kCentre) - kRadius, glm::vec2(2 * kRadius))) {
        // The box is 60 x 60, so a corner radius of 30 turns it into a circle. A border of 8
        // leaves an inner radius of 22.
        image.material().SetFloat(engine::ui_shape::kCornerRadius, kRadius);
        image.material().SetFloat(engine::ui_shape::kBorderWidth, 8);
        image.SetType(engine::ImageType::Filled);
        image.SetFillMethod(engine::FillMethod::Radial360);
        image.SetFillOrigin(engine::FillOrigin::Bottom);
    }
};

// Covered area in pixels: red over black, edge pixels count by their coverage.
double LitArea(const engine::RgbaImage& image) {
    double area = 0;
    // Steps over four bytes per pixel and reads the red one. A half covered edge pixel of 128 adds
    // about 0.5, so the sum comes close to the true area although the outline is smoothed.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        area += image.pixels[i] / 255.0;
    }
    return area;
}

TEST(UiRenderer, RadialFillOfAQuarterCoversAQuarterOfTheRing) {
    WARDEN_REQUIRE_RENDERER(renderer);
    UiFixture ui;
    Ring ring(ui);
    const engine::RgbaImage full = ui.Render(*renderer);
    const double fullArea = LitArea(full);
    // The ring's area: pi * (30^2 - 22^2) = 1307 pixels.
    EXPECT_NEAR(fullArea, 1307, 15);
    EXPECT_TRUE(PixelIs(full, Ring::kCentre, kBlack)) << "the middle of a ring is empty";

    ring.image.SetFillAmount(0.25f);
    const engine::RgbaImage quarter = ui.Render(*renderer);
    // A ratio rather than an absolute area, so small errors in the ring's outline cancel out. The
    // tolerance of 0.01 is about 13 pixels.
    EXPECT_NEAR(LitArea(quarter) / fullArea, 0.25, 0.01);
    // Clockwise from the bottom, a quarter turn ends on the left: only the lower-left quadrant.
    const InkCount lowerLeft = CountInk(quarter, {0, 0}, Ring::kCentre + 1);
    EXPECT_GT(lowerLeft.inside, 0);
    EXPECT_EQ(lowerLeft.outside, 0);

    // The fill amount stays at 0.25; only the direction changes, so the quarter is mirrored to the
    // lower right.
    ring.image.SetFillClockwise(false);
    const engine::RgbaImage anticlockwise = ui.Render(*renderer);
    const InkCount lowerRight =
        CountInk(anticlockwise, {Ring::kCentre.x, 0}, {UiFixture::kWidth, Ring::kCentre.y + 1});
    EXPECT_GT(lowerRight.inside, 0);
    EXPECT_EQ(lowerRight.outside, 0);

    ring.image.SetFillAmount(0.0f);
    // Exactly zero: an empty fill may not leave even a smoothed sliver at the origin.
    EXPECT_EQ(LitArea(ui.Render(*renderer)), 0.0);
}

TEST(UiRenderer, HorizontalFillCoversItsShareFromTheOrigin) {
    WARDEN_REQUIRE_RENDERER(renderer);
    struct Case {
        engine::FillOrigin origin;
        float amount;
        int litFrom; // columns [litFrom, litTo) of the 40-pixel bar at x = 10
        int litTo;
    };
    const Case cases[] = {
        {engine::FillOrigin::Left, 0.5f, 10, 30},
        {engine::FillOrigin::Right, 0.5f, 30, 50},
        {engine::FillOrigin::Left, 0.25f, 10, 20},
        {engine::FillOrigin::Left, 1.0f, 10, 50},
    };
    for (const Case& c : cases) {
        UiFixture ui;
        engine::Image& bar = ui.AddImage({10, 10}, {40, 10});
        bar.SetType(engine::ImageType::Filled);
        bar.SetFillMethod(engine::FillMethod::Horizontal);
        bar.SetFillOrigin(c.origin);
        bar.SetFillAmount(c.amount);
        const engine::RgbaImage image = ui.Render(*renderer);
        // Walks along row 15, inside the bar's rows 10 to 19, from two columns before the bar to
        // two after it. For half a bar from the right, 30 to 49 are lit and all others black.
        for (int x = 8; x < 52; ++x) {
            const bool lit = x >= c.litFrom && x < c.litTo;
            EXPECT_EQ(PixelIs(image, {x, 15}, kRed).operator bool(), lit)
                << "column " << x << ", amount " << c.amount;
        }
    }
}

TEST(UiRenderer, CanvasGroupAlphaFadesEverythingBelowIt) {
    WARDEN_REQUIRE_RENDERER(renderer);
    struct Case {
        float alpha;
        bool groupEnabled;
        int red; // drawn over black
    };
    // Half of 255 is 127.5, so 128 is expected with a tolerance of 2. A disabled group must act as
    // if it were absent and leave the image at full strength, whatever its alpha says.
    const Case cases[] = {{1.0f, true, 255}, {0.5f, true, 128}, {0.0f, true, 0}, {0.5f, false, 255}};
    for (const Case& c : cases) {
        UiFixture ui;
        engine::RectTransform& panel = ui.Box(ui.root(), {0, 0}, {120, 80});
        auto& group = panel.gameObject().AddComponent<engine::CanvasGroup>();
        group.SetAlpha(c.alpha);
        group.SetEnabled(c.groupEnabled);
        ui.AddImage(panel.gameObject(), {10, 10}, {20, 20});
        const engine::RgbaImage image = ui.Render(*renderer);
        EXPECT_NEAR(image.AtScreen(20, 20).x, c.red, 2)
            << "alpha " << c.alpha << ", enabled " << c.groupEnabled;
    }
}

TEST(UiRenderer, HiddenElementsAndTheirChildrenAreNotDrawn) {
    WARDEN_REQUIRE_RENDERER(renderer);
    UiFixture ui;
    engine::Image& parent = ui.AddImage({10, 10}, {40, 40}, Colour(0, 0, 1));
    engine::Image& child = ui.AddImage(parent.gameObject(), {5, 5}, {10, 10});
    engine::Image& other = ui.AddImage({70, 10}, {20, 20});
    // The child covers 10 x 10 pixels and the separate image 20 x 20. The parent is blue, so it
    // does not add to the red count.
    EXPECT_EQ(CountNear(ui.Render(*renderer), kRed), 100 + 400);

    other.SetEnabled(false);
    EXPECT_EQ(CountNear(ui.Render(*renderer), kRed), 100) << "a switched-off image";
    // The child itself stays enabled, so when it vanishes the inactive parent is the sole cause.
    child.SetEnabled(true);
    parent.gameObject().SetActive(false);
    const engine::RgbaImage image = ui.Render(*renderer);
    EXPECT_EQ(CountNear(image, kRed), 0) << "an inactive parent hides its children";
    EXPECT_EQ(CountNear(image, kBlue), 0);
}

TEST(UiRenderer, AShadowDrawsTheGraphicOffsetBeneathIt) {
    WARDEN_REQUIRE_RENDERER(renderer);
    UiFixture ui;
    engine::Image& image = ui.AddImage({20, 20}, {20, 20});
    auto& shadow = image.gameObject().AddComponent<engine::Shadow>();
    // Moves the copy 4 right and 4 down: the graphic covers 20 to 39 both ways, the shadow columns
    // 24 to 43 and rows 16 to 35.
    shadow.SetDistance({4, -4});
    shadow.SetColor(Colour(0, 0, 1, 1));
    const engine::RgbaImage frame = ui.Render(*renderer);
    EXPECT_TRUE(PixelIs(frame, {30, 30}, kRed)) << "the graphic is on top";
    EXPECT_TRUE(PixelIs(frame, {42, 17}, kBlue)) << "the shadow shows below and to the right";
    EXPECT_TRUE(PixelIs(frame, {21, 17}, kBlack));
    // The shadow's full area less the part under the graphic, which overlaps it by 16 x 16: 400 -
    // 256 = 144 pixels.
    EXPECT_EQ(CountNear(frame, kBlue), 20 * 20 - 16 * 16);
}

TEST(UiRenderer, ARotatedElementCoversItsTurnedRectangle) {
    WARDEN_REQUIRE_RENDERER(renderer);
    UiFixture ui;
    engine::RectTransform& bar = engine::CreateUiObject(ui.root(), "Bar");
    bar.SetSizeDelta({40, 10}); // centred on the 120 x 80 canvas
    bar.SetRotation(90);
    bar.gameObject().AddComponent<engine::Image>().SetColor(Colour(1, 0, 0));
    const engine::RgbaImage image = ui.Render(*renderer);
    // Turned by 90 degrees, the bar covers columns 55 to 64 and rows 20 to 59. It still falls on
    // whole pixels, so the count is exact. The probes 18 from the centre lie within the long half
    // of 20 and beyond the short half of 5.
    EXPECT_EQ(CountNear(image, kRed), 10 * 40);
    EXPECT_TRUE(PixelIs(image, {60, 40 + 18}, kRed)) << "now tall";
    EXPECT_TRUE(PixelIs(image, {60 + 18, 40}, kBlack)) << "no longer wide";
}

TEST(UiRenderer, HigherSortOrderCanvasesDrawOnTop) {
    WARDEN_REQUIRE_RENDERER(renderer);
    // The second canvas is created last in both rounds. With order -1 it must still end up behind,
    // so the sort order decides and not the order of creation.
    for (int frontOrder : {1, -1}) {
        UiFixture ui;
        ui.canvas.SetSortOrder(0);
        ui.AddImage({0, 0}, {120, 80}, Colour(1, 0, 0));
        engine::Canvas& second = engine::CreateCanvas(ui.engine.activeScene(), "Second");
        second.SetReferenceResolution({120, 80});
        second.SetSortOrder(frontOrder);
        ui.AddImage(second.gameObject(), {0, 0}, {120, 80}, Colour(0, 0, 1));
        const engine::RgbaImage image = ui.Render(*renderer);
        EXPECT_TRUE(PixelIs(image, {60, 40}, frontOrder > 0 ? kBlue : kRed))
            << "second canvas order " << frontOrder;
    }
}

TEST(UiRenderer, TheReferenceCanvasScalesInPortraitAndLandscape) {
    WARDEN_REQUIRE_RENDERER(renderer);
    // 1080 x 1920 reference, matched half way: both frames have a scale factor of 0.1.
    for (glm::ivec2 size : {glm::ivec2(108, 192), glm::ivec2(192, 108)}) {
        // Portrait: 108 / 1080 and 192 / 1920 are both 0.1. Landscape: 192 / 1080 = 0.178 and 108
        // / 1920 = 0.056, whose geometric mean is 0.1; a plain average would give 0.117 and fail
        // the counts below.
        UiFixture ui(size.x, size.y, false);
        // 200 units square pinned to the top-right corner, and a 100-unit bar along the bottom.
        engine::RectTransform& corner = engine::CreateUiObject(ui.root(), "Corner");
        // Anchors and pivot all at (1, 1) hold the square's top-right corner to that of the
        // canvas, whatever the frame's shape.
        corner.SetAnchors({1, 1}, {1, 1});
        corner.SetPivot({1, 1});
        corner.SetSizeDelta({200, 200});
        corner.gameObject().AddComponent<engine::Image>().SetColor(Colour(1, 0, 0));
        engine::RectTransform& bar = engine::CreateUiObject(ui.root(), "Bar");
        // The anchors lie apart in x, so the width follows the canvas and a size delta of 0 adds
        // nothing to it. In y they coincide, so 100 is the height itself.
        bar.SetAnchorMin({0, 0});
        bar.SetAnchorMax({1, 0});
        bar.SetPivot({0.5f, 0});
        bar.SetSizeDelta({0, 100});
        bar.gameObject().AddComponent<engine::Image>().SetColor(Colour(0, 0, 1));
        const engine::RgbaImage image = ui.Render(*renderer, size.x, size.y);
        EXPECT_EQ(CountNear(image, kRed), 20 * 20) << size.x << " x " << size.y;
        // `size - 1` is the last pixel of the frame in both directions. 200 units are 20 pixels,
        // so the square starts at `size - 20` and `size - 21` is already outside.
        EXPECT_TRUE(PixelIs(image, size - 1, kRed));
        EXPECT_TRUE(PixelIs(image, size - 20, kRed));
        EXPECT_TRUE(PixelIs(image, size - 21, kBlack));
        EXPECT_EQ(CountNear(image, kBlue), size.x * 10) << "the bar spans the width";
    }
}

TEST(UiRenderer, TextPutsGlyphsInsideItsLabelOnly) {
    WARDEN_REQUIRE_RENDERER(renderer);
    UiFixture ui;
    engine::Text& label = ui.AddText({10, 20}, {100, 40}, "Warden 42", 16);
    label.SetColor(Colour(1, 1, 1));
    const engine::RgbaImage image = ui.Render(*renderer);
    // The label's rectangle from its position to position plus size.
    const InkCount ink = CountInk(image, {10, 20}, {110, 60});
    EXPECT_GT(ink.inside, 150);
    EXPECT_EQ(ink.outside, 0);
    EXPECT_EQ(renderer->stats().glyphs, 8u) << "a space has no glyph";
}

TEST(UiRenderer, DifferentStringsGiveDifferentImages) {
    WARDEN_REQUIRE_RENDERER(renderer);
    std::vector<engine::RgbaImage> images;
    // "Guard" comes twice, each time in a new engine but through the same renderer, so what
    // earlier texts left in the renderer must not change the picture. The last string has letters
    // outside ASCII.
    for (const char* text : {"Cells", "Guard", "Guard", "Größe"}) {
        UiFixture ui;
        ui.AddText({5, 5}, {110, 70}, text, 24).SetColor(Colour(1, 1, 1));
        images.push_back(ui.Render(*renderer));
    }
    EXPECT_NE(images[0].pixels, images[1].pixels);
    EXPECT_EQ(images[1].pixels, images[2].pixels) << "the same text draws the same";
    EXPECT_NE(images[1].pixels, images[3].pixels);
}

TEST(UiRenderer, TextFollowsItsAlignment) {
    WARDEN_REQUIRE_RENDERER(renderer);
    struct Case {
        engine::HorizontalAlign horizontal;
        engine::VerticalAlign vertical;
        glm::ivec2 inkMin; // the quarter of the 120 x 80 label holding all the ink
        glm::ivec2 inkMax;
    };
    const Case cases[] = {
        {engine::HorizontalAlign::Left, engine::VerticalAlign::Top, {0, 40}, {60, 80}},
        {engine::HorizontalAlign::Right, engine::VerticalAlign::Bottom, {60, 0}, {120, 40}},
        {engine::HorizontalAlign::Center, engine::VerticalAlign::Middle, {30, 20}, {90, 60}},
    };
    for (const Case& c : cases) {
        UiFixture ui;
        // The label fills the whole frame, so where the ink falls depends on the alignment alone.
        // Rows count from the bottom, which puts the top half at y 40 to 80.
        engine::Text& label = ui.AddText({0, 0}, {120, 80}, "Ok", 16);
        label.SetAlignment(c.horizontal, c.vertical);
        label.SetColor(Colour(1, 1, 1));
        const InkCount ink = CountInk(ui.Render(*renderer), c.inkMin, c.inkMax);
        EXPECT_GT(ink.inside, 20);
        EXPECT_EQ(ink.outside, 0);
    }
}

TEST(UiRenderer, LongTextWrapsAtSpacesWithinTheLabelWidth) {
    WARDEN_REQUIRE_RENDERER(renderer);
    UiFixture ui;
    ui.AddText({10, 0}, {60, 80}, "one two three four", 14).SetColor(Colour(1, 1, 1));
    const engine::RgbaImage image = ui.Render(*renderer);
    // The rectangle is as high as the frame, so ink outside it can only have run past the left or
    // right edge of the label.
    const InkCount ink = CountInk(image, {10, 0}, {70, 80});
    EXPECT_GT(ink.inside, 100);
    EXPECT_EQ(ink.outside, 0) << "nothing runs past the label's right edge";
    // More than one line: ink below the first line's band.
    EXPECT_GT(CountInk(image, {10, 0}, {70, 50}).inside, 0);
}

TEST(UiRenderer, AMissingFontIsReportedOnceAndOnlyTextIsSkipped) {
    engine::RendererDef def = rendertest::TestDef();
    def.regularFontPath = "/nonexistent/Regular.ttf";
    def.boldFontPath = WARDEN_SOURCE_DIR "/README.md"; // there, but not a font
    // Captures from before creation until the last frame, so the final count covers both.
    // MakeRenderer would catch the font messages in a capture of its own, which is why its steps,
    // the thread setting and the pinning, are repeated here.
    engine::LogCapture log;
    setenv("LP_NUM_THREADS", "2", 0);
    auto renderer = engine::Renderer::CreateOffscreen(def);
    if (renderer == nullptr) {
        GTEST_SKIP() << "no offscreen GL context";
    }
    rendertest::PinLoadedLibraries();
    // One message for a file that is not there and one for a file that is not a font. Neither
    // stops the renderer from being created.
    EXPECT_EQ(log.Count("/nonexistent/Regular.ttf"), 1);
    EXPECT_EQ(log.Count("README.md"), 1);
    UiFixture ui;
    ui.AddText({0, 0}, {120, 40}, "Hidden").SetColor(Colour(1, 1, 1));
    ui.AddImage({10, 50}, {10, 10});
    // Two frames, so that a message repeated while drawing would raise the line count above 2.
    for (int frame = 0; frame < 2; ++frame) {
        const engine::RgbaImage image = ui.Render(*renderer);
        // Covers the label's whole rectangle; the image starts at row 50 and is not counted here.
        EXPECT_EQ(CountInk(image, {0, 0}, {120, 40}).inside, 0);
        EXPECT_EQ(CountNear(image, kRed), 100) << "the image still draws";
    }
    EXPECT_EQ(log.Lines().size(), 2u) << "no line per frame";
}

} // namespace
