/*
 * Queues raw pointer presses, moves and releases and checks which handler events come out, in what
 * order and with what data. Recorder components append what they receive to one shared log, which
 * the tests reduce to short "event:receiver" strings for comparison. Events are delivered when a
 * frame runs, so a test can place a whole gesture in one frame or spread it over several. The
 * tests cover the threshold between click and drag, the choice of receiver, simultaneous pointers,
 * destroyed receivers and malformed sequences. The last part checks the simplified view of a
 * single primary pointer, which needs no UI objects.
 */
#include "engine/ui/PointerEvents.h"

#include "UiTestScene.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A copy of the event data taken at delivery. Names are stored as text, so an entry stays readable
// after its object is destroyed.
struct Received {
    std::string what; // "down", "up", "click", "begin", "drag", "end"
    std::string receiver;
    int pointerId;
    glm::vec2 position, delta, pressPosition;
    std::string pressed;
};

// Records every pointer event it receives into a shared log.
class Recorder : public engine::Component,
                 public engine::PointerDownHandler,
                 public engine::PointerUpHandler,
                 public engine::PointerClickHandler,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    // The recorders keep the address of the log and not a copy, so events for different objects
    // end up in one list in the order they were delivered.
    explicit Recorder(std::vector<Received>& log) : _log(&log) {}
    void OnPointerDown(engine::PointerEventData& e) override { Record("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Record("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Record("click", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Record("begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Record("drag", e); }
    void OnEndDrag(engine::PointerEventData& e) override { Record("end", e); }

private:
    // The receiver is the object this component sits on, while the pressed object is the one that
    // was under the press. They differ when an event was passed up from a child.
    void Record(const char* what, const engine::PointerEventData& e) {
        _log->push_back({what, gameObject().name(), e.pointerId, e.position, e.delta, e.pressPosition,
                         e.pressedObject ? e.pressedObject->name() : "none"});
    }
    std::vector<Received>* _log;
};

// Only clicks: drag events have no receiver here.
class ClickOnly : public engine::Component, public engine::PointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
};

// Reduces the log to what happened and to whom, so that a whole sequence can be compared in one
// assertion.
std::vector<std::string> Kinds(const std::vector<Received>& log) {
    std::vector<std::string> kinds;
    for (const Received& r : log) {
        kinds.push_back(r.what + ":" + r.receiver);
    }
    return kinds;
}

using Strings = std::vector<std::string>;

// Left (0..400) and Right (500..900) recorders, both 400 high; Right has a child image Icon.
struct PointerEvents : ::testing::Test {
    uitest::UiScene ui;
    std::vector<Received> log;
    engine::RectTransform& left = uitest::ImageBox(ui.root(), "Left", {0, 0}, {400, 400});
    engine::RectTransform& right = uitest::ImageBox(ui.root(), "Right", {500, 0}, {400, 400});
    engine::RectTransform& icon = uitest::ImageBox(right.gameObject(), "Icon", {100, 100}, {50, 50});
    // Icon gets no recorder on purpose: a press on it has to look for a handler on its parent.
    void SetUp() override {
        left.gameObject().AddComponent<Recorder>(log);
        right.gameObject().AddComponent<Recorder>(log);
    }
};

TEST_F(PointerEvents, EventsWaitForTheNextFrame) {
    // Pushing only queues the event. Handlers run inside the frame, which is why the log is still
    // empty on the next line.
    ui.input.PushPointerDown(1, {100, 100});
    EXPECT_TRUE(log.empty());
    ui.Frame();
    EXPECT_EQ(Kinds(log), Strings{"down:Left"});
}

TEST_F(PointerEvents, ClickOnlyWithinTheDragThreshold) {
    struct Case {
        float moveX;
        bool clicks;
    };
    // The default threshold is 10 px; exactly 10 is still a click.
    const Case cases[] = {{0, true}, {6, true}, {10, true}, {10.5f, false}, {60, false}};
    for (const Case& c : cases) {
        log.clear();
        ui.input.PushPointerDown(1, {100, 100});
        ui.input.PushPointerMove(1, {100 + c.moveX, 100});
        ui.input.PushPointerUp(1, {100 + c.moveX, 100});
        ui.Frame();
        // The release is reported before the click that follows from it, and before the end of a
        // drag. A single move past the threshold yields both the begin and the first drag, and a
        // press that became a drag gives no click.
        const Strings expected = c.clicks
                                     ? Strings{"down:Left", "up:Left", "click:Left"}
                                     : Strings{"down:Left", "begin:Left", "drag:Left", "up:Left", "end:Left"};
        EXPECT_EQ(Kinds(log), expected) << "moved " << c.moveX;
    }
    // The threshold is a setting.
    log.clear();
    ui.input.SetDragThresholdPixels(100);
    ui.input.PushPointerDown(1, {100, 100});
    // There is no move event here: the release itself is 60 px away, which is a click under the
    // threshold of 100 but was a drag under the default of 10.
    ui.input.PushPointerUp(1, {160, 100});
    ui.Frame();
    EXPECT_EQ(Kinds(log), (Strings{"down:Left", "up:Left", "click:Left"}));
}

TEST_F(PointerEvents, DragSequenceCarriesDeltaAndPressPositionToTheObjectThatBeganIt) {
    ui.input.PushPointerDown(3, {100, 100});
    ui.input.PushPointerMove(3, {105, 100}); // within the threshold: nothing yet
    ui.input.PushPointerMove(3, {130, 110}); // past it: begin, then the first drag
    ui.input.PushPointerMove(3, {600, 110}); // over Right: still Left's drag
    ui.Frame();
    ui.input.PushPointerMove(3, {610, 90});
    ui.input.PushPointerUp(3, {610, 90});
    ui.Frame();
    // The loop below uses the log's length to index seven deltas, so a wrong count must stop the
    // test here.
    ASSERT_EQ(Kinds(log), (Strings{"down:Left", "begin:Left", "drag:Left", "drag:Left", "drag:Left",
                                   "up:Left", "end:Left"}));
    // Each delta is the distance from the pointer's previous position, including moves that raised
    // no event: 105 to 130 gives 25 and not 30. The begin and the first drag come from the same
    // move and carry the same delta. The release happens where the last move ended, so the last
    // two are zero.
    const glm::vec2 deltas[] = {{0, 0}, {25, 10}, {25, 10}, {470, 0}, {10, -20}, {0, 0}, {0, 0}};
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].delta, deltas[i]) << i << " " << log[i].what;
        // The press position stays at the start of the gesture, however far the pointer goes.
        EXPECT_EQ(log[i].pressPosition, glm::vec2(100, 100)) << i;
        EXPECT_EQ(log[i].pointerId, 3);
        EXPECT_EQ(log[i].pressed, "Left");
    }
    // Entry 4 is the third drag, the one delivered in the second frame.
    EXPECT_EQ(log[4].position, glm::vec2(610, 90));
    // A released pointer is no longer counted, even though it ended a drag over another object.
    EXPECT_EQ(ui.input.pressedPointerCount(), 0u);
}

