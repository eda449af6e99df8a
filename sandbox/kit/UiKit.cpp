/*
 * Builds interface elements out of a few layers. AddElement places a rectangle, AddImage puts a
 * graphic on it, and the larger widgets combine images, labels and RoundShape before adding the
 * component that gives them behaviour. Widgets return the part a caller goes on to use, such as
 * the fill image, the button or the joystick, which is not always the outermost object. Pointer
 * input goes to the one image in a widget created with `catchesPointer` true; the decorations and
 * labels over it let it through.
 */
#include "sandbox/kit/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/UiShapeProperties.h"
#include "sandbox/components/JoystickView.h"
#include "sandbox/components/ToggleIndicator.h"

namespace sandbox {

void RoundShape(engine::Graphic& graphic, float radius, float border) {
    graphic.material().SetFloat(engine::ui_shape::kCornerRadius, radius);
    // With no border the width is left as it was, so calling this again without one does not turn
    // a ring back into a filled shape.
    if (border > 0) {
        graphic.material().SetFloat(engine::ui_shape::kBorderWidth, border);
    }
}

engine::RectTransform& AddElement(engine::GameObject& parent, std::string name, const UiPlace& place) {
    engine::RectTransform& rect = engine::CreateUiObject(parent, std::move(name));
    // With both anchors on one point the rectangle does not stretch with its parent, so the size
    // delta set below is its actual size.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetPivot(place.anchor);
    rect.SetAnchoredPosition(place.position);
    rect.SetSizeDelta(place.size);
    return rect;
}

engine::Image& AddImage(engine::GameObject& parent, std::string name, const UiPlace& place, glm::vec4 colour,
                        bool catchesPointer) {
    auto& image = AddElement(parent, std::move(name), place).gameObject().AddComponent<engine::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(catchesPointer);
    return image;
}

engine::Text& AddLabel(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                       engine::HorizontalAlign horizontal, engine::VerticalAlign vertical, glm::vec4 colour,
                       float margin) {
    engine::RectTransform& rect = engine::CreateUiObject(parent, std::move(name));
    // Anchors on opposite corners make the label follow its parent's size, and the size delta is
    // then added to it: a margin of 10 in a 200 by 80 parent leaves 180 by 60.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta(glm::vec2(-2.0f * margin));
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(horizontal, vertical);
    label.SetColor(colour);
    // Text lies over the element it describes, so it must not take the pointer from it.
    label.SetRaycastTarget(false);
    return label;
}

engine::Image& AddProgressRing(engine::GameObject& parent, std::string name, const UiPlace& place,
                               glm::vec4 colour, float startFill) {
    // `name` is copied, not moved, because the track and fill names are built from it below. The
    // holder carries the placement, so moving or hiding the whole ring means acting on the parent
    // of the returned fill.
    engine::RectTransform& holder = AddElement(parent, name, place);
    const float radius = std::min(place.size.x, place.size.y) * 0.5f;
    // A ring 100 units across has a radius of 50 and a band 14 wide. Track and fill share both
    // values, so the fill covers the track exactly.
    const float band = radius * 0.28f;
    engine::Image& track = AddImage(holder.gameObject(), name + " Track",
                                    {.anchor = {0.5f, 0.5f}, .size = place.size}, palette::kRingTrack);
    RoundShape(track, radius, band);
    engine::Image& fill =
        AddImage(holder.gameObject(), name + " Fill", {.anchor = {0.5f, 0.5f}, .size = place.size}, colour);
    RoundShape(fill, radius, band);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Radial360);
    fill.SetFillOrigin(engine::FillOrigin::Top);
    fill.SetFillClockwise(true);
    fill.SetFillAmount(startFill);
    return fill;
}

engine::Image& AddProgressBar(engine::GameObject& parent, std::string name, const UiPlace& place,
                              glm::vec4 colour, float startFill) {
    // Half the shorter side rounds the ends fully: a 300 by 20 bar gets a radius of 10.
    const float pill = std::min(place.size.x, place.size.y) * 0.5f;
    engine::Image& track = AddImage(parent, name, place, palette::kRingTrack);
    RoundShape(track, pill);
    // The fill is a child of the track at its full size, and progress changes its fill amount
    // rather than its width. Moving the track moves both.
    engine::Image& fill =
        AddImage(track.gameObject(), name + " Fill", {.anchor = {0.5f, 0.5f}, .size = place.size}, colour);
    RoundShape(fill, pill);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::FillOrigin::Left);
    fill.SetFillAmount(startFill);
    return fill;
}

