/*
 * Renders small 3D scenes offscreen and checks the resulting pixels and the renderer's counters.
 * Each test builds a SceneFixture, adds objects, calls Render (one engine step, one frame, one
 * read-back) and then looks at the pixels where known world points project to. ScreenOf and
 * AtScreen both count rows from the bottom, so the result of one can go straight into the other.
 * The counters in stats() cover one frame, so they are read before the same renderer draws again.
 */
#include "RenderTestScene.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using rendertest::Colour;
using rendertest::Flat;
using rendertest::PixelIs;
using rendertest::SceneFixture;

// Channels of 0 and 255 are used because unlit colours of 0 and 1 come through the display
// encoding unchanged; a value in between would have to be encoded before it could be compared.
const glm::u8vec4 kBlack{0, 0, 0, 255};
const glm::u8vec4 kRed{255, 0, 0, 255};
const glm::u8vec4 kGreen{0, 255, 0, 255};
const glm::u8vec4 kBlue{0, 0, 255, 255};

TEST(SceneRenderer, ClearColourFillsTheFrameWhereNothingIsDrawn) {
    WARDEN_REQUIRE_RENDERER(renderer);
    SceneFixture scene;
    scene.engine.System<engine::RenderSettings>().clearColour = {0.2f, 0.4f, 0.6f, 1.0f};
    scene.AddCube("Cube", Colour(1, 0, 0), {0, 0.5f, 0});
    const engine::RgbaImage image = scene.Render(*renderer);
    ASSERT_EQ(image.width, SceneFixture::kWidth);
    ASSERT_EQ(image.height, SceneFixture::kHeight);
    // 0.2, 0.4 and 0.6 times 255: the clear colour reaches the image as given, without the display
    // encoding that material colours get. The four corners are sampled because the cube sits
    // around the middle of the frame.
    const glm::u8vec4 clear{51, 102, 153, 255};
    EXPECT_TRUE(PixelIs(image, {0, 0}, clear));
    EXPECT_TRUE(PixelIs(image, {image.width - 1, image.height - 1}, clear));
    EXPECT_TRUE(PixelIs(image, {0, image.height - 1}, clear));
    EXPECT_TRUE(PixelIs(image, {image.width - 1, 0}, clear));
}

TEST(SceneRenderer, ObjectsAppearAtTheirProjectedPositionsInTheirColours) {
    WARDEN_REQUIRE_RENDERER(renderer);
    SceneFixture scene;
    const glm::vec3 left{-2.5f, 0.5f, 1.0f};
    const glm::vec3 right{2.0f, 0.5f, -1.0f};
    scene.AddCube("Red", Colour(1, 0, 0), left);
    scene.AddCube("Blue", Colour(0, 0, 1), right);
    const engine::RgbaImage image = scene.Render(*renderer);
    EXPECT_TRUE(PixelIs(image, scene.ScreenOf(left), kRed));
    EXPECT_TRUE(PixelIs(image, scene.ScreenOf(right), kBlue));
    EXPECT_TRUE(PixelIs(image, scene.ScreenOf({0, 0.5f, 0}), kBlack)); // between them: nothing
    // Two objects in view, each counted once.
    EXPECT_EQ(renderer->stats().meshesDrawn, 2u);
}

TEST(SceneRenderer, TheNearerObjectHidesTheFartherOne) {
    WARDEN_REQUIRE_RENDERER(renderer);
    // Added far first and near second, then the other way round: depth decides, not order.
    for (bool nearFirst : {false, true}) {
        // The eye is level with both cubes and looks straight along +Z, so the near cube covers
        // the middle of the far one and leaves its rim visible all round.
        SceneFixture s({0, 0.5f, -8}, {0, 0.5f, 0});
        if (nearFirst) {
            s.AddCube("Near", Colour(1, 0, 0), {0, 0.5f, -2});
        }
        s.AddCube("Far", Colour(0, 0, 1), {0, 0.5f, 2}, 3.0f);
        if (!nearFirst) {
            s.AddCube("Near", Colour(1, 0, 0), {0, 0.5f, -2});
        }
        const engine::RgbaImage image = s.Render(*renderer);
        EXPECT_TRUE(PixelIs(image, s.ScreenOf({0, 0.5f, -2}), kRed)) << "near added first: " << nearFirst;
        // This point is 1.3 to the side and 1.3 above the view axis at distance 10, a slope of
        // 0.13. The near cube's front face reaches 0.5 / 5.5 = 0.09 and the far cube's 1.5 / 8.5 =
        // 0.18, so the pixel falls between the two outlines.
        EXPECT_TRUE(PixelIs(image, s.ScreenOf({1.3f, 1.8f, 2}), kBlue))
            << "the far cube shows around the near one";
    }
}

