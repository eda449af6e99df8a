/*
 * Builds the world-anchored widgets and the interface manager's canvases in code, out of rounded
 * boxes and text. WidgetTemplateBuilders pairs each template name with a function that dresses a
 * root object, and RegisterWidgetTemplates hands those pairs to the engine. BuildUIManager lays
 * out the widget container, the tips panel and the joystick hint, then gives the manager the same
 * name constants, so the names registered and the names spawned stay in step. Registration has to
 * come before the first spawn.
 */
#include "game/presentation/WidgetTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/UiShapeProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/HexColour.h"
#include "game/presentation/InteractView.h"
#include "game/presentation/JoystickHintView.h"
#include "game/presentation/TipsView.h"
#include "game/presentation/UIManager.h"
#include "game/zones/TackingMoneyProgressView.h"

#include <algorithm>

namespace prison {

namespace {

constexpr glm::vec4 kInk = HexColour(0x2D3142);
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kRingTrack = HexColour(0xFFFFFF, 0.85f);

// By default the box sits at the centre of its parent. `position` is an offset from the anchor
// with y pointing up, so a box hung from the top edge needs a negative y.
engine::RectTransform& AddBox(engine::GameObject& parent, const std::string& name, glm::vec2 size,
                              glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 position = {0.0f, 0.0f}) {
    return engine::CreateUiObject(parent, name, anchor, position, size);
}

// The outline comes from material values: a radius of half the size makes a circle (90 with 45),
// half the height makes a pill (64 with 32). A border above 0 turns the shape into an outline; 0
// leaves the material's border width as it was.
engine::Image& AddShape(engine::GameObject& parent, const std::string& name, glm::vec2 size, glm::vec4 colour,
                        float cornerRadius, float border = 0.0f, glm::vec2 position = {0.0f, 0.0f}) {
    auto& image =
        AddBox(parent, name, size, {0.5f, 0.5f}, position).gameObject().AddComponent<engine::Image>();
    image.SetColor(colour);
    // Keeps decoration from taking touches, which matters for the hint drawn over the joystick.
    image.SetRaycastTarget(false);
    image.material().SetFloat(engine::ui_shape::kCornerRadius, cornerRadius);
    if (border > 0.0f) {
        image.material().SetFloat(engine::ui_shape::kBorderWidth, border);
    }
    return image;
}

engine::Text& AddText(engine::GameObject& parent, const std::string& name, glm::vec2 size, float fontSize,
                      glm::vec4 colour, glm::vec2 position = {0.0f, 0.0f}) {
    auto& label =
        AddBox(parent, name, size, {0.5f, 0.5f}, position).gameObject().AddComponent<engine::Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    label.material().SetFloat(engine::ui_shape::kBold, 1.0f);
    return label;
}

// What differs between the rings: the fill colour, the offset from the target in fractions of the
// screen, and whether the ring is held inside the screen margins.
struct RingLook {
    glm::vec4 fill;
    glm::vec2 offset;
    bool clamped;
};

// A 90 px ring: a pale track with the kind's colour filling it clockwise from the top.
void BuildInteractView(engine::GameObject& root, const RingLook& look) {
    constexpr float kSize = 90.0f;
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(glm::vec2(kSize));
    AddShape(root, "Back", glm::vec2(kSize), HexColour(0x2D3142, 0.35f), kSize * 0.5f);
    AddShape(root, "Track", glm::vec2(kSize), kRingTrack, kSize * 0.5f, kSize * 0.14f);
    // Same size, radius and border as the track (0.14 of 90 is 12.6 px), so the filled arc lies
    // exactly over it. Change both together.
    engine::Image& fill = AddShape(root, "Fill", glm::vec2(kSize), look.fill, kSize * 0.5f, kSize * 0.14f);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Radial360);
    fill.SetFillOrigin(engine::FillOrigin::Top);
    fill.SetFillClockwise(true);
    auto& view = root.AddComponent<InteractView>();
    view._offset = look.offset;
    view.SetClampToTheCanvasBoundaries(look.clamped);
    view.SetFillImage(&fill);
}

// A red plate 0.12 of the screen height above its target. It isn't clamped, so it leaves the
// screen along with the target.
void BuildClosedBadge(engine::GameObject& root) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({190.0f, 64.0f});
    AddShape(root, "Plate", {190.0f, 64.0f}, HexColour(0xEB5757), 18.0f);
    AddText(root, "Caption", {190.0f, 64.0f}, 36.0f, kWhite).SetText("CLOSED");
    auto& follower = root.AddComponent<UIFollowObject>();
    follower._offset = {0.0f, 0.12f};
    follower.SetClampToTheCanvasBoundaries(false);
    // Ends inactive, so a spawned badge stays out of sight until Show activates it.
    root.SetActive(false);
}