engine::Button& AddButton(engine::GameObject& parent, std::string name, const UiPlace& place,
                          const std::string& caption, glm::vec4 colour) {
    // The face is what the pointer hits, and the button component is added to the same object once
    // the caption is in place.
    engine::Image& face = AddImage(parent, std::move(name), place, colour, true);
    RoundShape(face, std::min(place.size.x, place.size.y) * 0.5f);
    engine::Text& label =
        AddLabel(face.gameObject(), "Caption", caption, 44.0f, engine::HorizontalAlign::Center,
                 engine::VerticalAlign::Middle, palette::kWhite);
    label.material().SetFloat(engine::ui_shape::kBold, 1.0f);
    return face.gameObject().AddComponent<engine::Button>();
}

engine::Toggle& AddToggle(engine::GameObject& parent, std::string name, const UiPlace& place,
                          const std::string& caption, bool isOn) {
    // The whole row catches the pointer; the box and the mark are drawn on it.
    engine::Image& row = AddImage(parent, std::move(name), place, glm::vec4(1, 1, 1, 0), true);
    // The row's height sets the other sizes. A 400 by 60 row gets a box of 60 with corners of 12,
    // a mark of 36, and a caption 400 - 60 - 24 = 316 wide against the right edge, leaving a gap
    // of 24 after the box. The row must be wider than its height plus 24 for the caption to have
    // any room.
    const float box = place.size.y;
    engine::Image& square =
        AddImage(row.gameObject(), "Box", {.anchor = {0, 0.5f}, .size = glm::vec2(box)}, palette::kRingTrack);
    RoundShape(square, box * 0.2f);
    engine::Image& mark = AddImage(square.gameObject(), "Mark",
                                   {.anchor = {0.5f, 0.5f}, .size = glm::vec2(box * 0.6f)}, palette::kCash);
    RoundShape(mark, box * 0.12f);
    engine::RectTransform& captionArea =
        AddElement(row.gameObject(), "Caption Area",
                   {.anchor = {1, 0.5f}, .size = {place.size.x - box - 24.0f, place.size.y}});
    AddLabel(captionArea.gameObject(), "Caption", caption, 44.0f, engine::HorizontalAlign::Left,
             engine::VerticalAlign::Middle);
    auto& toggle = row.gameObject().AddComponent<engine::Toggle>();
    // Sets the starting state without raising a change event, as the user has not changed anything
    // yet.
    toggle.SetIsOnWithoutNotify(isOn);
    row.gameObject().AddComponent<ToggleIndicator>(mark.gameObject());
    return toggle;
}

engine::Joystick& AddJoystick(engine::GameObject& canvasRoot, const UiPlace& area, float radius) {
    engine::Image& touchArea = AddImage(canvasRoot, "Joystick Area", area, glm::vec4(1, 1, 1, 0), true);
    auto& stick =
        touchArea.gameObject().AddComponent<engine::Joystick>(engine::JoystickDef{.radius = radius});
    // Ring and knob sit on the canvas's bottom-left corner and are moved to the stick's points.
    engine::Image& ring =
        AddImage(canvasRoot, "Joystick Ring", {.anchor = {0, 0}, .size = glm::vec2(radius * 2.0f)},
                 glm::vec4(1, 1, 1, 0.55f));
    engine::Image& knob =
        AddImage(canvasRoot, "Joystick Knob", {.anchor = {0, 0}, .size = glm::vec2(radius * 0.9f)},
                 palette::WithAlpha(palette::kButton, 0.9f));
    RoundShape(ring, radius, radius * 0.12f);
    RoundShape(knob, radius);
    for (engine::Image* image : {&ring, &knob}) {
        // AddElement put the pivot on the anchor, here the bottom-left corner. Centring it makes a
        // position set on the rectangle mean the middle of the ring or knob.
        image->gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    }
    ring.gameObject().AddComponent<JoystickView>(stick,
                                                 *ring.gameObject().GetComponent<engine::RectTransform>(),
                                                 *knob.gameObject().GetComponent<engine::RectTransform>());
    return stick;
}

} // namespace sandbox
