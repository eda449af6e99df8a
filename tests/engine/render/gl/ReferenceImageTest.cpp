/*
 * Draws one fixed yard scene into a small square picture and judges the pixels, first against a
 * stored image and then between two anti-aliasing settings. BuildYard fills a scene fixture with
 * meshes, a decal, a line, particles and interface elements; the caller then steps the engine so
 * the particles spread, and renders last. The particle seed, time step and picture size are fixed
 * so that runs can be compared. A change to the scene, the camera or the step count therefore
 * changes the picture and calls for a new stored image.
 */
#include "RenderTestScene.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/UiShapeProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

using rendertest::Colour;

// Serves as both picture size and interface screen size; if the two differed, the interface would
// be laid out for another picture.
constexpr int kSize = 256;

std::shared_ptr<engine::Material> Lit(const char* name, glm::vec4 colour) {
    return std::make_shared<engine::Material>(name, colour);
}

// A small yard: floor, a zone marking, crates, a bunk, a guard post, a path hint, a few sparks,
// and a corner of interface (a button, a progress ring, a bar, a label).
void BuildYard(rendertest::SceneFixture& scene) {
    engine::Engine& e = scene.engine;
    auto& settings = e.System<engine::RenderSettings>();
    settings.clearColour = {0.56f, 0.78f, 0.93f, 1.0f};

    engine::MeshOptions flat;
    flat.flatShaded = true;
    scene.Add("Floor", engine::ShareMesh(engine::MakePlane({14, 14})),
              Lit("floor", Colour(0.55f, 0.62f, 0.5f)), {0, 0, 0});
    auto crate = engine::ShareMesh(engine::MakeBox(glm::vec3(1.0f)));
    auto crateMaterial = Lit("crate", Colour(0.85f, 0.55f, 0.25f));
    for (int i = 0; i < 4; ++i) {
        // The crates stand at x = -3.0, -1.7, -0.4 and 0.9, which leaves gaps of 0.3 between unit
        // boxes. A height of 0.5 is half a crate, so they rest on the floor.
        scene.Add("Crate", crate, crateMaterial, {-3.0f + 1.3f * static_cast<float>(i), 0.5f, 2.5f});
    }
    scene.Add("Bunk", engine::ShareMesh(engine::MakeRoundedBox({2.2f, 0.6f, 1.0f}, 0.15f, 2, flat)),
              Lit("bunk", Colour(0.25f, 0.45f, 0.85f)), {2.5f, 0.3f, -0.5f});
    scene.Add("Post", engine::ShareMesh(engine::MakeCylinder(0.4f, 2.0f, 8, flat)),
              Lit("post", Colour(0.9f, 0.3f, 0.3f)), {-2.5f, 1.0f, -1.0f});
    scene.Add("Ball", engine::ShareMesh(engine::MakeSphere(0.5f, 10, 6, flat)),
              Lit("ball", Colour(0.95f, 0.85f, 0.2f)), {0.3f, 1.3f, -0.5f});
    scene.Add("Ramp", engine::ShareMesh(engine::MakeRamp({1.5f, 0.8f, 2.0f})),
              Lit("ramp", Colour(0.6f, 0.6f, 0.65f)), {4.5f, 0.4f, 3.0f});

    auto& zone = e.activeScene().CreateObject("Zone");
    zone.transform().SetPosition({0, 0, 0.8f});
    auto zoneMaterial = rendertest::Flat(Colour(0.2f, 0.9f, 0.4f, 0.6f));
    // Transparency is a flag of its own, set here to go with the colour's alpha of 0.6.
    zoneMaterial->SetTransparent(true);
    zone.AddComponent<engine::DecalProjector>(glm::vec3(2.0f, 1.0f, 1.2f), zoneMaterial);

    auto& path = e.activeScene().CreateObject("Path");
    // The points lie 0.05 above the floor, because a line in the floor's own plane would compete
    // with it for depth.
    auto& line = path.AddComponent<engine::LineRenderer>(
        std::vector<glm::vec3>{{-1.5f, 0.05f, -3.5f}, {-0.5f, 0.05f, -2.0f}, {1.5f, 0.05f, -2.2f}});
    line.SetWidth(0.15f, 0.35f);
    line.SetColours(Colour(1, 1, 1, 1), Colour(1, 0.9f, 0.2f, 0.8f));

    engine::ParticleEmitterDef sparks;
    // No continuous emission: the only sparks are the 12 emitted by hand below, so their number
    // does not depend on elapsed time.
    sparks.ratePerSecond = 0;
    sparks.startSpeed = {0.5f, 1.5f};
    sparks.startSize = 0.25f;
    sparks.colourStart = Colour(1, 0.95f, 0.5f, 1);
    sparks.colourEnd = Colour(1, 0.6f, 0.1f, 0.5f);
    // Both ends of the range are 5 seconds, far longer than the half second or so that the tests
    // run, so no spark dies before the picture is taken.
    sparks.lifetimeSeconds = {5, 5};
    sparks.shapeAngleDegrees = 40;
    // A fixed seed gives the sparks the same directions and speeds on each run, which a stored
    // picture needs.
    sparks.seed = 12345;
    auto& emitter = e.activeScene().CreateObject("Sparks");
    emitter.transform().SetPosition({-0.8f, 0.3f, -1.2f});
    emitter.AddComponent<engine::ParticleSystem>(sparks).Emit(12);

    engine::Canvas& canvas = engine::CreateCanvas(e.activeScene(), "Hud");
    // Sizes and offsets below are in this reference space and not in pixels; a button 520 wide
    // would not fit a screen of 256.
    canvas.SetReferenceResolution({1080, 1920});
    e.System<engine::UiInputSystem>().SetScreenSize({kSize, kSize});
    // One point serves as both anchors and as the pivot, so position is the offset from that point
    // of the canvas. With (1, 1) and (-30, -30), the element's top right corner sits 30 units
    // inside the canvas's top right corner.
    auto element = [&](glm::vec2 anchor, glm::vec2 position, glm::vec2 size) -> engine::RectTransform& {
        engine::RectTransform& rect = engine::CreateUiObject(canvas.gameObject(), "Element");
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    };
    auto& button = element({0.5f, 0}, {0, 40}, {520, 150}).gameObject().AddComponent<engine::Image>();
    button.SetColor(Colour(0.2f, 0.7f, 0.3f));
    button.material().SetFloat(engine::ui_shape::kCornerRadius, 40);
    button.gameObject().AddComponent<engine::Shadow>().SetDistance({0, -10});
    // The text sits on the button's own object and shares its rectangle, so centring it there
    // centres it on the button.
    auto& label = button.gameObject().AddComponent<engine::Text>();
    label.SetText("Unlock $250");
    label.SetFontSize(64);
    label.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    label.material().SetFloat(engine::ui_shape::kBold, 1);

    auto& ring = element({1, 1}, {-30, -30}, {220, 220}).gameObject().AddComponent<engine::Image>();
    ring.SetColor(Colour(1, 0.85f, 0.2f));
    // A radius of 110 is half of the 220 side, which rounds the square into a circle; the border
    // width then leaves a ring.
    ring.material().SetFloat(engine::ui_shape::kCornerRadius, 110);
    ring.material().SetFloat(engine::ui_shape::kBorderWidth, 36);
    ring.SetType(engine::ImageType::Filled);
    ring.SetFillMethod(engine::FillMethod::Radial360);
    ring.SetFillOrigin(engine::FillOrigin::Top);
    // Fills 0.6 of the turn, 216 of 360 degrees, starting from the top.
    ring.SetFillAmount(0.6f);

    auto& bar = element({0, 1}, {30, -60}, {420, 60}).gameObject().AddComponent<engine::Image>();
    bar.SetColor(Colour(0.95f, 0.3f, 0.35f));
    // Half of the bar's height of 60, so its ends are full half circles.
    bar.material().SetFloat(engine::ui_shape::kCornerRadius, 30);
    bar.SetType(engine::ImageType::Filled);
    bar.SetFillMethod(engine::FillMethod::Horizontal);
    // Shows 0.4 of the width, which is 168 of 420 units.
    bar.SetFillAmount(0.4f);
    auto& money = element({0, 1}, {30, -140}, {500, 80}).gameObject().AddComponent<engine::Text>();
    money.SetText("Cash 1,250");
    money.SetFontSize(56);
    money.SetColor(Colour(1, 1, 1));
}

