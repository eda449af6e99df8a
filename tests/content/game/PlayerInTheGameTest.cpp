#include "engine/anim/Animator.h"
#include "game/player/Item.h"
#include "game/player/MovementInfo.h"
#include "game/player/PlayerInventory.h"
#include "game/player/TopDownMovement.h"
#include "tests/content/game/PlayedGame.h"

#include <vector>

namespace {

using played_game::PlayedGame;

TEST_F(PlayedGame, TheGuardStartsOnTheSpawnPointAndWalksWithTheStick) {
    EXPECT_NEAR(Ground().x, 0.0f, 0.01f);
    EXPECT_NEAR(Ground().y, -6.0f, 0.01f);
    auto* animator = player->gameObject().GetComponent<engine::Animator>();

    // Full deflection forward: away from the camera, at 5 m/s.
    stick->SetExternalInput({0.0f, 1.0f});
    Seconds(0.5);
    EXPECT_TRUE(player->Movement()->IsMoving());
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveState"), 1.0f);
    const float start = Ground().y;
    Seconds(0.4);
    EXPECT_NEAR(Ground().y - start, 2.0f, 0.15f);
    EXPECT_NEAR(Ground().x, 0.0f, 0.05f);

    // Half deflection walks at half speed; the body turned toward the walk.
    stick->SetExternalInput({0.5f, 0.0f});
    Seconds(0.3);
    const float x = Ground().x;
    Seconds(0.4);
    EXPECT_NEAR(Ground().x - x, 1.0f, 0.1f);
    EXPECT_GT(player->transform().forward().x, 0.9f);

    // Let go: it stands, keeps its heading and stays on the floor.
    stick->SetExternalInput({0.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(player->Movement()->IsMoving());
    EXPECT_FLOAT_EQ(animator->GetFloat("MoveState"), 0.0f);
    EXPECT_GT(player->transform().forward().x, 0.9f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.05f);
}

// However small the push, the guard turns fully toward it; the speed stays proportional.
TEST_F(PlayedGame, ATinyPushTurnsTheGuardAndWalksSlowly) {
    stick->SetExternalInput({-0.05f, 0.0f});
    Seconds(0.5);
    const float x = Ground().x;
    Seconds(1.0);
    EXPECT_NEAR(Ground().x - x, -0.25f, 0.03f);
    EXPECT_LT(player->transform().forward().x, -0.99f);
}

TEST_F(PlayedGame, TheOuterWallStopsTheGuard) {
    stick->SetExternalInput({1.0f, 0.0f});
    Seconds(5.0);
    // The east wall's inner face is at x 15; the body's radius keeps it off.
    EXPECT_LT(Ground().x, 15.0f - 0.3f);
    EXPECT_GT(Ground().x, 14.0f);
}

TEST_F(PlayedGame, DisabledMovementStandsStillUntilEnabled) {
    player->Movement()->DisableMovement();
    stick->SetExternalInput({0.0f, 1.0f});
    Seconds(0.5);
    EXPECT_FALSE(player->Movement()->IsMoving());
    EXPECT_NEAR(Ground().y, -6.0f, 0.01f);
    player->Movement()->EnableMovement();
    Seconds(0.5);
    EXPECT_GT(Ground().y, -5.0f);
}

// The food source gives one tray every 0.5 s of standing still until the stack is full; the bin
// takes them back newest first, one every 0.5 s, each gone at the end of its jump.
TEST_F(PlayedGame, TheFoodSourceAndTheBinWorkToTheirTimings) {
    prison::PlayerInventory& stack = *player->Inventory();
    WalkTo({{-13.4f, -3.0f}});
    double stood = 0.0;
    std::vector<double> arrivals;
    int seen = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Frames(1);
        stood += kFrame;
        if (stack.count() > seen) {
            seen = stack.count();
            arrivals.push_back(stood);
        }
    }
    ASSERT_EQ(arrivals.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(arrivals[i], 0.5 * static_cast<double>(i + 1), 0.06) << i;
    }
    EXPECT_FALSE(player->isInteractDisplayShown());
    for (prison::Item* item : stack.items()) {
        EXPECT_EQ(item->Type(), prison::EItemType::Food);
    }

    // Walking over the bin without stopping throws nothing away.
    WalkTo({{-5.0f, -2.6f}, {-2.0f, -2.6f}});
    EXPECT_EQ(stack.count(), 3);

    const std::vector<prison::Item*> carried = stack.items();
    WalkTo({{-3.6f, -2.6f}});
    std::vector<double> departures;
    stood = 0.0;
    seen = 3;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        stood += kFrame;
        if (stack.count() < seen) {
            seen = stack.count();
            departures.push_back(stood);
        }
    }
    ASSERT_EQ(departures.size(), 3u);
    EXPECT_LT(departures[0], 0.1);
    EXPECT_NEAR(departures[1] - departures[0], 0.5, 0.05);
    EXPECT_NEAR(departures[2] - departures[0], 1.0, 0.05);
    // All three landed in the bin and are gone.
    EXPECT_EQ(engine->activeScene().FindObjectsOfType<prison::Item>().size(), 0u);
    (void)carried;
}

// Moving empties the source's progress: standing again starts from nothing. A full stack
// shows no progress at all.
TEST_F(PlayedGame, MovingAtTheSourceStartsItsProgressAgainAndAFullStackShowsNoProgress) {
    prison::PlayerInventory& stack = *player->Inventory();
    WalkTo({{-13.4f, -3.0f}});
    Seconds(0.3);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_TRUE(player->isInteractDisplayShown());
    // A few frames of a small push: at least two physics ticks see the guard moving.
    stick->SetExternalInput({0.2f, 0.0f});
    Frames(4);
    EXPECT_FALSE(player->isInteractDisplayShown());
    stick->SetExternalInput({0.0f, 0.0f});
    double stood = 0.0;
    while (stack.count() == 0 && stood < 2.0) {
        Frames(1);
        stood += kFrame;
    }
    EXPECT_NEAR(stood, 0.5, 0.06);

    Seconds(1.2);
    ASSERT_TRUE(stack.IsFull());
    WalkTo({{-11.0f, -3.0f}, {-13.4f, -3.0f}});
    Seconds(0.5);
    EXPECT_FALSE(player->isInteractDisplayShown());
    EXPECT_EQ(stack.count(), 3);
}

} // namespace
