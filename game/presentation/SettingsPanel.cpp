#include "game/presentation/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/UiShapeProperties.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/presentation/HexColour.h"
#include "game/presentation/ToggleLook.h"
#include "ui/animations/RotateAnimation.h"
#include "ui/buttons/SimpleSettingsButton.h"
#include "ui/toggles/MusicToggle.h"
#include "ui/toggles/SoundToggle.h"
#include "ui/toggles/VibrationToggle.h"

#include <string>

namespace prison {

namespace {

using Driftwood::UI::Buttons::SimpleSettingsButton;

constexpr glm::vec4 kInk = HexColour(0x2D3142);
constexpr glm::vec4 kPlate{1.0f, 1.0f, 1.0f, 0.95f};
constexpr glm::vec4 kOn = HexColour(0x3DBB5C);
constexpr glm::vec4 kOff = HexColour(0x9AA0A6);
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The column at the right edge: 120 units wide, 30 from the edge and the top.
constexpr float kMargin = 30.0f;
constexpr float kGearSize = 120.0f;
constexpr glm::vec2 kSwitchSize{120.0f, 120.0f};
constexpr float kSwitchGap = 14.0f;

engine::RectTransform& Box(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size) {
    return engine::CreateUiObject(parent, name, anchor, position, size);
}

// A rectangle that fills its parent, so it folds and unfolds with it.
engine::RectTransform& Fill(engine::GameObject& parent, const std::string& name) {
    engine::RectTransform& rect = engine::CreateUiObject(parent, name);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

engine::Image& Shape(engine::RectTransform& rect, glm::vec4 colour, float radius, bool catchesPointer) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(catchesPointer);
    image.material().SetFloat(engine::ui_shape::kCornerRadius, radius);
    return image;
}

engine::Text& Label(engine::RectTransform& rect, const std::string& text, float size, glm::vec4 colour) {
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    label.material().SetFloat(engine::ui_shape::kBold, 1.0f);
    return label;
}

// The gear's picture: eight teeth (four bars through the middle) round a ring with a hole, in
// ink on a white plate.
engine::GameObject& DrawGear(engine::GameObject& gear) {
    engine::RectTransform& icon = Box(gear, "Icon", {0.5f, 0.5f}, {0, 0}, glm::vec2(kGearSize));
    for (int bar = 0; bar < 4; ++bar) {
        engine::RectTransform& t = Box(icon.gameObject(), "Teeth", {0.5f, 0.5f}, {0, 0}, {22, 92});
        t.SetPivot({0.5f, 0.5f});
        t.transform().SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(bar)});
        Shape(t, kInk, 5, false);
    }
    engine::RectTransform& ring = Box(icon.gameObject(), "Ring", {0.5f, 0.5f}, {0, 0}, {70, 70});
    ring.SetPivot({0.5f, 0.5f});
    Shape(ring, kInk, 35, false);
    engine::RectTransform& hole = Box(icon.gameObject(), "Hole", {0.5f, 0.5f}, {0, 0}, {30, 30});
    hole.SetPivot({0.5f, 0.5f});
    Shape(hole, kPlate, 15, false);
    return icon.gameObject();
}

Driftwood::UI::RotateAnimation& Turn(engine::GameObject& icon, float degrees) {
    auto& turn = icon.AddComponent<Driftwood::UI::RotateAnimation>();
    turn.SetEndRotation(degrees);
    Driftwood::UI::TweenSettings settings = Driftwood::UI::TweenSettings::GetUISettings();
    Driftwood::UI::Extensions::SetDuration(settings, 0.25f);
    turn.SetTweenSettigns(settings);
    return turn;
}

// One switch of the panel: a plate that catches the pointer, its name at the top and its state
// under it; `Behaviour` keeps the toggle in step with its setting.
template <class Behaviour>
void AddSwitch(engine::GameObject& panel, const std::string& name, const std::string& text, int index) {
    const float y = -kSwitchGap - static_cast<float>(index) * (kSwitchSize.y + kSwitchGap);
    engine::RectTransform& root = Box(panel, name, {0.5f, 1.0f}, {0, y}, kSwitchSize);
    engine::Image& plate = Shape(Fill(root.gameObject(), "Plate"), kOff, 24, false);
    engine::RectTransform& title = Box(plate.gameObject(), "Title", {0.5f, 1.0f}, {0, -14}, {116, 34});
    Label(title, text, text.size() > 6 ? 19.0f : 24.0f, kWhite);
    engine::RectTransform& state = Box(plate.gameObject(), "State", {0.5f, 0.0f}, {0, 14}, {116, 60});
    engine::Text& stateLabel = Label(state, ToggleLook::kOffText, 44, kWhite);
    // The root catches the click: an image the size of the switch, clear.
    Shape(root, {1, 1, 1, 0}, 24, true);
    root.gameObject().AddComponent<engine::Toggle>();
    root.gameObject().AddComponent<Behaviour>();
    root.gameObject().AddComponent<ToggleLook>(plate, stateLabel, kOn, kOff);
}

} // namespace

SimpleSettingsButton& BuildSettingsPanel(engine::GameObject& interfaceRoot) {
    // The panel first, so that the gear, drawn after it, stays on top.
    constexpr int kSwitches = 3;
    const float height = kSwitchGap + kSwitches * (kSwitchSize.y + kSwitchGap);
    // Under the gear, centred on it, growing down from its top edge.
    engine::RectTransform& panel =
        Box(interfaceRoot, settings_panel::kPanel, {1.0f, 1.0f}, {0, 0}, {kSwitchSize.x + 16.0f, height});
    panel.SetPivot({0.5f, 1.0f});
    panel.SetAnchoredPosition({-kMargin - kGearSize * 0.5f, -kMargin - kGearSize - 16.0f});
    Shape(panel, kPlate, 30, false);
    AddSwitch<Driftwood::UI::Toggles::MusicToggle>(panel.gameObject(), settings_panel::kMusic, "MUSIC", 0);
    AddSwitch<Driftwood::UI::Toggles::SoundToggle>(panel.gameObject(), settings_panel::kSound, "SOUND", 1);
    AddSwitch<Driftwood::UI::Toggles::VibrationToggle>(panel.gameObject(), settings_panel::kVibration,
                                                       "VIBRATION", 2);

    engine::RectTransform& gearRect =
        Box(interfaceRoot, settings_panel::kGear, {1.0f, 1.0f}, {-kMargin, -kMargin}, glm::vec2(kGearSize));
    engine::GameObject& gear = gearRect.gameObject();
    Shape(gearRect, kPlate, kGearSize * 0.5f, true);
    engine::GameObject& icon = DrawGear(gear);
    gear.AddComponent<engine::Button>();
    // The icon turns an eighth of a turn as the panel opens and back as it closes.
    auto& open = Turn(icon, -45.0f);
    auto& close = Turn(icon, 0.0f);
    auto& button = gear.AddComponent<SimpleSettingsButton>();
    button.SetBackground(&panel);
    button.SetGearAnimations(nullptr, &open, &close);
    return button;
}

} // namespace prison
