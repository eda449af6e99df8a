/*
 * Drives a gear button that unfolds and folds a settings panel, and samples the panel's scale and
 * its elements' sizes at chosen moments. The fixture builds the panel first and the button last,
 * because the button records the unfolded sizes and folds the panel when it is created. Its three
 * gear animations write to one journal, which shows which of them were played or stopped and in
 * what order. The tests count time from the click, and the tap itself already takes one frame of
 * it.
 */
#include "ui/buttons/SimpleSettingsButton.h"

#include "../UiToolkitTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Driftwood::UI::Buttons::SimpleSettingsButton;
using uikit_test::RecordingAnimation;
using Journal = std::vector<std::string>;

constexpr glm::vec2 kFull{200, 40};
constexpr int kElements = 5;

// A gear at (0, 0) and a panel of five elements (200 x 40) plus one that is inactive from the
// start, with the game paused: everything here must run in real time.
struct SettingsPanel : ::testing::Test {
    // Must stay the first member: gear and background are initialised by calling it, and members
    // are initialised in declaration order.
    uikit_test::UiScene ui;
    Journal journal;
    engine::GameObject& gear = ui.Element("Gear").gameObject();
    engine::RectTransform& background = ui.Element("Background", {0, 200}, nullptr, false);
    std::vector<engine::RectTransform*> elements;
    engine::RectTransform* hidden = nullptr;
    SimpleSettingsButton* button = nullptr;

    void SetUp() override {
        for (int i = 0; i < kElements; ++i) {
            engine::RectTransform& e =
                ui.Element("Element" + std::to_string(i), {0, 0}, &background.gameObject(), false);
            e.SetSizeDelta(kFull);
            elements.push_back(&e);
        }
        hidden = &ui.Element("Hidden", {0, 0}, &background.gameObject(), false);
        // A size unlike kFull, so that a recorded or preserved value cannot be mistaken for that
        // of another element.
        hidden->SetSizeDelta({77, 7});
        // It has to be inactive before the button is created, or the closing at creation would
        // fold it too.
        hidden->gameObject().SetActive(false);

        gear.AddComponent<engine::Button>();
        auto& click = gear.AddComponent<RecordingAnimation>(&journal, "click");
        auto& open = gear.AddComponent<RecordingAnimation>(&journal, "open");
        auto& close = gear.AddComponent<RecordingAnimation>(&journal, "close");
        // The panel and the animations are handed over in the callback, in time for the closing at
        // creation, which already writes to the journal.
        button = &ui.AddConfigured<SimpleSettingsButton>(gear, [&](SimpleSettingsButton& b) {
            b.SetBackground(&background);
            b.SetGearAnimations(&click, &open, &close);
        });
        ui.engine.time().timeScale = 0;
    }
    void Click() { ui.Tap({50, 50}); }
    float Scale() const { return background.transform().localScale().x; }
    glm::vec2 Size(int i) const { return elements[static_cast<std::size_t>(i)]->sizeDelta(); }
    bool IsFull(int i) const { return glm::all(glm::lessThan(glm::abs(Size(i) - kFull), glm::vec2(1e-3f))); }
    bool IsZero(int i) const { return glm::all(glm::lessThan(glm::abs(Size(i)), glm::vec2(1e-3f))); }
    // Both axes must lie between the ends and outside the tolerance of IsZero and IsFull, so at
    // most one of the three holds. A size of (100, 20) is partial, while (200, 20) is none of
    // them.
    bool IsPartial(int i) const {
        const glm::vec2 s = Size(i);
        return s.x > 1e-3f && s.x < kFull.x - 1e-3f && s.y > 1e-3f && s.y < kFull.y - 1e-3f;
    }
};

TEST_F(SettingsPanel, StartsClosedAtCreationWithTheUnfoldedSizesRecorded) {
    EXPECT_FALSE(button->IsShown());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    for (int i = 0; i < kElements; ++i) {
        EXPECT_TRUE(IsZero(i)) << i;
        ASSERT_TRUE(button->StartSizeDelta(*elements[static_cast<std::size_t>(i)]).has_value());
        EXPECT_EQ(*button->StartSizeDelta(*elements[static_cast<std::size_t>(i)]), kFull);
    }
    EXPECT_EQ(hidden->sizeDelta(), glm::vec2(77, 7)) << "inactive elements are not folded";
    EXPECT_EQ(button->StartSizeDelta(*hidden), glm::vec2(77, 7)) << "but their size is recorded";
    // These are the entries that HideAnimation(true) leaves as well: creation closes the panel at
    // once, and without the click animation.
    EXPECT_EQ(journal, (Journal{"open.Stop", "close.Play", "close.Stop"}));
    EXPECT_EQ(button->OpenClip(), "dw.settings.open");
    EXPECT_EQ(button->CloseClip(), "dw.settings.close");
}