TEST_F(PointerEvents, ClickNeedsTheReleaseOverTheSameHandler) {
    ui.input.SetDragThresholdPixels(1000); // movement alone does not cancel the click here
    ui.input.PushPointerDown(1, {100, 100});
    // The release is over Right, 500 px away. With the threshold at 1000 it is no drag, so the
    // click can only be missing because the handler under the release differs.
    ui.input.PushPointerUp(1, {600, 100});
    ui.Frame();
    EXPECT_EQ(Kinds(log), (Strings{"down:Left", "up:Left"})); // up goes to the pressed object, no click
    log.clear();
    // The child has no handler: its parent's gets the events, and the release on the parent counts.
    ui.input.PushPointerDown(1, {620, 120});
    // The press at (620, 120) was on Icon, which covers 600..650 by 100..150, and this point is on
    // Right outside it. Both lead to the same handler, and that is what makes it a click.
    ui.input.PushPointerUp(1, {700, 300});
    ui.Frame();
    ASSERT_EQ(Kinds(log), (Strings{"down:Right", "up:Right", "click:Right"}));
    // The event data still names the object that was hit, although the parent handled the event.
    EXPECT_EQ(log[0].pressed, "Icon");
}

TEST_F(PointerEvents, TwoPointersAreTrackedOnTheirOwn) {
    ui.input.PushPointerDown(1, {100, 100});
    ui.input.PushPointerDown(2, {700, 100});
    ui.input.PushPointerMove(1, {200, 100}); // pointer 1 drags Left
    ui.input.PushPointerMove(2, {702, 101}); // pointer 2 wiggles within the threshold
    ui.Frame();
    // Both pointers are still down after the frame, so they can be looked up. The assertion guards
    // the dereference that follows.
    ASSERT_NE(ui.input.FindPointer(1), nullptr);
    EXPECT_TRUE(ui.input.FindPointer(1)->isDragging);
    // Pointer 2 moved by (2, 1), which is about 2.2 px and well under 10.
    EXPECT_FALSE(ui.input.FindPointer(2)->isDragging);
    ui.input.PushPointerUp(2, {702, 101});
    ui.input.PushPointerMove(1, {250, 100});
    ui.input.PushPointerUp(1, {250, 100});
    ui.Frame();
    // Events keep the order in which they were pushed and are not grouped by pointer, so the click
    // of pointer 2 falls between two drags of pointer 1.
    EXPECT_EQ(Kinds(log), (Strings{"down:Left", "down:Right", "begin:Left", "drag:Left", "up:Right",
                                   "click:Right", "drag:Left", "up:Left", "end:Left"}));
    for (const Received& r : log) {
        EXPECT_EQ(r.pointerId, r.receiver == "Left" ? 1 : 2) << r.what;
    }
}

