/*
 * Exercises a UI element that is shown and hidden through animations, interaction flags and
 * events, and the button that controls it. A helper panel wires an element to a canvas group, an
 * image and two linear fades, and journals the three events it raises. The tests start a
 * transition directly, through SetShowState, through the element's own start behaviour or by a
 * tap. They then compare the shown state, the flags, the image's alpha and the order of the
 * journal.
 */
#include "ui/elements/BaseUIElement.h"

#include "../UiToolkitTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/animations/FadeImageAnimation.h"
#include "ui/elements/UIElementShowHideButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Driftwood::UI::BaseUIElement;
using Driftwood::UI::FadeImageAnimation;
using Driftwood::UI::UIAnimation;
using Driftwood::UI::UIElementShowHideButton;
namespace Ext = Driftwood::UI::Extensions;
using Journal = std::vector<std::string>;

// A panel with a canvas group, a raycast graphic, a fade-in show animation and a fade-out hide
// animation on its image, and a journal of its events.
struct Panel {
    // The event handlers capture this, so a Panel must stay at the address where it was built
    // while its events can still be raised.
    explicit Panel(uikit_test::UiScene& ui, std::function<void(BaseUIElement&)> configure = {}) {
        engine::GameObject& o = ui.Element("Panel").gameObject();
        image = o.GetComponent<engine::Image>();
        group = &o.AddComponent<engine::CanvasGroup>();
        fadeIn = &o.AddComponent<FadeImageAnimation>();
        fadeIn->SetEndAlpha(1);
        // With a linear ease the alpha moves evenly over the 0.5 s fade, so the tests can work out
        // its value: one frame of 1/60 s changes it by about 0.033.
        Ext::SetEase(fadeIn->MoveSettings(), engine::Ease::Linear);
        fadeOut = &o.AddComponent<FadeImageAnimation>();
        fadeOut->SetEndAlpha(0);
        Ext::SetEase(fadeOut->MoveSettings(), engine::Ease::Linear);
        element = &ui.AddConfigured<BaseUIElement>(o, [&](BaseUIElement& e) {
            e.SetShowAnimations({fadeIn});
            e.SetHideAnimations({fadeOut});
            e.SetTargetGraphic(image);
            e.SetRaycastTarget(true, false);
            // Runs after the defaults above, so a test can add to them or override them.
            if (configure) {
                configure(e);
            }
        });
        // Subscribed once the element exists, so the journal starts with what happens after its
        // creation.
        element->OnShow.Subscribe([this] { journal.push_back("OnShow"); });
        element->OnHide.Subscribe([this] { journal.push_back("OnHide"); });
        element->OnSetShowState.Subscribe([this](bool show, bool immediate) {
            journal.push_back(std::string("OnSetShowState(") + (show ? "true" : "false") + ", " +
                              (immediate ? "true" : "false") + ")");
        });
    }
    float alpha() const { return image->color().w; }

    // These point to components that belong to the scene object; the panel does not own them.
    engine::Image* image;
    engine::CanvasGroup* group;
    FadeImageAnimation* fadeIn;
    FadeImageAnimation* fadeOut;
    BaseUIElement* element;
    Journal journal;
};

TEST(BaseUIElement, CreationMarksHiddenWithoutTouchingWhatIsVisible) {
    uikit_test::UiScene ui;
    Panel panel(ui);
    EXPECT_FALSE(panel.element->IsShown());
    EXPECT_TRUE(panel.element->HasCanvasGroup());
    EXPECT_EQ(panel.element->targetCanvasGroup(), panel.group);
    EXPECT_EQ(panel.element->targetRectTransform(),
              panel.image->gameObject().GetComponent<engine::RectTransform>());
    // The hide values were not applied.
    EXPECT_TRUE(panel.group->interactable());
    EXPECT_TRUE(panel.group->blocksRaycasts());
    EXPECT_TRUE(panel.image->raycastTarget());
    // A hide animation started at creation would have brought the alpha down to about 0.6 by now.
    ui.Seconds(0.2);
    EXPECT_FLOAT_EQ(panel.alpha(), 1.0f);
    EXPECT_TRUE(panel.journal.empty());
}

