#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerSpawner.h"
#include "game/prisoners/Reception.h"
#include "game/prisoners/ReceptionManAnimationController.h"
#include "game/zones/SeparateTrigger.h"
#include "tests/content/game/PrisonerRoad.h"

#include <glm/geometric.hpp>
#include <vector>

namespace {

using played_game::kDesk;
using played_game::kHub;
using played_game::PlayedGame;
using played_game::PrisonerRoad;

float DistanceToOrderPoint(const prison::Reception& reception, const prison::PrisonerAI& prisoner,
                           int index) {
    const glm::vec3 at = prisoner.transform().position();
    const glm::vec3 point =
        reception._orderPoints[static_cast<std::size_t>(index)].Get()->transform().position();
    return glm::length(glm::vec2(at.x - point.x, at.z - point.z));
}

// With four order points and nobody at the desk, exactly four prisoners are released, one every
// two seconds (the level's interval), and then the spawner waits.
TEST_F(PlayedGame, TheReceptionsFourPlacesHoldTheSpawnerBack) {
    auto* info = engine->activeScene().FindObjectOfType<prison::PrisonInfo>();
    ASSERT_NE(info, nullptr);
    // On a new save the tutorial holds prisoners back until the first cell is bought.
    auto* spawner = engine->activeScene().FindObjectOfType<prison::PrisonerSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_FALSE(spawner->IsSpawning());
    spawner->StartSpawning();
    prison::Reception* reception = info->MainReception.Get();
    ASSERT_NE(reception, nullptr);
    ASSERT_EQ(reception->_orderPoints.size(), 4u);
    std::vector<double> releasedAt;
    int seen = info->runCounts.released;
    for (int i = 0; i < seen; ++i) {
        releasedAt.push_back(engine->time().time);
    }
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Frames(1);
        for (; seen < info->runCounts.released; ++seen) {
            releasedAt.push_back(engine->time().time);
        }
    }
    ASSERT_EQ(releasedAt.size(), 4u);
    for (std::size_t i = 1; i < releasedAt.size(); ++i) {
        EXPECT_NEAR(releasedAt[i] - releasedAt[i - 1], 2.0, 1.5 / 60.0) << "release " << i;
    }
    EXPECT_TRUE(reception->OrderIsFull());
    // A full queue refuses a fifth and keeps its four.
    prison::PrisonerAI* last = reception->Queue().back().Get();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(reception->TryAddPrisonerToQueue(*last));
    EXPECT_EQ(reception->QueueCount(), 4);
    EXPECT_TRUE(spawner->IsSpawning());
    // Named in release order, each with its escort.
    for (std::size_t i = 0; i < 4; ++i) {
        prison::PrisonerAI* prisoner = reception->Queue()[i].Get();
        ASSERT_NE(prisoner, nullptr);
        EXPECT_EQ(prisoner->gameObject().name(), "Prisoner " + std::to_string(i));
        EXPECT_NE(prisoner->Sequrity(), nullptr);
        EXPECT_LT(DistanceToOrderPoint(*reception, *prisoner, static_cast<int>(i)), 0.6f) << i;
    }
}

// The player's cycle: progress waits for the first prisoner to reach the desk, survives walking
// off, and the queue moves up one place per processed prisoner; with every bed taken it stands
// still until a bed comes free; a spawner waiting for room releases within a frame of a place
// coming free.
TEST_F(PrisonerRoad, ThePlayersCycleAtTheDesk) {
    WalkTo({kDesk});
    const int releasedBefore = info->runCounts.released;
    prison::PrisonerAI* first = ProcessOne();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(info->runCounts.processed, 1);
    // The place freed is seen on the next frame: no further interval.
    Frames(2);
    EXPECT_EQ(info->runCounts.released, releasedBefore + 1);

    // The second prisoner walks up to the desk: nothing is done before it arrives.
    prison::PrisonerAI* second = reception->Queue()[0].Get();
    prison::PrisonerAI* third = reception->Queue()[1].Get();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(reception->FirstOrderPointEmpty());
    while (reception->FirstOrderPointEmpty()) {
        EXPECT_EQ(reception->InteractProgress(), 0.0f);
        Frames(1);
        ASSERT_LT(engine->time().time, 200.0);
    }
    EXPECT_LT(DistanceToOrderPoint(*reception, *second, 0), 0.6f);
    RunUntil([&] { return DistanceToOrderPoint(*reception, *third, 1) < 0.6f; }, 5.0);
    EXPECT_LT(DistanceToOrderPoint(*reception, *third, 1), 0.6f);

    // Half a cycle, a walk off and back: the progress goes on from where it was.
    ASSERT_TRUE(RunUntil([&] { return reception->InteractProgress() >= 0.5f; }, 10.0));
    WalkTo({kHub});
    const float left = reception->InteractProgress();
    EXPECT_GE(left, 0.5f);
    EXPECT_LT(left, 1.0f);
    Seconds(2.0);
    EXPECT_EQ(reception->InteractProgress(), left);
    EXPECT_EQ(reception->LastPrisoner(), first);
    WalkTo({kDesk});
    EXPECT_GE(reception->InteractProgress(), left);
    ASSERT_EQ(ProcessOne(), second);
    EXPECT_EQ(desk->Money(), 100);

    // Both beds are taken now: the next cycle does not fill while no bed is free.
    ASSERT_FALSE(info->HasAvailableCell());
    Seconds(8.0);
    EXPECT_EQ(reception->LastPrisoner(), second);
    EXPECT_EQ(info->runCounts.processed, 2);
    EXPECT_LT(reception->InteractProgress(), 0.05f);
    EXPECT_EQ(desk->Money(), 100);

    // A bed comes free (the second cell bought): the work goes on and the next prisoner goes there.
    wallet->AddMoney(200);
    WalkTo({{0.0f, -7.0f}, {5.5f, -7.0f}, {5.5f, 6.0f}, {7.5f, 6.0f}, {7.5f, 11.5f}, {3.0f, 11.5f}});
    ASSERT_TRUE(RunUntil([&] { return info->HasAvailableCell(); }, 10.0));
    EXPECT_EQ(wallet->Money(), 0);
    WalkTo({{7.5f, 11.5f}, {7.5f, 6.0f}, {5.5f, 6.0f}, {5.5f, -7.0f}, {0.0f, -7.0f}, kDesk});
    prison::PrisonerAI* next = ProcessOne();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, second);
    EXPECT_EQ(info->runCounts.processed, 3);
    EXPECT_EQ(desk->Money(), 150);
    ASSERT_TRUE(RunUntil([&] { return next->CurrentCell() != nullptr; }, 30.0));
    EXPECT_EQ(next->CurrentCell()->GetSaveKey(), "PrisonCell2");

    // The tutorial's stop: one log line, and the work ends though the player still stands there.
    ASSERT_TRUE(reception->IsWorking());
    engine::LogCapture log;
    reception->StopInteract();
    EXPECT_EQ(log.Count("StopInteract"), 1);
    EXPECT_FALSE(reception->IsWorking());
}

