/*
 * Checks the values that UI graphics and canvas groups report after their setters are called:
 * inherited group state, image fill settings, material floats and font size. Results are read
 * straight after each change without running a frame, so the getters must already reflect it.
 * Setters that receive an unusable value are expected to keep the previous one and log a warning,
 * which a log capture opened just before the bad call picks up. The group tests share one chain of
 * nested objects, and the others build a small scene of their own.
 */
#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// Canvas > Panel (group 0.5) > Row (no group) > Card (group 0.5, disabled group 0.1) > Icon (group 0.8)
struct GroupChain : ::testing::Test {
    uitest::UiScene ui;
    engine::GameObject& panel = engine::CreateUiObject(ui.root(), "Panel").gameObject();
    engine::GameObject& row = engine::CreateUiObject(panel, "Row").gameObject();
    engine::GameObject& card = engine::CreateUiObject(row, "Card").gameObject();
    engine::GameObject& icon = engine::CreateUiObject(card, "Icon").gameObject();
    engine::CanvasGroup& panelGroup = panel.AddComponent<engine::CanvasGroup>();
    engine::CanvasGroup& cardGroup = card.AddComponent<engine::CanvasGroup>();
    // A second group on the same object as cardGroup, so the tests can tell whether groups are
    // judged one by one or per object.
    engine::CanvasGroup& cardOffGroup = card.AddComponent<engine::CanvasGroup>();
    engine::CanvasGroup& iconGroup = icon.AddComponent<engine::CanvasGroup>();
    void SetUp() override {
        panelGroup.SetAlpha(0.5f);
        cardGroup.SetAlpha(0.5f);
        // The disabled group gets values that would show at once if it were counted: its alpha
        // would turn the card's 0.25 into 0.025, and its flag would make the icon
        // non-interactable.
        cardOffGroup.SetAlpha(0.1f);
        cardOffGroup.SetInteractable(false);
        cardOffGroup.SetEnabled(false);
        iconGroup.SetAlpha(0.8f);
    }
};

TEST_F(GroupChain, AlphaMultipliesDownTheHierarchy) {
    EXPECT_FLOAT_EQ(engine::EffectiveGroupState(panel).alpha, 0.5f);
    // The row has no group of its own and passes on what it inherits from the panel.
    EXPECT_FLOAT_EQ(engine::EffectiveGroupState(row).alpha, 0.5f);
    EXPECT_FLOAT_EQ(engine::EffectiveGroupState(card).alpha, 0.25f);
    // 0.5 from the panel, 0.5 from the card and 0.8 from the icon multiply to 0.2.
    EXPECT_FLOAT_EQ(engine::EffectiveGroupState(icon).alpha, 0.2f);

    auto& image = icon.AddComponent<engine::Image>();
    image.SetColor({1, 0.5f, 0.25f, 0.5f});
    // Only the alpha channel takes the group state: 0.5 of the image's own times the inherited 0.2
    // gives 0.1, while red, green and blue stay as set.
    EXPECT_EQ(image.EffectiveColor(), glm::vec4(1, 0.5f, 0.25f, 0.1f));

    panelGroup.SetAlpha(0);
    EXPECT_FLOAT_EQ(engine::EffectiveGroupState(icon).alpha, 0.0f);
    // A disabled group drops out of the product instead of contributing its 0, which leaves 0.5 *
    // 0.8 = 0.4.
    panelGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(engine::EffectiveGroupState(icon).alpha, 0.4f);
}

TEST_F(GroupChain, InteractableAndBlockingHoldOnlyWhenEveryGroupAgrees) {
    EXPECT_TRUE(engine::EffectiveGroupState(icon).interactable); // the disabled group does not count
    panelGroup.SetInteractable(false);
    EXPECT_FALSE(engine::EffectiveGroupState(icon).interactable);
    // The two flags are combined separately, so a non-interactable panel does not stop the icon
    // from blocking raycasts.
    EXPECT_TRUE(engine::EffectiveGroupState(icon).blocksRaycasts);
    iconGroup.SetBlocksRaycasts(false);
    EXPECT_FALSE(engine::EffectiveGroupState(icon).blocksRaycasts);
    // State flows downwards only: the icon's group has no effect on the card above it.
    EXPECT_TRUE(engine::EffectiveGroupState(card).blocksRaycasts);
}