TEST_F(SettingsPanel, OpeningCascadesInRealTimeWhileTheGameIsPaused) {
    // Drops the entries from the closing at creation.
    journal.clear();
    Click();
    EXPECT_TRUE(button->IsShown());
    EXPECT_EQ(journal, (Journal{"click.Play", "close.Stop", "open.Play"}));
    // The tap's frame already ran 1/60 s of the cascade; count from the click.
    double now = uikit_test::UiScene::kFrame;
    // Takes times measured from the click and runs only the difference: the first call, to 0.06 s,
    // adds about 0.043 s to the tap's frame.
    auto advanceTo = [&](double t) {
        ui.Seconds(t - now);
        now = t;
    };
    // Element i unfolds from 0.1 * i to 0.1 * i + 0.1; the panel grows over the first 0.25 s.
    for (int i = 0; i < kElements; ++i) {
        // Samples each element a little past the middle of its own window. For i = 2 that is 0.26
        // s: elements 0 and 1 are full, 2 is partial, 3 and 4 are still folded, and the panel has
        // finished growing.
        const double at = 0.1 * i + 0.06;
        advanceTo(at);
        SCOPED_TRACE("at " + std::to_string(at));
        if (at < 0.25) {
            EXPECT_GT(Scale(), 0.0f);
            EXPECT_LT(Scale(), 1.0f);
        } else {
            EXPECT_NEAR(Scale(), 1.0f, 1e-4f) << "the panel is fully grown after 0.25 s";
        }
        for (int j = 0; j < kElements; ++j) {
            if (j < i) {
                EXPECT_TRUE(IsFull(j)) << j;
            } else if (j == i) {
                EXPECT_TRUE(IsPartial(j)) << j;
            } else {
                EXPECT_TRUE(IsZero(j)) << j;
            }
        }
    }
    EXPECT_TRUE(IsPartial(4)) << "the last element starts at 0.4 s";
    // Slightly past the nominal end of 0.5 s, to leave room for rounding in the frame steps.
    advanceTo(0.505);
    for (int j = 0; j < kElements; ++j) {
        EXPECT_TRUE(IsFull(j)) << j;
    }
    EXPECT_FALSE(button->CascadeSequence().IsActive()) << "the whole cascade took 0.5 s";
    EXPECT_EQ(hidden->sizeDelta(), glm::vec2(77, 7)) << "an inactive element keeps its size";
    EXPECT_DOUBLE_EQ(ui.engine.time().time, 0.0) << "no game time passed";
}

TEST_F(SettingsPanel, ClosingFoldsTheLastElementFirst) {
    // ShowAnimation changes the look but not the shown state, which is still false; that is why
    // the next click opens instead of closing.
    button->ShowAnimation(true);
    ASSERT_TRUE(IsFull(0));
    ASSERT_NEAR(Scale(), 1.0f, 1e-5f);
    Click(); // flips to open
    ui.Seconds(0.6);
    journal.clear();
    Click(); // closes
    EXPECT_FALSE(button->IsShown());
    EXPECT_EQ(journal, (Journal{"click.Play", "open.Stop", "close.Play"}));
    double now = uikit_test::UiScene::kFrame;
    auto advanceTo = [&](double t) {
        ui.Seconds(t - now);
        now = t;
    };
    // Closing mirrors the opening: element i folds from 0.1 * (4 - i) for 0.1 s. At 0.05 s only
    // element 4 is moving, and at 0.45 s only element 0.
    advanceTo(0.05);
    EXPECT_TRUE(IsPartial(4));
    for (int j = 0; j < 4; ++j) {
        EXPECT_TRUE(IsFull(j)) << j;
    }
    advanceTo(0.255);
    EXPECT_NEAR(Scale(), 0.0f, 1e-4f);
    advanceTo(0.45);
    EXPECT_TRUE(IsPartial(0)) << "the first element folds last, from 0.4 s";
    for (int j = 1; j < kElements; ++j) {
        EXPECT_TRUE(IsZero(j)) << j;
    }
    advanceTo(0.505);
    EXPECT_TRUE(IsZero(0));
}