TEST(SceneRenderer, SwitchedOffOrInactiveRenderersLeaveNoPixels) {
    WARDEN_REQUIRE_RENDERER(renderer);
    struct Case {
        const char* name;
        std::function<void(engine::MeshRenderer&)> hide;
    };
    const Case cases[] = {
        {"renderer switched off",
         [](engine::MeshRenderer& r) {
             r.SetEnabled(false);
         }},
        {"object deactivated",
         [](engine::MeshRenderer& r) {
             r.gameObject().SetActive(false);
         }},
        // Destruction is deferred to the end of the next frame, which still draws it (render comes
        // before destruction in the frame); the frame after that does not.
        {"destroyed",
         [](engine::MeshRenderer& r) {
             engine::Engine& e = r.engine();
             e.Destroy(r.gameObject());
             e.Step(1.0f / 60.0f);
         }},
    };
    for (const Case& c : cases) {
        SceneFixture scene;
        scene.AddCube("Red", Colour(1, 0, 0), {-1.5f, 0.5f, 0});
        engine::MeshRenderer& green = scene.AddCube("Green", Colour(0, 1, 0), {1.5f, 0.5f, 0});
        const engine::RgbaImage before = scene.Render(*renderer);
        // Proves that the green cube was visible before it is hidden; without this the check for
        // no green could pass on a scene that never showed it.
        ASSERT_GT(rendertest::CountNear(before, kGreen), 20) << c.name;
        // In the destroyed case `green` refers to an object that is gone once this returns, so
        // nothing below may use it.
        c.hide(green);
        const engine::RgbaImage after = scene.Render(*renderer);
        // The red cube and the black background have no green at all, so a low limit of 10 also
        // catches faint remains, such as blended edge pixels.
        EXPECT_EQ(rendertest::CountPixels(after, [](glm::u8vec4 p) { return p.y > 10; }), 0) << c.name;
        EXPECT_GT(rendertest::CountNear(after, kRed), 20) << c.name << ": the other object still draws";
    }
}

TEST(SceneRenderer, BackFacesAreCulledUnlessTheMaterialIsDoubleSided) {
    WARDEN_REQUIRE_RENDERER(renderer);
    struct Case {
        const char* name;
        glm::vec3 eye;
        bool doubleSided;
        bool visible;
    };
    const Case cases[] = {
        {"front seen from above", {0, 5, -3}, false, true},
        {"back seen from below", {0, -5, -3}, false, false},
        {"double-sided seen from below", {0, -5, -3}, true, true},
    };
    for (const Case& c : cases) {
        SceneFixture scene(c.eye);
        // The plane's front faces up. With the eye at y = -5 the camera looks at its back, which
        // shows if culling is off for this material.
        auto material = Flat(Colour(1, 0, 0));
        material->SetDoubleSided(c.doubleSided);
        scene.Add("Plane", engine::ShareMesh(engine::MakePlane({3, 3})), material, {0, 0, 0});
        const engine::RgbaImage image = scene.Render(*renderer);
        // The explicit conversion to bool lets one comparison cover both the cases that expect red
        // and the case that expects none.
        EXPECT_EQ(PixelIs(image, scene.ScreenOf({0, 0, 0}), kRed).operator bool(), c.visible) << c.name;
    }
}

TEST(SceneRenderer, LitFacesTowardsTheSunAreBrighterThanFacesAway) {
    WARDEN_REQUIRE_RENDERER(renderer);
    SceneFixture scene({-4, 6, -6});
    auto& settings = scene.engine.System<engine::RenderSettings>();
    settings.lighting.sunDirection = {0, -1, 0}; // straight down: the top is lit, the sides only by ambient
    // Shadows are off so that the brightness read below comes from the lighting alone.
    settings.blobShadows.enabled = false;
    scene.Add("Cube", engine::ShareMesh(engine::MakeBox(glm::vec3(2))),
              std::make_shared<engine::Material>("grey", Colour(0.5f, 0.5f, 0.5f)), {0, 1, 0});
    const engine::RgbaImage image = scene.Render(*renderer);
    // The cube spans y 0 to 2 and z -1 to 1, so (0, 2, 0) is the middle of its top and (0, 1, -1)
    // the middle of the side facing -Z. From (-4, 6, -6) the camera sees both.
    const glm::u8vec4 top = image.AtScreen(scene.ScreenOf({0, 2, 0}).x, scene.ScreenOf({0, 2, 0}).y);
    const glm::u8vec4 side = image.AtScreen(scene.ScreenOf({0, 1, -1}).x, scene.ScreenOf({0, 1, -1}).y);
    EXPECT_GT(top.x, side.x + 40);
    EXPECT_GT(side.x, 40) << "ambient light keeps the shaded side visible";
    // Flat shading: the whole side face has one colour.
    const glm::u8vec4 sideElsewhere =
        image.AtScreen(scene.ScreenOf({0.6f, 0.5f, -1}).x, scene.ScreenOf({0.6f, 0.5f, -1}).y);
    EXPECT_TRUE(rendertest::Near(side, sideElsewhere, 1));
}