TEST_F(PointerEvents, HandlersStopWhenTheirObjectGoes) {
    ui.input.PushPointerDown(1, {100, 100});
    ui.input.PushPointerMove(1, {200, 100});
    ui.Frame();
    // The object goes in the middle of a drag. One more frame lets the destruction take effect,
    // and the log is cleared afterwards so that only later events are judged.
    ui.engine.Destroy(left.gameObject());
    ui.Frame();
    log.clear();
    ui.input.PushPointerMove(1, {220, 100});
    ui.input.PushPointerUp(1, {220, 100});
    ui.Frame();
    // The rest of the gesture is not handed to Right or to any other recorder: a drag has no new
    // owner once its object is gone.
    EXPECT_TRUE(log.empty());
    // The release must still free the pointer although nobody received it.
    EXPECT_EQ(ui.input.pressedPointerCount(), 0u);
}

TEST_F(PointerEvents, ObjectWithoutDragHandlerStillLosesTheClickWhenDragged) {
    auto& clicks =
        uitest::ImageBox(ui.root(), "Plain", {0, 1000}, {400, 400}).gameObject().AddComponent<ClickOnly>();
    ui.input.PushPointerDown(1, {100, 1100});
    ui.input.PushPointerUp(1, {100, 1100});
    ui.input.PushPointerDown(1, {100, 1100});
    // The second release is 50 px away but still on the same object. The click is lost through the
    // threshold alone, so the count stays at the 1 from the first tap.
    ui.input.PushPointerUp(1, {100, 1150});
    ui.Frame();
    EXPECT_EQ(clicks.clicks, 1);
}

TEST_F(PointerEvents, OddSequencesAreLoggedAndRecovered) {
    // Opened before the first push, because the press with a non-number position is refused while
    // being pushed and not in the frame.
    engine::LogCapture capture;
    ui.input.PushPointerUp(9, {0, 0});   // never pressed
    ui.input.PushPointerMove(9, {0, 0}); // hovering: ignored quietly
    ui.input.PushPointerDown(1, {100, 100});
    ui.input.PushPointerDown(1, {600, 100}); // pressed again: the first press is released
    ui.input.PushPointerDown(2, {NAN, 100}); // dropped at once
    ui.Frame();
    // The messages name the pointer id, so that the faulty source can be told from the others.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "pointer 9 released but was not pressed"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "pointer 1 pressed again"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "non-number position"));
    // Three warnings for five odd or normal calls: the hovering move and the first press add none.
    EXPECT_EQ(capture.Lines().size(), 3u);
    // The second press of pointer 1 first completes the old one where it stood, on Left, and this
    // counts as a click. The new press then goes to Right.
    EXPECT_EQ(Kinds(log), (Strings{"down:Left", "up:Left", "click:Left", "down:Right"}));
    // Only the second press of pointer 1 is left. Pointer 9 was never down and pointer 2 was
    // refused.
    EXPECT_EQ(ui.input.pressedPointerCount(), 1u);
}

} // namespace

namespace {

TEST(PrimaryPointer, FollowsTheFirstPressUntilItIsReleased) {
    // A bare engine without a canvas is enough, since the primary pointer does not depend on
    // hitting anything.
    engine::Engine engine;
    auto& input = engine.System<engine::UiInputSystem>();
    // The reference is taken once and read after each step, so the system has to update this
    // object in place.
    const auto& primary = input.primaryPointer();
    input.PushPointerDown(3, {10, 10});
    engine.Step(0.1f);
    EXPECT_TRUE(primary.pressedThisFrame);
    EXPECT_TRUE(primary.held);
    input.PushPointerDown(4, {50, 50}); // a second finger does not take over
    input.PushPointerMove(3, {20, 12});
    engine.Step(0.1f);
    // The flag covers just the step in which the press arrived, while the held state goes on.
    EXPECT_FALSE(primary.pressedThisFrame);
    // The position comes from pointer 3, although pointer 4 was pressed in the same step at (50,
    // 50).
    EXPECT_EQ(primary.position, glm::vec2(20, 12));
    input.PushPointerUp(3, {21, 12});
    engine.Step(0.1f);
    EXPECT_TRUE(primary.releasedThisFrame);
    EXPECT_FALSE(primary.held);
    engine.Step(0.1f);
    // Like the press flag, the release flag is cleared by the next step even when no input
    // arrives.
    EXPECT_FALSE(primary.releasedThisFrame);
    input.PushPointerMove(4, {60, 60}); // still down, but a press made while 3 was primary
    engine.Step(0.1f);
    EXPECT_FALSE(primary.held);
}

} // namespace
