/*
 * Asks the input system which element lies under a screen point and compares the name of the hit
 * with the expected one. The raycast is called directly, so no pointer events are involved, and in
 * most tests no frame runs between a change and the next query. The tests cover drawing order, the
 * settings that let a point pass through an element, layout and parent changes, rotated shapes and
 * the order of canvases. Points are in pixels with y growing upwards, and at the default screen
 * size one pixel equals one canvas unit.
 */
#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using uitest::ImageBox;

// Two overlapping siblings, the later one with a child: every test pokes one of these points.
//   Back  (100..500, 100..500)   Front (300..700, 300..700)   FrontChild (350..450, 350..450)
struct Layers {
    uitest::UiScene ui;
    engine::RectTransform& back = ImageBox(ui.root(), "Back", {100, 100}, {400, 400});
    engine::RectTransform& front = ImageBox(ui.root(), "Front", {300, 300}, {400, 400});
    // The offset counts from Front's lower left corner: 300 + 50 gives the 350 at which the child
    // starts.
    engine::RectTransform& frontChild = ImageBox(front.gameObject(), "FrontChild", {50, 50}, {100, 100});

    // Turns a miss into the text "none", so that hits and misses can be compared in the same way.
    std::string HitName(glm::vec2 at) {
        engine::GameObject* hit = ui.input.Raycast(at);
        return hit != nullptr ? hit->name() : "none";
    }
};

// The layers are kept apart from the fixture so that the table test below can build a new set for
// each case.
struct HitTest : Layers, ::testing::Test {};

TEST_F(HitTest, PicksTheTopmostElementOnly) {
    EXPECT_EQ(HitName({200, 200}), "Back");
    // At (360, 310) the point is inside both siblings, but its y of 310 is below the child, which
    // starts at 350.
    EXPECT_EQ(HitName({350 + 10, 300 + 10}), "Front"); // overlap of the siblings: the later one
    EXPECT_EQ(HitName({400, 400}), "FrontChild");      // child over its parent
    EXPECT_EQ(HitName({650, 650}), "Front");
    EXPECT_EQ(HitName({800, 800}), "none");
    EXPECT_EQ(HitName({-50, 200}), "none"); // off the screen
}

TEST(HitTestFilters, PassesThroughWhatDoesNotCatchThePointer) {
    struct Case {
        const char* name;
        std::function<void(Layers&)> change;
        glm::vec2 at;
        const char* before;
        const char* after;
    };
    const glm::vec2 overlap{360, 310}; // Back and Front, not FrontChild
    const glm::vec2 inChild{400, 400};
    auto image = [](engine::RectTransform& r) {
        return r.gameObject().GetComponent<engine::Image>();
    };
    const Case cases[] = {
        {"non-raycast image", [&](Layers& t) { image(t.front)->SetRaycastTarget(false); }, overlap, "Front",
         "Back"},
        {"non-raycast child", [&](Layers& t) { image(t.frontChild)->SetRaycastTarget(false); }, inChild,
         "FrontChild", "Front"},
        {"disabled image", [&](Layers& t) { image(t.front)->SetEnabled(false); }, overlap, "Front", "Back"},
        // The child goes through with its parent.
        {"group not blocking",
         [](Layers& t) { t.front.gameObject().AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false); },
         inChild, "FrontChild", "Back"},
        {"disabled non-blocking group",
         [](Layers& t) {
             // Same settings as the case above except that the group is disabled, so the hit must
             // stay as it was.
             auto& group = t.front.gameObject().AddComponent<engine::CanvasGroup>();
             group.SetBlocksRaycasts(false);
             group.SetEnabled(false);
         },
         inChild, "FrontChild", "FrontChild"},
        {"inactive object", [](Layers& t) { t.front.gameObject().SetActive(false); }, inChild, "FrontChild",
         "Back"},
        {"inactive child", [](Layers& t) { t.frontChild.gameObject().SetActive(false); }, inChild,
         "FrontChild", "Front"},
        {"non-interactable group still blocks",
         [](Layers& t) { t.front.gameObject().AddComponent<engine::CanvasGroup>().SetInteractable(false); },
         inChild, "FrontChild", "FrontChild"},
        {"a text label catches too",
         [](Layers& t) {
             // The label covers the child exactly and has a text but no image, so a hit on it
             // shows that text alone catches the pointer.
             uitest::Box(t.frontChild.gameObject(), "Label", {0, 0}, {100, 100})
                 .gameObject()
                 .AddComponent<engine::Text>();
         },
         inChild, "FrontChild", "Label"},
        {"an empty container catches nothing",
         [](Layers& t) {
             // The container is added last and covers the point, so it would win if a bare
             // rectangle without a graphic could be hit.
             uitest::Box(t.ui.root(), "Container", {0, 0}, {1000, 1000});
         },
         inChild, "FrontChild", "FrontChild"},
        {"destroyed object", [](Layers& t) { t.ui.engine.DestroyImmediate(t.front.gameObject()); }, inChild,
         "FrontChild", "Back"},
    };
    for (const Case& c : cases) {
        // The changes are not undone, and one of them destroys an object, so every case starts
        // from new layers.
        Layers layers;
        // The hit before the change is checked too. It proves the point was on the intended
        // element, so a different result afterwards comes from the change.
        EXPECT_EQ(layers.HitName(c.at), c.before) << c.name;
        c.change(layers);
        EXPECT_EQ(layers.HitName(c.at), c.after) << c.name;
    }
}