TEST(CanvasGroupValues, AlphaIsClampedAndNonNumbersRefused) {
    uitest::UiScene ui;
    auto& group = ui.root().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    group.SetAlpha(-0.5f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    engine::LogCapture log;
    // A non-number cannot be clamped, so the call is refused and the 0 from the previous clamp
    // stays.
    group.SetAlpha(NAN);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "alpha"));
}

TEST(ImageFill, AmountIsClampedAndOriginMustFitTheMethod) {
    uitest::UiScene ui;
    auto& image = ui.root().AddComponent<engine::Image>();
    image.SetType(engine::ImageType::Filled);
    image.SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);

    image.SetFillMethod(engine::FillMethod::Radial360);
    // The origin is checked against the method in force, so Right has to be set while a method
    // that accepts it is active.
    image.SetFillOrigin(engine::FillOrigin::Right);
    image.SetFillMethod(engine::FillMethod::Horizontal); // Right is a horizontal origin: kept
    EXPECT_EQ(image.fillOrigin(), engine::FillOrigin::Right);
    image.SetFillMethod(engine::FillMethod::Vertical); // Right is not: back to Bottom
    EXPECT_EQ(image.fillOrigin(), engine::FillOrigin::Bottom);

    engine::LogCapture log;
    // Left does not fit the vertical method chosen above. This call and the one after it are both
    // refused, with one log line each, which makes the two lines counted below.
    image.SetFillOrigin(engine::FillOrigin::Left);
    image.SetFillAmount(NAN);
    EXPECT_EQ(image.fillOrigin(), engine::FillOrigin::Bottom);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(UiMaterialFloats, OwnMaterialIsPerImageSharedOneIsShared) {
    uitest::UiScene ui;
    auto& a = uitest::Box(ui.root(), "A", {0, 0}, {10, 10}).gameObject().AddComponent<engine::Image>();
    auto& b = uitest::Box(ui.root(), "B", {0, 0}, {10, 10}).gameObject().AddComponent<engine::Image>();
    EXPECT_FLOAT_EQ(a.material().GetFloat("_GrayscaleAmount"), 0.0f);
    // The second argument is returned when the float has never been set. The read above did not
    // store its 0 either, or this one would not give 0.3.
    EXPECT_FLOAT_EQ(a.material().GetFloat("_GrayscaleAmount", 0.3f), 0.3f);
    a.material().SetFloat("_GrayscaleAmount", 1.0f);
    EXPECT_FLOAT_EQ(a.material().GetFloat("_GrayscaleAmount"), 1.0f);
    // Writing to the material of one image must not create the value on the other.
    EXPECT_FALSE(b.material().HasFloat("_GrayscaleAmount"));

    auto shared = std::make_shared<engine::UiMaterial>("Locked");
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // The write goes through image a and is read through image b, since both now point at the same
    // object. The 1.0 written earlier belonged to the material that a used before.
    a.material().SetFloat("_GrayscaleAmount", 0.75f);
    EXPECT_FLOAT_EQ(b.material().GetFloat("_GrayscaleAmount"), 0.75f);

    engine::LogCapture log;
    // The refused write leaves 0.75 in the shared object, and the warning names the float so that
    // the caller can be found.
    shared->SetFloat("_GrayscaleAmount", NAN);
    EXPECT_FLOAT_EQ(shared->GetFloat("_GrayscaleAmount"), 0.75f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_GrayscaleAmount"));
}

TEST(TextLabel, RefusesNonPositiveFontSizes) {
    uitest::UiScene ui;
    auto& text = ui.root().AddComponent<engine::Text>();
    // A valid size comes first, so the refusals below have a known value to keep.
    text.SetFontSize(48);
    engine::LogCapture log;
    text.SetFontSize(0);
    text.SetFontSize(NAN);
    EXPECT_FLOAT_EQ(text.fontSize(), 48);
    EXPECT_EQ(log.Count("font size"), 2);
}

} // namespace