TEST(BaseUIElement, ShowAndHideApplyTheirFlagsAndRaiseTheirEvent) {
    // In every row the three flags equal show, whatever immediate says: the animation mode must
    // affect neither the flags nor the event.
    struct Case {
        const char* name;
        bool show;
        bool immediate;
        bool interactable;
        bool blocks;
        bool raycast;
        Journal events;
    };
    const Case cases[] = {
        {"Show()", true, false, true, true, true, {"OnShow"}},
        {"Hide()", false, false, false, false, false, {"OnHide"}},
        {"Show(true)", true, true, true, true, true, {"OnShow"}},
        {"Hide(true)", false, true, false, false, false, {"OnHide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uikit_test::UiScene ui;
        Panel panel(ui, [](BaseUIElement& e) {
            e.SetInteractable(true, false);
            e.SetBlocksRaycasts(true, false);
        });
        // Start from the opposite flags, so every flag has to be written.
        panel.group->SetInteractable(!c.interactable);
        panel.group->SetBlocksRaycasts(!c.blocks);
        panel.image->SetRaycastTarget(!c.raycast);
        if (c.show) {
            panel.element->Show(c.immediate);
        } else {
            panel.element->Hide(c.immediate);
        }
        // No frame has run since the call, so flags and event must be in place at once, even where
        // the fade has only begun.
        EXPECT_EQ(panel.element->IsShown(), c.show);
        EXPECT_EQ(panel.group->interactable(), c.interactable);
        EXPECT_EQ(panel.group->blocksRaycasts(), c.blocks);
        EXPECT_EQ(panel.image->raycastTarget(), c.raycast);
        EXPECT_EQ(panel.journal, c.events) << "Show and Hide do not raise OnSetShowState";
    }
}

TEST(BaseUIElement, ImmediateShowEndsInTheShownLookWithinTheCall) {
    uikit_test::UiScene ui;
    Panel panel(ui);
    // Starts transparent, so that the show has a visible change to make.
    panel.image->SetColor({1, 1, 1, 0});
    panel.element->Show(true);
    EXPECT_FLOAT_EQ(panel.alpha(), 1.0f);
    // No frame runs in this test: the fade must have ended inside the call and left no tween
    // behind that could still change the alpha.
    EXPECT_FALSE(panel.fadeIn->tween.IsActive());
    panel.element->Hide(true);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.0f);
}

TEST(BaseUIElement, AnimatedHideStopsTheShowAnimationWhereItIs) {
    uikit_test::UiScene ui;
    Panel panel(ui);
    panel.image->SetColor({1, 1, 1, 0});
    panel.element->Show();
    ui.Seconds(0.2);
    const float partlyShown = panel.alpha();
    // After 0.2 s of a 0.5 s linear fade the alpha is about 0.4; the wide bounds leave room for
    // frame rounding.
    EXPECT_GT(partlyShown, 0.2f);
    EXPECT_LT(partlyShown, 0.6f);
    panel.element->Hide();
    EXPECT_FALSE(panel.fadeIn->tween.IsActive());
    EXPECT_FLOAT_EQ(panel.alpha(), partlyShown) << "nothing jumps";
    ui.Frame();
    EXPECT_LT(panel.alpha(), partlyShown) << "fading out from where the show stopped";
    // Covers a fade of full length, however far the show had come.
    ui.Seconds(0.5);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.0f);
}

TEST(BaseUIElement, SetShowStateCallsTheTransitionThenRaisesItsEvent) {
    uikit_test::UiScene ui;
    Panel panel(ui);
    panel.element->SetShowState(true, false);
    panel.element->SetShowState(false, true);
    // The event of the transition comes first and OnSetShowState last, so its listeners find the
    // transition already started.
    EXPECT_EQ(panel.journal,
              (Journal{"OnShow", "OnSetShowState(true, false)", "OnHide", "OnSetShowState(false, true)"}));
}

// A subclass that overrides the transitions, to show that SetShowState goes through them.
class CountingElement : public BaseUIElement {
public:
    using BaseUIElement::Hide;
    using BaseUIElement::Show;
    // Declaring this overload would hide the base's Show() without an argument; the using lines
    // above keep it callable on this class. The same goes for Hide.
    void Show(bool immediate) override {
        ++shows;
        BaseUIElement::Show(immediate);
    }
    void Hide(bool immediate) override {
        ++hides;
        BaseUIElement::Hide(immediate);
    }
    int shows = 0;
    int hides = 0;
};

TEST(BaseUIElement, SetShowStateUsesTheOverriddenTransitions) {
    uikit_test::UiScene ui;
    auto& element = ui.Element("Panel").gameObject().AddComponent<CountingElement>();
    element.SetShowState(true, true);
    element.SetShowState(false, false);
    // The call without an argument must also end up in the override, which is why two shows are
    // counted.
    element.Show();
    EXPECT_EQ(element.shows, 2);
    EXPECT_EQ(element.hides, 1);
}

