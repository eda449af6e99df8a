/*
 * Checks the interface widgets that float over objects in the level. The first part feeds viewport
 * points straight to WidgetAnchor and compares the anchor it returns. The second part builds a
 * camera, a player and the UI manager, spawns widgets through the manager and drives them by
 * Setup, Show, Hide and the player's floor changes. Two states run through those tests: IsActive
 * tells whether a widget has been asked to show, and its object's active flag tells whether it is
 * on screen now. They differ while the player is on another floor and while a hide is still
 * playing.
 */
#include "../GameTestFixture.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/level/PrisonInfo.h"
#include "game/presentation/InteractView.h"
#include "game/presentation/TipsView.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/WidgetTemplates.h"
#include "game/zones/TackingMoneyProgressView.h"

#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- anchoring

struct AnchorCase {
    const char* name;
    glm::vec3 viewport; // the target's viewport point and depth
    // Added to the viewport point in the same units, so 0.1 is a tenth of the screen.
    glm::vec2 offset;
    bool clamp;
    glm::vec2 anchor;
};

class WidgetAnchoring : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(WidgetAnchoring, AddsTheOffsetAndKeepsClampedWidgetsWithinTheMargins) {
    const AnchorCase& c = GetParam();
    const glm::vec2 anchor = prison::WidgetAnchor(c.viewport, c.offset, c.clamp);
    EXPECT_NEAR(anchor.x, c.anchor.x, 1e-6f);
    EXPECT_NEAR(anchor.y, c.anchor.y, 1e-6f);
}

