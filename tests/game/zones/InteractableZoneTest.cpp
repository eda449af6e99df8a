/*
 * Drives InteractableZone and Room by moving the player in and out of a trigger volume and logging
 * the calls that result. A standing zone starts when the player is still inside it and stops when
 * the player moves or leaves, while a walk-through zone reacts to entry and exit alone. The
 * fixture's Place takes a position and whether the player is moving, and Leave takes the player
 * out. The logs keep order, so sequences are compared as whole lists.
 */
#include "game/zones/InteractableZone.h"

#include "../GameTestFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/zones/Room.h"

#include <string>
#include <vector>

namespace {

using game_test::ZoneFixture;

// Writes "start" and "stop" as the zone is told.
class RecordingZone : public prison::InteractableZone {
public:
    // The mode comes in through the constructor because OnCreate already reads it to choose what
    // to listen to.
    explicit RecordingZone(bool walkThrough) : _walkThrough(walkThrough) {}
    std::vector<std::string> calls;
    void StartInteract(prison::Player&) override { calls.push_back("start"); }
    void StopInteract(prison::Player&) override { calls.push_back("stop"); }

protected:
    void OnCreate() override {
        if (_walkThrough) {
            ListenWalkThrough();
        } else {
            ListenStanding();
        }
    }

private:
    bool _walkThrough;
};

class InteractableZoneTest : public ZoneFixture {
protected:
    // The volume sits on an object of its own and is handed to the zone inside Build, so the zone
    // has its trigger by the time Build returns.
    RecordingZone& MakeZone(bool walkThrough = false) {
        RecordingZone* zone = nullptr;
        Build([&] {
            auto& volume = AddVolume("Volume", glm::vec3(0), glm::vec3(2, 2, 2));
            zone = &scene().CreateObject("Zone").AddComponent<RecordingZone>(walkThrough);
            zone->SetTriggerZone(&volume);
        });
        return *zone;
    }
    static constexpr glm::vec3 kInside{0.0f, 0.0f, 0.0f};
    // A second spot inside the same volume, so that a step can change the position without causing
    // an exit.
    static constexpr glm::vec3 kInsideToo{0.3f, 0.0f, 0.2f};
};

// ---------------------------------------------------------------- the state table

enum class Step { StayStill, StayMoving, Leave };

struct StateRow {
    const char* name;
    bool startInteracting; // the row's "from" state
    Step event;
    // The calls that bring the zone into its starting state are cleared first and do not belong in
    // this list.
    std::vector<std::string> calls; // made by the event
    bool endInteracting;
};

class ZoneStateTable : public InteractableZoneTest, public ::testing::WithParamInterface<StateRow> {};

TEST_P(ZoneStateTable, EventActsAndMovesTheZoneAsTheTableSays) {
    const StateRow& row = GetParam();
    RecordingZone& zone = MakeZone();
    Place(kInside, true); // enter
    // Standing still here starts the interaction, moving leaves the zone idle. The assertion below
    // stops the row if the starting state was not reached.
    Place(kInside, !row.startInteracting);
    ASSERT_EQ(zone.IsInteracting(), row.startInteracting);
    zone.calls.clear();

    switch (row.event) {
    case Step::StayStill:
        Place(kInsideToo, false);
        break;
    case Step::StayMoving:
        Place(kInsideToo, true);
        break;
    case Step::Leave:
        Leave();
        break;
    }
    EXPECT_EQ(zone.calls, row.calls);
    EXPECT_EQ(zone.IsInteracting(), row.endInteracting);
}

// Leaving sends a stop even from idle, so StopInteract must cope with a call that had no start
// before it. Standing on while interacting sends nothing, so one stand gives one start.
INSTANTIATE_TEST_SUITE_P(
    Rows, ZoneStateTable,
    ::testing::Values(StateRow{"IdleStaysStill", false, Step::StayStill, {"start"}, true},
                      StateRow{"InteractingStaysMoving", true, Step::StayMoving, {"stop"}, false},
                      StateRow{"InteractingLeaves", true, Step::Leave, {"stop"}, false},
                      StateRow{"IdleLeaves", false, Step::Leave, {"stop"}, false},
                      StateRow{"IdleStaysMoving", false, Step::StayMoving, {}, false},
                      StateRow{"InteractingStaysStill", true, Step::StayStill, {}, true}),
    [](const ::testing::TestParamInfo<StateRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- sequences

TEST_F(InteractableZoneTest, WalkingStraightThroughStopsOnceOnExitAndNeverStarts) {
    RecordingZone& zone = MakeZone();
    // Walks from x = -1.5 to 1.5 in 31 positions 0.1 m apart, moving at each one. The single stop
    // therefore comes from the exit.
    for (int i = 0; i <= 30; ++i) {
        Place(glm::vec3(-1.5f + 0.1f * static_cast<float>(i), 0, 0), true);
    }
    Leave();
    EXPECT_EQ(zone.calls, (std::vector<std::string>{"stop"}));
}

TEST_F(InteractableZoneTest, StoppingSteppingAndStoppingAgainStartsStopsStartsWithoutExit) {
    RecordingZone& zone = MakeZone();
    Place(kInside, true);
    Place(kInside, false);
    Place(kInsideToo, true);
    Place(kInsideToo, false);
    // Further frames of standing still must not add another start.
    Frames(5);
    EXPECT_EQ(zone.calls, (std::vector<std::string>{"start", "stop", "start"}));
}

TEST_F(InteractableZoneTest, SomeoneElseStandingInsideDoesNotStartTheZone) {
    RecordingZone& zone = MakeZone();
    auto& prisoner = scene().CreateObject("Prisoner");
    // A character capsule at the origin, inside the volume, but not the player's. Moving it away
    // afterwards covers the exit as well as the entry.
    prisoner.AddComponent<engine::CapsuleCollider>(glm::vec3(0, 0.9f, 0), 0.35f, 1.8f).isCharacter = true;
    Frames(10);
    prisoner.transform().SetPosition(kFarAway);
    Frames(2);
    EXPECT_TRUE(zone.calls.empty());
}

TEST_F(InteractableZoneTest, WalkThroughStartsOnEveryEntryEvenWhileWalkingAndStopsOnEveryExit) {
    RecordingZone& zone = MakeZone(true);
    Place(kInside, true);
    Place(kInsideToo, true);
    // Neither the step nor the stop inside adds a call: three placements within one visit give one
    // start.
    Place(kInside, false);
    Leave();
    Place(kInside, true);
    Leave();
    EXPECT_EQ(zone.calls, (std::vector<std::string>{"start", "stop", "start", "stop"}));
}

TEST_F(InteractableZoneTest, TriggerTransformIsTheVolumes) {
    RecordingZone& zone = MakeZone();
    ASSERT_NE(zone.TriggerTransform(), nullptr);
    // Compared by the owning object's address: the transform belongs to the volume, not to the
    // zone component's own object.
    EXPECT_EQ(&zone.TriggerTransform()->gameObject(), &zone.TriggerZone()->gameObject());
}

// ---------------------------------------------------------------- rooms

class RoomLog : public prison::Room {
public:
    std::vector<std::string> calls;

protected:
    // Logs the room's flag as seen from inside the override, which shows whether it changes before
    // or after the call.
    void PlayerEnter(prison::Player&) override {
        calls.push_back(PlayerInRoom() ? "enter(in)" : "enter(out)");
    }
    void PlayerExit() override { calls.push_back(PlayerInRoom() ? "exit(in)" : "exit(out)"); }
};

TEST_F(InteractableZoneTest, PlayerInRoomHoldsExactlyBetweenEnterAndExitAndEventsFollowTheOverrides) {
    RoomLog* room = nullptr;
    Build([&] {
        auto& volume = AddVolume("CellVolume", glm::vec3(0), glm::vec3(4, 3, 4));
        room = &scene().CreateObject("Cell").AddComponent<RoomLog>();
        room->SetRoomTrigger(&volume);
    });
    // The events write into the same log as the overrides, so the order between the two can be
    // checked.
    room->OnPlayerEnter.Subscribe([&] { room->calls.push_back("OnPlayerEnter"); });
    room->OnPlayerExit.Subscribe([&] { room->calls.push_back("OnPlayerExit"); });

    auto& prisoner = scene().CreateObject("Prisoner");
    prisoner.AddComponent<engine::CapsuleCollider>(glm::vec3(0, 0.9f, 0), 0.35f, 1.8f).isCharacter = true;
    // The prisoner stands inside the cell volume for these frames, and the flag must stay false.
    Frames(3);
    EXPECT_FALSE(room->PlayerInRoom());

    Place(kInside, true);
    EXPECT_TRUE(room->PlayerInRoom());
    Place(kInsideToo, false);
    EXPECT_TRUE(room->PlayerInRoom());
    Leave();
    EXPECT_FALSE(room->PlayerInRoom());
    // On both ways the flag changes first, then the override runs, then the event is raised.
    // Standing still in between adds nothing.
    EXPECT_EQ(room->calls,
              (std::vector<std::string>{"enter(in)", "OnPlayerEnter", "exit(out)", "OnPlayerExit"}));
}

} // namespace