TEST_F(SettingsPanel, ASecondQuickClickFoldsFromTheCurrentSizes) {
    Click();
    // Together with the tap's frame this makes 0.15 s, halfway through element 1's unfolding;
    // element 2 would start at 0.2 s.
    ui.Seconds(0.15 - uikit_test::UiScene::kFrame);
    ASSERT_TRUE(IsFull(0));
    ASSERT_TRUE(IsPartial(1));
    ASSERT_TRUE(IsZero(2));
    const glm::vec2 caught = Size(1);
    Click();
    EXPECT_FALSE(button->IsShown());
    EXPECT_EQ(Size(1), caught) << "the opening stopped where it was";
    EXPECT_TRUE(IsFull(0));
    // With the frame of the second tap, about 0.267 s have passed since that click, just short of
    // element 1's start at 0.3 s.
    ui.Seconds(0.25);
    EXPECT_EQ(Size(1), caught) << "element 1 folds fourth, at 0.3 s";
    EXPECT_TRUE(IsZero(2));
    // Now at about 0.367 s: element 1 is folding, and element 0 waits until 0.4 s.
    ui.Seconds(0.1);
    EXPECT_LT(Size(1).x, caught.x);
    EXPECT_GT(Size(1).x, 0.0f);
    EXPECT_TRUE(IsFull(0));
    ui.Seconds(0.2);
    for (int j = 0; j < kElements; ++j) {
        EXPECT_TRUE(IsZero(j)) << j;
    }
}

TEST_F(SettingsPanel, AnElementInactiveAtOpeningKeepsItsSize) {
    elements[2]->gameObject().SetActive(false);
    // Neither folded nor full, so a write from the cascade in either direction would show.
    elements[2]->SetSizeDelta({5, 5});
    Click();
    ui.Seconds(0.5);
    EXPECT_EQ(Size(2), glm::vec2(5, 5));
    // The remaining four take the first four start times.
    for (int j : {0, 1, 3, 4}) {
        EXPECT_TRUE(IsFull(j)) << j;
    }
    EXPECT_FALSE(button->CascadeSequence().IsActive()) << "four elements end at 0.4 s";
}

TEST_F(SettingsPanel, ImmediateOpenAndCloseJumpToTheEnd) {
    journal.clear();
    button->ShowAnimation(true);
    EXPECT_NEAR(Scale(), 1.0f, 1e-5f);
    for (int j = 0; j < kElements; ++j) {
        EXPECT_TRUE(IsFull(j)) << j;
    }
    // The immediate calls end their animations differently: opening completes the open animation,
    // while closing stops the close animation right after playing it. No click animation appears,
    // since the methods are called directly.
    EXPECT_EQ(journal, (Journal{"close.Stop", "open.Play", "open.Complete"}));
    journal.clear();
    button->HideAnimation(true);
    EXPECT_NEAR(Scale(), 0.0f, 1e-5f);
    for (int j = 0; j < kElements; ++j) {
        EXPECT_TRUE(IsZero(j)) << j;
    }
    EXPECT_EQ(journal, (Journal{"open.Stop", "close.Play", "close.Stop"}));
}

TEST_F(SettingsPanel, DisablingStopsTheCascadeAndTheListening) {
    Click();
    ui.Seconds(0.15 - uikit_test::UiScene::kFrame);
    const glm::vec2 caught = Size(1);
    button->SetEnabled(false);
    EXPECT_FALSE(button->CascadeSequence().IsActive());
    ui.Seconds(0.5);
    EXPECT_EQ(Size(1), caught);
    EXPECT_TRUE(IsZero(4));
    // The panel was open when the button was disabled, so a click that was still heard would turn
    // the shown state to false.
    Click();
    EXPECT_TRUE(button->IsShown()) << "a disabled gear ignores clicks";
}

TEST_F(SettingsPanel, BackClosesAnOpenPanelAsAClickDoesAndQuitsWhenItIsClosed) {
    engine::BackButton& back = ui.engine.System<engine::BackButton>();
    Click();
    journal.clear();
    // True means that the press was used up by closing the panel, so it must not reach the quit.
    EXPECT_TRUE(back.Press());
    EXPECT_FALSE(button->IsShown());
    EXPECT_FALSE(ui.engine.quitRequested());
    EXPECT_EQ(journal, (Journal{"click.Play", "open.Stop", "close.Play"}));
    // Long enough for the 0.5 s cascade to finish before the next press.
    ui.Seconds(0.6);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);

    EXPECT_FALSE(back.Press());
    EXPECT_TRUE(ui.engine.quitRequested());
}

TEST_F(SettingsPanel, ADisabledGearLeavesBackToQuit) {
    Click();
    button->SetEnabled(false);
    // The panel is still open here, yet the press is not taken: a disabled button no longer
    // handles back.
    EXPECT_FALSE(ui.engine.System<engine::BackButton>().Press());
    EXPECT_TRUE(ui.engine.quitRequested());
}

} // namespace