TEST(SceneRenderer, ASunWithoutDirectionIsReportedOnceAndLightsFromTheDefault) {
    WARDEN_REQUIRE_RENDERER(renderer);
    // Draws the same lit cube in a fresh engine with the given sun direction. It renders two
    // frames and returns the second, so a message that was logged per frame would be counted
    // twice.
    auto render = [&](glm::vec3 sunDirection) {
        SceneFixture scene;
        scene.engine.System<engine::RenderSettings>().lighting.sunDirection = sunDirection;
        scene.Add("Cube", engine::ShareMesh(engine::MakeBox(glm::vec3(1))),
                  std::make_shared<engine::Material>("lit", Colour(0.8f, 0.8f, 0.8f)), {0, 0.5f, 0});
        scene.Render(*renderer);
        return scene.Render(*renderer);
    };
    engine::LogCapture log;
    // The default direction goes first: it sets the image to compare with and shows that a usable
    // direction logs nothing, before the zero vector adds its one line.
    const engine::RgbaImage usual = render(engine::SceneLighting{}.sunDirection);
    EXPECT_EQ(log.Count("sun direction"), 0);
    const engine::RgbaImage fallback = render(glm::vec3(0));
    EXPECT_EQ(log.Count("sun direction"), 1) << "once, not every frame";
    EXPECT_EQ(fallback.pixels, usual.pixels);
}

TEST(SceneRenderer, InstancedDrawingGivesTheSameImageAsOneDrawPerObject) {
    engine::RendererDef perObject = rendertest::TestDef();
    perObject.instancing = false;
    WARDEN_REQUIRE_RENDERER(instanced);
    // The macro declares a fixed variable name and can stand once in a scope, so the second
    // renderer is made directly. It differs from the first in the instancing switch alone.
    std::string why;
    auto separate = rendertest::MakeRenderer(why, perObject);
    ASSERT_NE(separate, nullptr) << why;

    SceneFixture scene({0, 14, -14});
    // One mesh and two materials are shared by all cubes. This sharing is what lets the instanced
    // renderer get by with one batch per material.
    auto cube = engine::ShareMesh(engine::MakeBox(glm::vec3(0.6f)));
    auto red = std::make_shared<engine::Material>("red", Colour(0.9f, 0.2f, 0.1f));
    auto blue = std::make_shared<engine::Material>("blue", Colour(0.1f, 0.3f, 0.9f));
    // A 12 x 12 grid with a spacing of 1, centred on the origin: i = 0 lands at (-5.5, -5.5) and i
    // = 143 at (5.5, 5.5) in x and z. As 12 is a multiple of 3, columns 0, 3, 6 and 9 are blue,
    // which makes 48 blue and 96 red cubes.
    for (int i = 0; i < 144; ++i) {
        const glm::vec3 at(static_cast<float>(i % 12) - 5.5f, 0.3f, static_cast<float>(i / 12) - 5.5f);
        scene.Add("Cube", cube, i % 3 == 0 ? blue : red, at);
    }
    const engine::RgbaImage a = scene.Render(*instanced);
    // RenderFrame is called directly, without another engine step, so both renderers draw the very
    // same state.
    separate->RenderFrame(scene.engine, SceneFixture::kWidth, SceneFixture::kHeight);
    const engine::RgbaImage b = separate->ReadPixels();
    ASSERT_EQ(a.pixels.size(), b.pixels.size());
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(instanced->stats().meshesDrawn, 144u);
    EXPECT_EQ(separate->stats().meshesDrawn, 144u);
    // Two batches (one per material) plus the blob shadows, against one draw per cube.
    EXPECT_EQ(instanced->stats().drawCalls, 3u);
    // 144 cubes plus one call for the blob shadows, which stay a single call without instancing.
    EXPECT_EQ(separate->stats().drawCalls, 145u);
    // The images could also be equal by both being empty; the red cubes rule that out.
    EXPECT_GT(rendertest::CountPixels(a, rendertest::Reddish), 300);
}