// Once the receptionist is bought the desk zone is gone, the receptionist types while a prisoner
// waits at the desk and works alone, about one prisoner per cycle; after a restart it works from
// the start.
TEST_F(PrisonerRoad, TheReceptionistWorksTheDeskAlone) {
    engine::GameObject* figure = Find("Receptionist");
    ASSERT_NE(figure, nullptr);
    auto* stickman = figure->GetComponentInChildren<prison::ReceptionManAnimationController>(true);
    ASSERT_NE(stickman, nullptr);
    EXPECT_FALSE(stickman->gameObject().activeInHierarchy());
    prison::SeparateTrigger* deskZone = reception->TriggerZone();
    ASSERT_NE(deskZone, nullptr);
    EXPECT_TRUE(deskZone->gameObject().activeInHierarchy());

    // The tutorial ends the desk's processing once, after the first prisoner: the player takes
    // that one, before there is a receptionist to stop.
    WalkTo({kDesk});
    ASSERT_TRUE(RunUntil([&] { return info->runCounts.processed == 1; }, 30.0));
    WalkTo({kHub});
    Seconds(1.0);
    ASSERT_EQ(info->runCounts.processed, 1);

    wallet->AddMoney(300);
    WalkTo({{3.6f, -8.6f}});
    ASSERT_TRUE(RunUntil([&] { return reception->IsReceptionistWorking(); }, 10.0));
    const double start = engine->time().time;
    const int done = info->runCounts.processed;
    const int money = desk->Money();
    EXPECT_EQ(wallet->Money(), 0);
    EXPECT_TRUE(stickman->gameObject().activeInHierarchy());
    EXPECT_FALSE(deskZone->gameObject().activeInHierarchy());

    // A cycle: typing from the moment a prisoner stands at the desk (one waits there already),
    // 1.5 s of work at one step a frame, then the prisoner is handed on and the typing stops.
    EXPECT_TRUE(RunUntil([&] { return stickman->animator()->GetBool("Typing"); }, 0.1));
    ASSERT_TRUE(RunUntil([&] { return info->runCounts.processed == done + 1; }, 5.0));
    EXPECT_NEAR(engine->time().time - start, 1.5, 0.1);
    EXPECT_FALSE(stickman->animator()->GetBool("Typing"));
    EXPECT_EQ(desk->Money(), money + 50);

    // The player standing where the desk zone was changes nothing.
    // Both beds are taken by now; the player standing where the desk zone was changes nothing.
    ASSERT_TRUE(RunUntil([&] { return !info->HasAvailableCell(); }, 10.0));
    const int processed = info->runCounts.processed;
    EXPECT_EQ(processed, 2);
    WalkTo({kDesk});
    Seconds(4.0);
    EXPECT_EQ(info->runCounts.processed, processed);
    EXPECT_EQ(reception->InteractProgress(), 0.0f);

    Stop();
    Start();
    auto* again = engine->activeScene().FindObjectOfType<prison::PrisonInfo>()->MainReception.Get();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsReceptionistWorking());
    EXPECT_FALSE(again->TriggerZone()->gameObject().activeInHierarchy());
}

} // namespace