// Clamped anchors stay within 0.1 to 0.9 across and 0.08 to 0.92 up, after the offset is added:
// (-0.2, 1.3) with offset 0.05 becomes (-0.2, 1.35), then (0.1, 0.92). A negative depth means the
// target is behind the camera. Clamped, it goes to the lower left corner (0.1, 0.08), though its
// own (0.3, 0.5) lies within the margins. Unclamped, depth changes nothing and -0.4 + 0.11 stays
// at -0.29, off the screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, WidgetAnchoring,
    ::testing::Values(AnchorCase{"CentreWithOffset", {0.5f, 0.5f, 10.0f}, {0.0f, 0.1f}, true, {0.5f, 0.6f}},
                      AnchorCase{"FarRightClamped", {1.7f, 0.5f, 10.0f}, {0.0f, 0.0f}, true, {0.9f, 0.5f}},
                      AnchorCase{"BelowClamped", {0.4f, -0.3f, 10.0f}, {0.0f, 0.0f}, true, {0.4f, 0.08f}},
                      AnchorCase{"TopLeftClamped", {-0.2f, 1.3f, 10.0f}, {0.0f, 0.05f}, true, {0.1f, 0.92f}},
                      AnchorCase{"BehindTheCamera", {0.3f, 0.5f, -4.0f}, {0.0f, 0.0f}, true, {0.1f, 0.08f}},
                      AnchorCase{
                          "OffScreenUnclamped", {1.7f, -0.4f, 10.0f}, {0.0f, 0.11f}, false, {1.7f, -0.29f}},
                      AnchorCase{"BehindUnclamped", {0.3f, 0.5f, -4.0f}, {0.0f, 0.0f}, false, {0.3f, 0.5f}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- widgets in a scene

class WidgetTest : public game_test::ZoneFixture {
protected:
    // Templates are registered before anything is spawned, because the manager makes its widgets
    // by template name. The prison info and the player are bound before Build makes the manager,
    // so both can already be resolved at that point.
    WidgetTest() {
        prison::RegisterWidgetTemplates(engine);
        auto& cameraObject = scene().CreateObject("Main Camera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetMain(true);
        camera->SetViewportSize(1080, 1920);
        auto& levelObject = scene().CreateObject("Prison");
        prisonInfo = &levelObject.AddComponent<prison::PrisonInfo>();
        scene().container().BindInstance<prison::PrisonInfo>(*prisonInfo);
        scene().container().BindInstance<prison::Player>(*player);

        Build([&] { manager = &prison::BuildUIManager(scene()); });
        target = &scene().CreateObject("Target");
        // Straight ahead of the camera, so the target projects onto the viewport's centre (0.5,
        // 0.5) and a widget's anchor there is 0.5 plus its offset.
        target->transform().SetPosition(glm::vec3(0, 0, 10));
    }

    // Reading the minimum is enough because a follower's two anchors coincide, which the first
    // widget test checks.
    glm::vec2 Anchor(const prison::UIFollowObject& widget) const {
        return widget.gameObject().GetComponent<engine::RectTransform>()->anchorMin();
    }

    engine::Camera* camera = nullptr;
    prison::PrisonInfo* prisonInfo = nullptr;
    prison::UIManager* manager = nullptr;
    engine::GameObject* target = nullptr;
};

// Setup places the widget at once, before any frame has run: 0.5 + 0.1 gives 0.6. Afterwards it
// takes a tick to catch up. A target at x 100 and depth 10 is far beyond the right edge, so the
// anchor stops at the margin, 0.9. Show is never called, so following does not depend on it.
TEST_F(WidgetTest, AWidgetFollowsItsTargetOnEveryLevelTick) {
    prison::InteractView* view = manager->SpawnReceptionInteractView();
    ASSERT_NE(view, nullptr);
    view->_offset = glm::vec2(0.0f, 0.1f);
    view->Setup(*target);
    EXPECT_NEAR(Anchor(*view).x, 0.5f, 1e-5f);
    EXPECT_NEAR(Anchor(*view).y, 0.6f, 1e-5f);
    EXPECT_EQ(view->gameObject().GetComponent<engine::RectTransform>()->anchorMax(), Anchor(*view));

    target->transform().SetPosition(glm::vec3(100, 0, 10));
    Frames(1);
    EXPECT_NEAR(Anchor(*view).x, 0.9f, 1e-5f);
}

TEST_F(WidgetTest, ProgressWidgetsAreHiddenAndEmptyUntilShownWithTheirKindsLook) {
    struct Kind {
        prison::InteractView* view;
        float offsetY;
        bool clamped;
    };
    // The player's own widget is the odd one out, with the largest offset and no clamping.
    const std::vector<Kind> kinds = {{manager->SpawnReceptionInteractView(), 0.07f, true},
                                     {manager->SpawnKitchenInteractView(), 0.07f, true},
                                     {manager->SpawnPharmacyInteractView(), 0.07f, true},
                                     {manager->SpawnCellInteractView(), 0.05f, true},
                                     {manager->SpawnPlayerInteractView(), 0.11f, false}};
    for (const Kind& kind : kinds) {
        ASSERT_NE(kind.view, nullptr);
        EXPECT_FALSE(kind.view->gameObject().activeSelf());
        EXPECT_FALSE(kind.view->IsActive());
        EXPECT_FLOAT_EQ(kind.view->FillImage()->fillAmount(), 0.0f);
        EXPECT_FLOAT_EQ(kind.view->_offset.y, kind.offsetY);
        EXPECT_EQ(kind.view->ClampToTheCanvasBoundaries(), kind.clamped);
        EXPECT_EQ(kind.view->gameObject().parent(), manager->ViewsContainer());
    }
    // The fill is a fraction from 0 to 1, and it can be set before the widget is shown.
    kinds[0].view->UpdateInteractDisplay(0.4f);
    EXPECT_FLOAT_EQ(kinds[0].view->FillImage()->fillAmount(), 0.4f);
}

// The first half second lets the pop in finish. The hide is then cut off after 0.1 s, while it is
// still playing. The last half second is longer than a hide takes, so a hide that had survived
// would have switched the object off and run its callback by then.
TEST_F(WidgetTest, HideThenShowWithinThePopKillsTheHideAndItsCallbackAndEndsFullyShown) {
    prison::InteractView* view = manager->SpawnKitchenInteractView();
    view->Setup(*target);
    view->Show(nullptr);
    Seconds(0.5);
    bool hidden = false;
    view->Hide([&] { hidden = true; }, true);
    Seconds(0.1);
    view->Show(nullptr);
    Seconds(0.5);
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_TRUE(view->IsActive());
    EXPECT_FLOAT_EQ(view->transform().localScale().x, 1.0f);
}

// Without animation the object is off and the callback has run before Hide returns. With it, both
// wait for the pop: nothing has happened after 0.1 s, and both are done by 0.4 s.
TEST_F(WidgetTest, HideWithoutAnimationGoesAtOnceAndWithItAfterThePop) {
    prison::InteractView* view = manager->SpawnCellInteractView();
    view->Show(nullptr);
    int calls = 0;
    view->Hide([&] { ++calls; }, false);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(calls, 1);
    view->Show(nullptr);
    Seconds(0.5);
    view->Hide([&] { ++calls; }, true);
    Seconds(0.1);
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(calls, 1);
    Seconds(0.3);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_EQ(calls, 2);
}

// A floor change switches the object but leaves the request standing, which is why the widget
// returns by itself. Hide has to clear that request even when the object is already off; otherwise
// the last change to floor 0 would bring the widget back.
TEST_F(WidgetTest, AShownWidgetHidesOnAnotherFloorAndComesBackUnlessHiddenMeanwhile) {
    prison::InteractView* view = manager->SpawnCellInteractView();
    view->Setup(*target);
    view->Show(nullptr);
    player->ChangeFloor(1);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_TRUE(view->IsActive());
    player->ChangeFloor(0);
    EXPECT_TRUE(view->gameObject().activeSelf());

    prison::InteractView* upstairs = manager->SpawnReceptionInteractView();
    upstairs->CurrentFloorIndex = 1;
    upstairs->Show(nullptr);
    player->ChangeFloor(1);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_TRUE(upstairs->gameObject().activeSelf());
    view->Hide(nullptr, false);
    player->ChangeFloor(0);
    EXPECT_FALSE(view->gameObject().activeSelf());
    EXPECT_FALSE(upstairs->gameObject().activeSelf());
}

// Show only records the request while the floors differ, and the next matching floor change
// carries it out.
TEST_F(WidgetTest, AWidgetShownWhileThePlayerIsOnAnotherFloorWaitsForThePlayerToComeBack) {
    prison::InteractView* view = manager->SpawnReceptionInteractView();
    view->Setup(*target);
    player->ChangeFloor(1);
    view->Show(nullptr);
    EXPECT_TRUE(view->IsActive());
    EXPECT_FALSE(view->gameObject().activeSelf());
    player->ChangeFloor(0);
    EXPECT_TRUE(view->gameObject().activeSelf());
}

TEST_F(WidgetTest, TheManagerStartsWithTheTipsAndTheJoystickHintHidden) {
    prison::TipsView* tips = manager->GetTipsView();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->gameObject().activeSelf());
    tips->SetText("WALK TO THE CASH");
    tips->Show();
    EXPECT_TRUE(tips->gameObject().activeSelf());
    EXPECT_EQ(tips->TextDisplay()->text(), "WALK TO THE CASH");
    tips->Hide(true);
    Seconds(0.5);
    EXPECT_FALSE(tips->gameObject().activeSelf());

    // On a canvas of its own, over the joystick.
    engine::GameObject* hint = manager->gameObject().scene().Find("TutorialJoystick");
    // Find returns the hint although it is switched off, so it can be checked before it is first
    // shown.
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->activeSelf());
    manager->TutorialJoystick(true);
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(WidgetTest, ThePriceLabelShowsTheAbbreviatedPriceALevelLineWhenGivenAndShrinksAway) {
    auto* label = dynamic_cast<prison::TackingMoneyProgressView*>(
        manager->SpawnFollowObjectView(prison::widget_templates::kPriceLabel));
    // Covers both ways to fail: an unknown template gives null, and a widget of another type
    // becomes null in the cast.
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_FALSE(label->ClampToTheCanvasBoundaries());
    label->Setup(*target);
    label->UpdateCostDisplay(1450);
    // 1450 is 1.45 thousand, shown with one decimal and rounded up; 350 is written out in full.
    EXPECT_EQ(label->PriceLabel()->text(), "1.5k");
    label->UpdateCostDisplay(350);
    EXPECT_EQ(label->PriceLabel()->text(), "350");

    // The level text's parent is the badge, so the whole badge comes and goes and not just its
    // words.
    engine::GameObject* badge = label->LevelLabel()->gameObject().parent();
    label->SetLevelText("");
    EXPECT_FALSE(badge->activeSelf());
    label->SetLevelText("LV 2");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(label->LevelLabel()->text(), "LV 2");

    label->Show(nullptr);
    Seconds(0.3);
    // The request ends at once, but the object stays on while it shrinks: still active after 0.3
    // s, gone by 0.6 s.
    label->Hide();
    EXPECT_FALSE(label->IsActive());
    Seconds(0.3);
    EXPECT_TRUE(label->gameObject().activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(label->gameObject().activeSelf());
    // Hidden by its zone, it stays away when the player changes floors.
    player->ChangeFloor(0);
    EXPECT_FALSE(label->gameObject().activeSelf());
}

TEST_F(WidgetTest, TheClosedBadgeIsAPlainUnclampedFollower) {
    prison::UIFollowObject* badge = manager->SpawnFollowObjectView(prison::widget_templates::kClosedBadge);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->ClampToTheCanvasBoundaries());
    EXPECT_FLOAT_EQ(badge->_offset.y, 0.12f);
    // A name without a template gives null, so callers have to check what they get.
    EXPECT_EQ(manager->SpawnFollowObjectView("NoSuchWidget"), nullptr);
}

} // namespace