TEST(SceneRenderer, ObjectsOutsideTheViewAreCulled) {
    WARDEN_REQUIRE_RENDERER(renderer);
    SceneFixture scene;
    scene.AddCube("Visible", Colour(1, 0, 0), {0, 0.5f, 0});
    // The camera stands at z = -8 and looks towards the origin, so z = -20 is behind it. The other
    // green cube lies in front of the camera but about 80 degrees off its axis.
    scene.AddCube("Behind", Colour(0, 1, 0), {0, 0.5f, -20});
    scene.AddCube("FarLeft", Colour(0, 1, 0), {-60, 0.5f, 0});
    scene.Render(*renderer);
    EXPECT_EQ(renderer->stats().meshesDrawn, 1u);
    // Culled objects are counted rather than silently dropped, so drawn and culled together give
    // the three objects of the scene.
    EXPECT_EQ(renderer->stats().meshesCulled, 2u);
}

TEST(SceneRenderer, BlobShadowsDarkenTheGroundUnderObjectsThatCastThem) {
    WARDEN_REQUIRE_RENDERER(renderer);
    struct Case {
        const char* name;
        bool castsShadow;
        float height; // of the cube's bottom above the floor
        bool darker;
    };
    const Case cases[] = {
        {"casting, on the ground", true, 0.0f, true},
        {"casting, hovering", true, 1.0f, true},
        {"not casting", false, 0.0f, false},
        {"casting, above the fade height", true, 5.0f, false},
    };
    for (const Case& c : cases) {
        SceneFixture scene({0, 3, -8}, {0, 0.5f, 0});
        scene.Add("Floor", engine::ShareMesh(engine::MakePlane({20, 20})), Flat(Colour(0.8f, 0.8f, 0.8f)),
                  {0, 0, 0});
        // The cube is 1 high, so a centre at 0.5 + height puts its bottom at `height`.
        engine::MeshRenderer& cube = scene.AddCube("Cube", Colour(1, 0, 0), {0, 0.5f + c.height, 0});
        cube.SetCastsShadow(c.castsShadow);
        const engine::RgbaImage image = scene.Render(*renderer);
        // The disc reaches beyond the cube's footprint: the ground just beside it is in the shadow.
        const glm::ivec2 beside = scene.ScreenOf({0.6f, 0, 0});
        // Open floor well away from the cube, as the brightness to compare with.
        const glm::ivec2 farAway = scene.ScreenOf({3, 0, 1});
        // The cube does not cover `beside`: the sight line from x = 0, z = -8 to x = 0.6, z = 0
        // passes the cube's front plane z = -0.5 at x = 0.5625, just outside its edge at 0.5.
        // Moving the camera or the point inwards would read the cube instead of the floor.
        const int under = image.AtScreen(beside.x, beside.y).x;
        const int open = image.AtScreen(farAway.x, farAway.y).x;
        EXPECT_EQ(under < open - 10, c.darker) << c.name << ": " << under << " vs " << open;
        // Above the fade height the shadow is left out of the frame altogether, not drawn with
        // zero strength, so the counter must be 0 there.
        EXPECT_EQ(renderer->stats().blobShadows, c.darker ? 1u : 0u) << c.name << " (the floor casts none)";
    }
}