TEST_F(HitTest, SeesLayoutChangesAtOnce) {
    EXPECT_EQ(HitName({175, 175}), "Back");
    front.SetAnchoredPosition({150, 150}); // Front 150..550, its child 200..300
    EXPECT_EQ(HitName({175, 175}), "Front");
    // Front now starts at 150, so (120, 120) is left to Back, which starts at 100.
    EXPECT_EQ(HitName({120, 120}), "Back");
    // The same pixel now stands for unit (240, 240), which is inside the child's 200..300.
    ui.input.SetScreenSize({540, 960}); // scale 0.5: the child now covers 100..150 px
    EXPECT_EQ(HitName({120, 120}), "FrontChild");
}

TEST_F(HitTest, SeesReparentingThroughTheRectTransformAtOnce) {
    EXPECT_EQ(HitName({400, 400}), "FrontChild");
    // The child keeps its offset of 50 and applies it to Back's corner: 100 + 50 = 150. It also
    // takes Back's place in the drawing order, so Front covers it wherever they overlap.
    frontChild.SetParent(&back); // now 150..250, drawn with Back under Front
    EXPECT_EQ(HitName({400, 400}), "Front");
    EXPECT_EQ(HitName({200, 200}), "FrontChild");
    // The plain object path is picked up by the next frame's snapshot.
    frontChild.gameObject().SetParent(&front.gameObject(), false);
    ui.Frame();
    EXPECT_EQ(HitName({400, 400}), "FrontChild");
    EXPECT_EQ(HitName({200, 200}), "Back");
}

TEST_F(HitTest, RotatedElementIsHitByItsShapeNotItsBounds) {
    front.gameObject().SetActive(false);
    engine::RectTransform& bar = ImageBox(ui.root(), "Bar", {0, 0}, {400, 40});
    // With anchors and pivot at the centre, the zero offset given above puts the bar's middle at
    // the middle of the screen, and the rotation turns about that point.
    bar.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    bar.SetPivot({0.5f, 0.5f});
    bar.SetRotation(45); // a diagonal bar through (540, 960)
    // The point lies about 141 along the bar's axis, within its half length of 200. The next one
    // is just as far away but straight across the axis, where the bar reaches only 20. The bounds
    // extend about 156 each way, so a test against them would wrongly accept it.
    EXPECT_EQ(HitName({540 + 100, 960 + 100}), "Bar");
    EXPECT_EQ(HitName({540 + 100, 960 - 100}), "none"); // inside its bounds
}

TEST(HitTestCanvases, HigherSortOrderIsOnTopWhateverTheCreationOrder) {
    uitest::UiScene ui;
    engine::Canvas& overlay = engine::CreateCanvas(ui.engine.activeScene(), "Overlay");
    ImageBox(ui.root(), "Lower", {0, 0}, {200, 200});
    ImageBox(overlay.gameObject(), "Upper", {0, 0}, {200, 200});
    EXPECT_EQ(ui.input.Raycast({100, 100})->name(), "Upper"); // same order: enabled later is on top
    // This canvas was created first and lost the tie above, so the raised order alone brings it to
    // the top.
    ui.canvas.SetSortOrder(5);
    EXPECT_EQ(ui.input.Raycast({100, 100})->name(), "Lower");
    // A disabled canvas takes its elements out of hit testing, and the other canvas is hit again
    // despite its lower order.
    ui.canvas.SetEnabled(false);
    EXPECT_EQ(ui.input.Raycast({100, 100})->name(), "Upper");
    overlay.gameObject().SetActive(false);
    EXPECT_EQ(ui.input.Raycast({100, 100}), nullptr);
}

} // namespace