// A white pill with a banknote and the price; a second line for the level on upgrade tiles.
void BuildPriceLabel(engine::GameObject& root) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({170.0f, 64.0f});
    AddShape(root, "Plate", {170.0f, 64.0f}, HexColour(0xFFFFFF, 0.94f), 32.0f);
    // Counted from the centre, the banknote spans x -73 to -27 and the price box -28 to 76, inside
    // the plate's -85 to 85. A wider price box would run into the note or off the plate.
    engine::Image& note =
        AddShape(root, "Banknote", {46.0f, 28.0f}, HexColour(0x3DBB5C), 5.0f, 0.0f, {-50.0f, 0.0f});
    AddShape(note.gameObject(), "Band", {12.0f, 28.0f}, HexColour(0x2A8F45), 2.0f);
    engine::Text& price = AddText(root, "Price", {104.0f, 60.0f}, 38.0f, kInk, {24.0f, 0.0f});
    // Centred 50 up and 40 tall, the level plate runs from 30 to 70 and so just overlaps the top
    // of the pill, which ends at 32.
    engine::Image& levelPlate =
        AddShape(root, "Level", {230.0f, 40.0f}, HexColour(0x2F80ED), 20.0f, 0.0f, {0.0f, 50.0f});
    engine::Text& level = AddText(levelPlate.gameObject(), "LevelText", {220.0f, 40.0f}, 24.0f, kWhite);
    auto& view = root.AddComponent<TackingMoneyProgressView>();
    // A little above the tile's centre, so the tile and whoever stands on it stay in sight.
    view._offset = {0.0f, 0.03f};
    view.SetClampToTheCanvasBoundaries(false);
    view.SetPriceLabel(&price);
    // The view gets the plate as well as the text, so the whole line can be switched and not only
    // its words.
    view.SetLevelLabel(&level, &levelPlate.gameObject());
    // Hidden to begin with, so a tile without a level shows its price alone.
    levelPlate.gameObject().SetActive(false);
}

} // namespace

std::vector<std::pair<std::string, std::function<void(engine::GameObject&)>>> WidgetTemplateBuilders() {
    using namespace widget_templates;
    // The builder it returns holds its own copy of the look, because it is called after this
    // function has returned, when a reference to the argument would dangle.
    const auto ring = [](RingLook look) {
        return [look](engine::GameObject& root) {
            BuildInteractView(root, look);
        };
    };
    // The offsets lift each ring above its target, the player's the furthest. Clamping shows near
    // the edges: a reception target at viewport height 0.9 gives 0.97 with its offset, which is
    // held at 0.92.
    return {
        {kReception, ring({HexColour(0x2F80ED), {0.0f, 0.07f}, true})},
        {kKitchen, ring({HexColour(0xF2994A), {0.0f, 0.07f}, true})},
        {kPharmacy, ring({HexColour(0x27AE60), {0.0f, 0.07f}, true})},
        {kCellObject, ring({HexColour(0xEB5757), {0.0f, 0.05f}, true})},
        {kPlayer, ring({HexColour(0xF2C94C), {0.0f, 0.11f}, false})},
        {kClosedBadge, BuildClosedBadge},
        {kPriceLabel, BuildPriceLabel},
    };
}