TEST(BaseUIElement, StartSelfControlReachesTheStartStateFromItsOpposite) {
    struct Case {
        const char* name;
        bool hasStartSelfControl;
        bool showOnStart;
        bool animateOnStart;
        Journal events;
        bool shown;
        // Alpha after the first frame: the start state animated or already reached.
        float alphaAfterFirstFrame;
    };
    const Case cases[] = {
        {"show, animated",
         true,
         true,
         true,
         {"OnHide", "OnSetShowState(false, true)", "OnShow", "OnSetShowState(true, false)"},
         true,
         -1},
        {"show at once",
         true,
         true,
         false,
         {"OnHide", "OnSetShowState(false, true)", "OnShow", "OnSetShowState(true, true)"},
         true,
         1},
        {"hide, animated",
         true,
         false,
         true,
         {"OnShow", "OnSetShowState(true, true)", "OnHide", "OnSetShowState(false, false)"},
         false,
         -1},
        {"hide at once",
         true,
         false,
         false,
         {"OnShow", "OnSetShowState(true, true)", "OnHide", "OnSetShowState(false, true)"},
         false,
         0},
        {"no self control", false, true, true, {}, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uikit_test::UiScene ui;
        Panel panel(ui, [&](BaseUIElement& e) {
            e.SetStartSelfControl(c.hasStartSelfControl, c.showOnStart, c.animateOnStart);
        });
        // Half alpha is neither end of a fade, so the case without self control can prove that the
        // element was left alone. It is set before the first frame, in which the start behaviour
        // runs.
        panel.image->SetColor({1, 1, 1, 0.5f});
        ui.Frame();
        EXPECT_EQ(panel.journal, c.events);
        EXPECT_EQ(panel.element->IsShown(), c.shown);
        if (c.alphaAfterFirstFrame >= 0) {
            EXPECT_FLOAT_EQ(panel.alpha(), c.alphaAfterFirstFrame);
        } else {
            // Jumped to the opposite end at once, then one frame of the animation back.
            const float from = c.showOnStart ? 0.0f : 1.0f;
            // Showing gives 0 + 0.033 and hiding 1 - 0.033, about 0.967. A start from the 0.5 set
            // above would miss both.
            EXPECT_NEAR(panel.alpha(), from + (c.showOnStart ? 1 : -1) * uikit_test::UiScene::kFrame / 0.5f,
                        1e-4f);
            ui.Seconds(0.5);
            EXPECT_FLOAT_EQ(panel.alpha(), c.showOnStart ? 1.0f : 0.0f);
        }
    }
}

TEST(UIElementShowHideButton, ClickShowsHidesOrFlipsTheElement) {
    // With toggle set the result is the opposite of shownBefore and hide is ignored, as the last
    // row shows by setting hide and still ending up shown. Without toggle, hide alone decides,
    // whatever the state was.
    struct Case {
        const char* name;
        bool toggle;
        bool hide;
        bool shownBefore;
        bool shownAfter;
    };
    const Case cases[] = {
        {"show button on a hidden element", false, false, false, true},
        {"show button on a shown element", false, false, true, true},
        {"hide button on a shown element", false, true, true, false},
        {"hide button on a hidden element", false, true, false, false},
        {"toggle on a shown element", true, false, true, false},
        {"toggle on a hidden element", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uikit_test::UiScene ui;
        Panel panel(ui);
        panel.element->SetShowState(c.shownBefore, true);
        // Removes the entries made by setting up the starting state.
        panel.journal.clear();
        // Placed to the right of the panel, so that the tap at (350, 50) is meant for the button
        // alone.
        engine::GameObject& buttonObject = ui.Element("Button", {300, 0}).gameObject();
        buttonObject.AddComponent<engine::Button>();
        auto& button = buttonObject.AddComponent<UIElementShowHideButton>();
        button.SetElement(panel.element);
        button.SetMode(c.toggle, c.hide, true);
        ui.Tap({350, 50});
        EXPECT_EQ(panel.element->IsShown(), c.shownAfter);
        // The click must raise the event even in the rows where the state stays the same. The
        // assertion also protects back(), which must not be called on an empty vector.
        ASSERT_FALSE(panel.journal.empty());
        EXPECT_EQ(panel.journal.back(),
                  std::string("OnSetShowState(") + (c.shownAfter ? "true" : "false") + ", true)");
    }
}

TEST(UIElementShowHideButton, ToggleFlipsBackAndForthAndPassesImmediate) {
    uikit_test::UiScene ui;
    Panel panel(ui);
    panel.element->Show(true);
    engine::GameObject& buttonObject = ui.Element("Button", {300, 0}).gameObject();
    buttonObject.AddComponent<engine::Button>();
    auto& button = buttonObject.AddComponent<UIElementShowHideButton>();
    button.SetElement(panel.element);
    // The last argument is immediate; it comes back as the second value of OnSetShowState in the
    // journal below.
    button.SetMode(true, false, false);
    panel.journal.clear();
    ui.Tap({350, 50});
    EXPECT_FALSE(panel.element->IsShown());
    ui.Tap({350, 50});
    EXPECT_TRUE(panel.element->IsShown());
    EXPECT_EQ(panel.journal,
              (Journal{"OnHide", "OnSetShowState(false, false)", "OnShow", "OnSetShowState(true, false)"}));
    button.SetEnabled(false);
    // The panel is shown at this point, so a toggle that was still heard would hide it.
    ui.Tap({350, 50});
    EXPECT_TRUE(panel.element->IsShown()) << "a disabled button behaviour does not listen";
}

} // namespace
