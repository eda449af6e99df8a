/*
 * Builds a demo of the interface widgets in front of a small 3D stage with a floor and a spinning
 * prop. BuildUiScene makes the canvas, then a panel on it, then passes the panel's object to the
 * helpers, which add their widgets as children. The panel's children hang from its top centre
 * through anchor {0.5, 1}, so their y offsets are negative and grow downwards. Those offsets are
 * fixed numbers written by hand, so a change to one row's height or place has to be checked
 * against the rows below it.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/UiShapeProperties.h"
#include "engine/ui/Canvas.h"
#include "sandbox/components/CanvasShapeMatch.h"
#include "sandbox/components/ClickCounter.h"
#include "sandbox/components/FillCycler.h"
#include "sandbox/components/Spinner.h"
#include "sandbox/kit/SceneKit.h"
#include "sandbox/kit/UiKit.h"
#include "sandbox/scenes/SandboxScenes.h"

#include <string>

namespace sandbox {
namespace {

using engine::HorizontalAlign;
using engine::VerticalAlign;

// Text in several sizes, each alignment shown against a pale swatch so the placement reads.
void AddTextSamples(engine::GameObject& panel) {
    struct Sample {
        const char* text;
        float size;
        HorizontalAlign horizontal;
        VerticalAlign vertical;
    };
    const Sample samples[] = {
        {"Small, top left", 28.0f, HorizontalAlign::Left, VerticalAlign::Top},
        {"Medium, centred", 40.0f, HorizontalAlign::Center, VerticalAlign::Middle},
        {"Large, bottom right", 56.0f, HorizontalAlign::Right, VerticalAlign::Bottom},
        {"Huge", 84.0f, HorizontalAlign::Center, VerticalAlign::Top},
    };
    // Rows land at y -180, -310, -440 and -570: each is 110 tall and the step is 130, which leaves
    // 20 free between them. A fifth row would land at -700 and run into the buttons at -730.
    float y = -180.0f;
    for (const Sample& s : samples) {
        engine::Image& swatch =
            AddImage(panel, std::string("Sample ") + s.text,
                     {.anchor = {0.5f, 1}, .position = {0, y}, .size = {860, 110}}, palette::kFloorTile);
        RoundShape(swatch, 18.0f);
        AddLabel(swatch.gameObject(), "Text", s.text, s.size, s.horizontal, s.vertical, palette::kInk, 12.0f);
        y -= 130.0f;
    }
}

void AddButtons(engine::GameObject& panel) {
    const char* captions[] = {"Hire", "Build", "Upgrade"};
    const glm::vec4 colours[] = {palette::kButton, palette::kCash, palette::kCoral};
    // Captions and colours are read by the same index, so a fourth button needs an entry in both
    // arrays and a higher bound. The x offsets come out as -300, 0 and 300, which leaves 40
    // between buttons 260 wide.
    for (int i = 0; i < 3; ++i) {
        engine::Button& button = AddButton(panel, std::string(captions[i]) + " Button",
                                           {.anchor = {0.5f, 1},
                                            .position = {-300.0f + 300.0f * static_cast<float>(i), -730.0f},
                                            .size = {260, 110}},
                                           captions[i], colours[i]);
        // Takes the button's first child to be the object that carries its caption. If AddButton
        // puts another child first, this index has to follow, because the pointer is dereferenced
        // on the next line.
        auto* caption = button.gameObject().GetChild(0).GetComponent<engine::Text>();
        button.gameObject().AddComponent<ClickCounter>(*caption, captions[i]);
    }
}

void AddProgress(engine::GameObject& panel) {
    const float periods[] = {1.2f, 2.0f, 3.2f};
    const glm::vec4 colours[] = {palette::kCash, palette::kGold, palette::kLilac};
    for (int i = 0; i < 3; ++i) {
        engine::Image& ring =
            AddProgressRing(panel, "Ring " + std::to_string(i + 1),
                            {.anchor = {0.5f, 1},
                             .position = {-280.0f + 280.0f * static_cast<float>(i), -955.0f},
                             .size = {180, 180}},
                            colours[i]);
        // Each ring gets its own period and its own last argument (0, 0.15 and 0.3), so no two run
        // with the same settings. The bar below passes true where the rings pass false.
        ring.gameObject().AddComponent<FillCycler>(periods[i], false, 0.15f * static_cast<float>(i));
    }
    engine::Image& bar = AddProgressBar(
        panel, "Bar", {.anchor = {0.5f, 1}, .position = {0, -1170}, .size = {860, 48}}, palette::kButton);
    bar.gameObject().AddComponent<FillCycler>(2.5f, true);
}

} // namespace

// The world objects and the interface are independent, but within the interface the order matters:
// each call needs its parent's object, so canvas, panel and widgets are made in that sequence.
void BuildUiScene(engine::Engine&, engine::Scene& scene) {
    // Behind the interface, a small stage so the screen is never empty.
    AddCameraFraming(scene, {0.0f, 3.5f, -7.0f}, {.centre = {0, 0.8f, 0}, .halfExtents = {2.5f, 1.0f, 2.5f}});
    AddFloor(scene, {10.0f, 10.0f});
    AddProp(scene, "Stage Jewel",
            {.shape = Shape::RoundedBox,
             .position = {0, 0.8f, 0},
             .size = glm::vec3(1.0f),
             .colour = palette::kSky})
        .AddComponent<Spinner>(glm::vec3(0, 1, 0), 40.0f);

    engine::Canvas& canvas = engine::CreateCanvas(scene, "Canvas");
    engine::GameObject& root = canvas.gameObject();
    // In landscape the panel and the joystick's area below it fit the screen's height.
    root.AddComponent<CanvasShapeMatch>();
    engine::Image& panel = AddImage(
        root, "Panel", {.anchor = {0.5f, 1}, .position = {0, -60}, .size = {960, 1280}}, palette::kPanel);
    RoundShape(panel, 40.0f);
    engine::GameObject& p = panel.gameObject();
    // AddLabel takes no rectangle, so the title gets an element of its own to sit in. At y -30 and
    // 110 tall it ends above the first text sample at -180.
    engine::RectTransform& titleArea =
        AddElement(p, "Title Area", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {900, 110}});
    // Bold is not an argument of AddLabel; it is a float on the label's material, so it is set
    // after the label exists.
    AddLabel(titleArea.gameObject(), "Title", "Warden interface", 64.0f)
        .material()
        .SetFloat(engine::ui_shape::kBold, 1.0f);
    AddTextSamples(p);
    AddButtons(p);
    // Counting each y as a top edge, the buttons end at -840, the toggle runs from -850 to -930,
    // and the rings start at -955.
    AddToggle(p, "Sound Toggle", {.anchor = {0.5f, 1}, .position = {-150, -850}, .size = {560, 80}},
              "Sound effects", true);
    AddProgress(p);
    // The joystick belongs to the canvas root, not the panel, and hangs from the bottom centre.
    // With the panel's offset of 60 and height of 1280, the canvas needs 1860 units of height for
    // the two not to overlap.
    AddJoystick(root, {.anchor = {0.5f, 0}, .position = {0, 0}, .size = {1080, 520}});
}

} // namespace sandbox