// Renders a fixed scene and compares it with the committed picture. WARDEN_UPDATE_REFERENCES=1
// rewrites the picture instead (after a deliberate change of the look).
TEST(ReferenceImage, TheYardLooksAsItDid) {
    WARDEN_REQUIRE_RENDERER(renderer);
    rendertest::SceneFixture scene({0, 7, -9}, {0.5f, 0, 0.5f}, kSize, kSize);
    BuildYard(scene);
    scene.engine.StepFrames(30, 1.0f / 60.0f); // the sparks spread
    const engine::RgbaImage image = scene.Render(*renderer, kSize, kSize);
    // The path is made by joining adjacent string literals, so WARDEN_SOURCE_DIR has to be defined
    // as a literal.
    EXPECT_TRUE(
        rendertest::MatchesReference(image, WARDEN_SOURCE_DIR "/tests/engine/render/gl/reference/yard.png"));
}

// Changes one field of the common test definition, so renderers made with it differ only in their
// anti-aliasing.
engine::RendererDef WithAntiAliasing(engine::RendererDef::AntiAliasing choice) {
    engine::RendererDef def = rendertest::TestDef();
    def.antiAliasing = choice;
    return def;
}

// The affordable choice: 4x multisampling on a GPU; none on a software rasterizer, where the
// yard drawn without it differs from its 4x frame only along edges (a few pixels in a hundred).
TEST(ReferenceImage, TheAffordableAntiAliasingKeepsTheLook) {
    using AA = engine::RendererDef::AntiAliasing;
    WARDEN_REQUIRE_RENDERER(affordable, WithAntiAliasing(AA::Affordable));
    // llvmpipe is Mesa's software rasterizer and appears in the renderer string; the expected
    // sample count and name both follow from it.
    const bool software = affordable->glRenderer().find("llvmpipe") != std::string::npos;
    EXPECT_EQ(affordable->msaaSamples(), software ? 1 : 4) << affordable->glRenderer();
    EXPECT_EQ(affordable->antiAliasingName(), software ? "no anti-aliasing" : "4x MSAA");
    std::string why;
    // Made directly so that, on failure, the test can report the reason left in why.
    auto multisampled = rendertest::MakeRenderer(why, WithAntiAliasing(AA::Multisample));
    ASSERT_NE(multisampled, nullptr) << why;
    EXPECT_EQ(multisampled->antiAliasingName(), "4x MSAA");

    rendertest::SceneFixture scene({0, 7, -9}, {0.5f, 0, 0.5f}, kSize, kSize);
    BuildYard(scene);
    scene.engine.StepFrames(31, 1.0f / 60.0f);
    // Both renderers draw the same scene with no step in between, so the sparks are in the same
    // places in both pictures.
    multisampled->RenderFrame(scene.engine, kSize, kSize);
    affordable->RenderFrame(scene.engine, kSize, kSize);
    const auto apart = rendertest::Compare(affordable->ReadPixels(), multisampled->ReadPixels());
    // On a GPU both sides use 4x multisampling; only on the software rasterizer does this compare
    // two different settings.
    EXPECT_LE(apart.share, 0.01) << apart.differing << " pixels differ from 4x";
}

} // namespace