void RegisterWidgetTemplates(engine::Engine& engine) {
    // The list is a temporary that lives until the loop ends, so its builders can be moved out
    // instead of copied.
    for (auto& [name, builder] : WidgetTemplateBuilders()) {
        engine.RegisterTemplate(name, std::move(builder));
    }
}

UIManager& BuildUIManager(engine::Scene& scene) {
    engine::Canvas& canvas = engine::CreateCanvas(scene, "WorldInterface");
    canvas.SetSortOrder(-1);
    engine::GameObject& canvasRoot = canvas.gameObject();
    engine::RectTransform& container = engine::CreateUiObject(canvasRoot, "WorldViews");
    // Corner anchors with no extra size stretch the container over the whole canvas. Followers
    // place themselves by anchors in fractions of the screen, so a viewport point of (0.5, 0.5)
    // lands in mid-screen only while the container covers all of it.
    container.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    container.SetSizeDelta({0.0f, 0.0f});

    // Right under the wallet and slim: goals at the top of the view (the first plots, an arrow
    // 2 m over them) show below it.
    engine::RectTransform& tips =
        AddBox(canvasRoot, "TipsView", {640.0f, 84.0f}, {0.5f, 1.0f}, {0.0f, -184.0f});
    AddShape(tips.gameObject(), "Plate", {640.0f, 84.0f}, kWhite, 28.0f);
    // The text box is 40 narrower than the plate, which leaves a margin of 20 at each end.
    engine::Text& tipsText = AddText(tips.gameObject(), "Text", {600.0f, 78.0f}, 38.0f, kInk);
    auto& tipsView = tips.gameObject().AddComponent<TipsView>();
    tipsView.SetTextDisplay(&tipsText);

    // A hand dragging a ring, bottom centre: centred on the joystick's resting place (1.25 stick
    // radii up), the hand and its ring sliding from side to side.
    // Drawn over the joystick itself, on a canvas above the screen interface.
    engine::Canvas& hintCanvas = engine::CreateCanvas(scene, "TutorialInterface");
    hintCanvas.SetSortOrder(1);
    engine::RectTransform& hint =
        AddBox(hintCanvas.gameObject(), "TutorialJoystick", {520.0f, 300.0f}, {0.5f, 0.0f}, {0.0f, 25.0f});
    AddShape(hint.gameObject(), "Track", {360.0f, 24.0f}, HexColour(0xFFFFFF, 0.45f), 12.0f);
    // The ring and the hand hang under this one box, so moving it slides them together while the
    // track stays still.
    engine::RectTransform& drag = AddBox(hint.gameObject(), "Drag", {200.0f, 200.0f});
    AddShape(drag.gameObject(), "Ring", {150.0f, 150.0f}, HexColour(0xFFFFFF, 0.95f), 75.0f, 18.0f);
    AddShape(drag.gameObject(), "Palm", {78.0f, 92.0f}, HexColour(0xFFD9B8), 32.0f, 0.0f, {34.0f, -62.0f});
    AddShape(drag.gameObject(), "Finger", {30.0f, 72.0f}, HexColour(0xFFD9B8), 15.0f, 0.0f, {14.0f, -12.0f});
    AddShape(drag.gameObject(), "Cuff", {84.0f, 26.0f}, HexColour(0x2F80ED), 8.0f, 0.0f, {38.0f, -114.0f});
    hint.gameObject().AddComponent<JoystickHintView>(drag);

    // Comes last because the manager takes the container, the tips panel and the hint as
    // arguments, and hides the latter two in its OnCreate.
    return canvasRoot.AddComponent<UIManager>(container.gameObject(),
                                              UIManagerTemplates{.reception = widget_templates::kReception,
                                                                 .kitchen = widget_templates::kKitchen,
                                                                 .pharmacy = widget_templates::kPharmacy,
                                                                 .cellObject = widget_templates::kCellObject,
                                                                 .player = widget_templates::kPlayer},
                                              &tipsView, &hint.gameObject());
}

} // namespace prison
