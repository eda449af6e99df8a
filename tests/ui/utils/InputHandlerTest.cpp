/*
 * Feeds pointer input to an element and checks which events its handler passes on, in what order
 * and with what data. Two listeners write to one shared journal, so the order between subscribers
 * is visible as well as the order of events. Each listener also keeps the positions, deltas and
 * pointer ids it received. The tests cover a full drag, a tap, and clicks that arrive after
 * listeners have been detached.
 */
#include "ui/utils/InputHandler.h"

#include "../UiToolkitTestSupport.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Driftwood::UI::Utils::InputHandler;

// One subscriber: what it saw, in order, with the record's positions.
struct Listener {
    std::string name;
    // Shared and not owned: the journal must outlive the listeners that point to it.
    std::vector<std::string>* journal;
    std::vector<glm::vec2> positions;
    std::vector<glm::vec2> deltas;
    std::vector<int> pointers;

    void Attach(InputHandler& handler) {
        handler.OnPointerClickEvent.Subscribe(*this, &Listener::Click);
        handler.OnBeginDragEvent.Subscribe(*this, &Listener::Begin);
        handler.OnDragEvent.Subscribe(*this, &Listener::Drag);
        handler.OnEndDragEvent.Subscribe(*this, &Listener::End);
    }
    // Passes the same object and method pairs as Attach, so that each subscription made there is
    // the one removed here.
    void Detach(InputHandler& handler) {
        handler.OnPointerClickEvent.Unsubscribe(*this, &Listener::Click);
        handler.OnBeginDragEvent.Unsubscribe(*this, &Listener::Begin);
        handler.OnDragEvent.Unsubscribe(*this, &Listener::Drag);
        handler.OnEndDragEvent.Unsubscribe(*this, &Listener::End);
    }
    void Click(engine::PointerEventData& e) { Write("click", e); }
    void Begin(engine::PointerEventData& e) { Write("begin", e); }
    void Drag(engine::PointerEventData& e) { Write("drag", e); }
    void End(engine::PointerEventData& e) { Write("end", e); }
    // Adds one entry to each list for every event, so the same index in positions, deltas and
    // pointers refers to the same event.
    void Write(const char* what, engine::PointerEventData& e) {
        journal->push_back(name + " " + what);
        positions.push_back(e.position);
        deltas.push_back(e.delta);
        pointers.push_back(e.pointerId);
    }
};

// Members are built in order: the scene, then the element inside it, then the handler on that
// element. The listeners come last and take the journal's address.
struct DragInput : ::testing::Test {
    uikit_test::UiScene ui;
    engine::GameObject& area = ui.Element("Area", {0, 0}).gameObject();
    InputHandler& handler = area.AddComponent<InputHandler>();
    std::vector<std::string> journal;
    Listener first{"a", &journal};
    Listener second{"b", &journal};
};

TEST_F(DragInput, ADragGivesOneBeginManyDragsAndOneEndToEachSubscriber) {
    // Large enough to contain the whole path of the pointer, from (10, 10) to (120, 30).
    area.GetComponent<engine::RectTransform>()->SetSizeDelta({400, 400});
    first.Attach(handler);
    second.Attach(handler);
    ui.input.PushPointerDown(3, {10, 10});
    ui.input.PushPointerMove(3, {40, 10}); // past the 10 px threshold: the drag begins
    ui.input.PushPointerMove(3, {80, 20});
    ui.Frame();
    // The press carries over from the previous frame, so the drag continues without a second
    // begin.
    ui.input.PushPointerMove(3, {120, 30});
    ui.input.PushPointerUp(3, {120, 30});
    ui.Frame();
    // Five events reach each listener: one begin, three drags and one end. Each goes to a before
    // b, in order of subscription, and the release adds no click.
    EXPECT_EQ(journal, (std::vector<std::string>{"a begin", "b begin", "a drag", "b drag", "a drag", "b drag",
                                                 "a drag", "b drag", "a end", "b end"}));
    // The record is handed over as the input system filled it.
    EXPECT_EQ(first.positions, (std::vector<glm::vec2>{{40, 10}, {40, 10}, {80, 20}, {120, 30}, {120, 30}}));
    // Index 2 is the second drag, from (40, 10) to (80, 20), which gives a delta of (40, 10).
    EXPECT_EQ(first.deltas[2], glm::vec2(40, 10));
    EXPECT_EQ(first.pointers, std::vector<int>(5, 3));
    EXPECT_EQ(first.positions, second.positions);
}

TEST_F(DragInput, ATapIsAClickAndNoDrag) {
    first.Attach(handler);
    // Press and release share one position, so the drag threshold is never crossed. The pointer id
    // 7 shows that the id is passed through.
    ui.Tap({50, 50}, 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"a click"}));
    EXPECT_EQ(first.positions, (std::vector<glm::vec2>{{50, 50}}));
    EXPECT_EQ(first.pointers, (std::vector<int>{7}));
}

TEST_F(DragInput, UnsubscribedListenersHearNothingAndANoSubscriberClickIsSwallowed) {
    // A button under the area would take the click if the handler passed it on.
    engine::GameObject& under = ui.Element("Under", {0, 0}).gameObject();
    // Makes the button's object the parent of the area, the place an unhandled click would go
    // next.
    area.GetComponent<engine::RectTransform>()->SetParent(under.GetComponent<engine::RectTransform>());
    int buttonClicks = 0;
    under.AddComponent<engine::Button>().onClick.Subscribe([&] { ++buttonClicks; });
    first.Attach(handler);
    second.Attach(handler);
    // Detaching the first listener must leave the second one subscribed.
    first.Detach(handler);
    ui.Tap({50, 50});
    EXPECT_EQ(journal, (std::vector<std::string>{"b click"}));
    second.Detach(handler);
    ui.Tap({50, 50});
    // Still only the entry from the first tap, as nobody was subscribed for the second.
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_EQ(buttonClicks, 0) << "the handler is the element's click receiver, with or without listeners";
}

} // namespace