TEST(SceneRenderer, DecalsLinesAndParticlesDraw) {
    WARDEN_REQUIRE_RENDERER(renderer);
    SceneFixture scene({0, 9, -6});
    scene.engine.System<engine::RenderSettings>().blobShadows.enabled = false;
    scene.Add("Floor", engine::ShareMesh(engine::MakePlane({20, 20})), Flat(Colour(0.5f, 0.5f, 0.5f)),
              {0, 0, 0});

    auto& decalObject = scene.engine.activeScene().CreateObject("Zone");
    decalObject.transform().SetPosition({-2.5f, 0, 0});
    decalObject.AddComponent<engine::DecalProjector>(glm::vec3(2, 1, 2), Flat(Colour(0, 1, 0)));

    auto& lineObject = scene.engine.activeScene().CreateObject("Path");
    // Three points make two segments, the number that lineSegments is checked against. The line
    // lies 0.05 above the floor, which keeps it from sharing the floor's depth.
    auto& line = lineObject.AddComponent<engine::LineRenderer>(
        std::vector<glm::vec3>{{1, 0.05f, -2}, {1, 0.05f, 0}, {3, 0.05f, 2}});
    line.SetWidth(0.4f, 0.4f);
    line.SetColours(Colour(0, 0, 1), Colour(0, 0, 1));

    // With no rate and no burst, the particles come from Emit(3) alone and the count is exact.
    // They start without speed, so they can be looked for at the emitter, and they live 10
    // seconds, far longer than the two frames of 1/60 s drawn here.
    engine::ParticleEmitterDef def;
    def.ratePerSecond = 0;
    def.burstCount = 0;
    def.startSpeed = {0, 0};
    def.startSize = 0.8f;
    def.colourStart = def.colourEnd = Colour(1, 0, 0);
    def.lifetimeSeconds = {10, 10};
    def.seed = 7;
    auto& sparkObject = scene.engine.activeScene().CreateObject("Sparks");
    sparkObject.transform().SetPosition({0, 1.5f, 3});
    auto& sparks = sparkObject.AddComponent<engine::ParticleSystem>(def);
    sparks.Emit(3);

    const engine::RgbaImage image = scene.Render(*renderer);
    EXPECT_TRUE(PixelIs(image, scene.ScreenOf({-2.5f, 0, 0}), kGreen));
    EXPECT_TRUE(PixelIs(image, scene.ScreenOf({1, 0.05f, -1}), kBlue));
    EXPECT_TRUE(PixelIs(image, scene.ScreenOf({0, 1.5f, 3}), kRed));
    EXPECT_EQ(renderer->stats().decals, 1u);
    EXPECT_EQ(renderer->stats().lineSegments, 2u);
    EXPECT_EQ(renderer->stats().particles, 3u);

    // Switched off, each leaves only the floor behind.
    decalObject.GetComponent<engine::DecalProjector>()->SetEnabled(false);
    line.SetEnabled(false);
    // The particles would live on for seconds, so the living ones have to go as well; `true` asks
    // for that.
    sparks.Stop(true);
    const engine::RgbaImage after = scene.Render(*renderer);
    // The floor's colour is read from an untouched spot, because 0.5 is changed by the display
    // encoding and 128 would be the wrong value to expect.
    const glm::u8vec4 floor = after.AtScreen(scene.ScreenOf({0, 0, -3}).x, scene.ScreenOf({0, 0, -3}).y);
    EXPECT_TRUE(PixelIs(after, scene.ScreenOf({-2.5f, 0, 0}), floor));
    EXPECT_TRUE(PixelIs(after, scene.ScreenOf({1, 0.05f, -1}), floor));
    EXPECT_TRUE(PixelIs(after, scene.ScreenOf({0, 1.5f, 3}), floor));
}

TEST(SceneRenderer, WithoutACameraOnlyTheClearColourShows) {
    WARDEN_REQUIRE_RENDERER(renderer);
    SceneFixture scene;
    scene.AddCube("Cube", Colour(1, 0, 0), {0, 0.5f, 0});
    scene.camera->SetEnabled(false);
    const engine::RgbaImage image = scene.Render(*renderer);
    // Tolerance 0 over all 96 x 64 pixels: not even a faint trace of the cube may remain.
    EXPECT_EQ(rendertest::CountNear(image, kBlack, 0), image.width * image.height);
}

TEST(SceneRenderer, TheFrameFollowsTheRequestedSize) {
    WARDEN_REQUIRE_RENDERER(renderer);
    SceneFixture scene;
    scene.AddCube("Cube", Colour(1, 0, 0), {0, 0.5f, 0});
    // One landscape and one portrait size, drawn in turn by the same renderer, so its targets have
    // to change size between frames.
    for (glm::ivec2 size : {glm::ivec2(40, 30), glm::ivec2(30, 50)}) {
        // The camera's viewport and the frame size are set separately and must agree; otherwise
        // ScreenOf would give positions for a different frame.
        scene.camera->SetViewportSize(size.x, size.y);
        const engine::RgbaImage image = scene.Render(*renderer, size.x, size.y);
        EXPECT_EQ(image.width, size.x);
        EXPECT_EQ(image.height, size.y);
        EXPECT_TRUE(PixelIs(image, scene.ScreenOf({0, 0.5f, 0}), kRed));
    }
}

} // namespace
