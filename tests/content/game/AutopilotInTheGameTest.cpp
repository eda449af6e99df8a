#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotSystem.h"
#include "game/autopilot/MoneyLedger.h"
#include "game/autopilot/PrisonInvariants.h"
#include "game/autopilot/PurchaseTimeline.h"
#include "game/cells/Cell.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/tutorial/Tutorial.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/MoneyKeeper.h"
#include "tests/content/game/PlayedGame.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using played_game::PlayedGame;

// The shipped game from a fresh save, played by the autopilot in the headless run's frames.
class AutopilotGame : public PlayedGame {
protected:
    static constexpr float kAutopilotFrame = 1.0f / 30.0f;

    AutopilotGame() : system(engine->System<prison::AutopilotSystem>()) { system.SetSoak(true); }

    // Plays until `done` holds or `seconds` of game time have passed; false when time ran out.
    bool PlayUntil(double seconds, const std::function<bool()>& done) {
        const double end = engine->time().time + seconds;
        while (engine->time().time < end) {
            engine->StepFrames(1, kAutopilotFrame);
            if (system.failure()) {
                ADD_FAILURE() << system.failure()->what << " at frame " << system.failure()->frame;
                return false;
            }
            if (done && done()) {
                return true;
            }
        }
        return false;
    }

    prison::PrisonInfo& Info() { return *engine->activeScene().container().Resolve<prison::PrisonInfo>(); }

    // A bought zone that unlocked a cell.
    bool CellBought() const {
        for (const prison::BuyingZone* zone :
             engine->activeScene().FindObjectsOfType<prison::BuyingZone>(true)) {
            const engine::GameObject* unlocked = zone->UnlockedObj();
            if (zone->AllMoneyTaken() && unlocked != nullptr &&
                unlocked->GetComponentInChildren<prison::Cell>(true) != nullptr) {
                return true;
            }
        }
        return false;
    }

    prison::AutopilotSystem& system;
};

TEST_F(AutopilotGame, FinishesTheTutorialWithinFourMinutesWithEveryInvariantHolding) {
    const prison::Tutorial* tutorial = engine->activeScene().FindObjectOfType<prison::Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(CellBought());
    ASSERT_TRUE(PlayUntil(240.0, [&] { return tutorial->IsTutorialComplete(); }))
        << "stuck in " << tutorial->CurrentStage() << ", processed " << Info().runCounts.processed;
    // The tutorial's road: the first cell bought and a prisoner processed into it.
    EXPECT_TRUE(CellBought());
    EXPECT_GE(Info().runCounts.processed, 1);
    ASSERT_NE(system.autopilot(), nullptr);
    EXPECT_TRUE(system.autopilot()->droppedGoals().empty()) << system.autopilot()->droppedGoals().front();
    // Checked from the first frames on, every frame.
    EXPECT_GT(system.checkedFrames(), static_cast<long long>(engine->time().time * 30.0) - 10);

    // Past the tutorial it goes on: the prisoners that leave make room for new ones.
    ASSERT_TRUE(PlayUntil(120.0, [&] { return Info().runCounts.processed >= 4; }))
        << "processed " << Info().runCounts.processed << ", jailed " << Info().runCounts.jailed;
}

TEST_F(AutopilotGame, TheTimelineListsEachPurchaseWithItsPriceAndSamplesTheMoneyEveryTenSeconds) {
    ASSERT_TRUE(PlayUntil(200.0, [&] {
        const prison::PurchaseTimeline* timeline = system.timeline();
        return timeline != nullptr && timeline->purchases().size() >= 2;
    }));
    const prison::PurchaseTimeline& timeline = *system.timeline();
    // The tutorial's cell first, at its price; the wallet after paying is what was left.
    const auto& purchases = timeline.purchases();
    EXPECT_EQ(purchases[0].zone, "BuyingZone_3");
    EXPECT_EQ(purchases[0].price, 100);
    EXPECT_LT(purchases[0].seconds, purchases[1].seconds);
    EXPECT_EQ(purchases.back().wallet, wallet->Money());

    const auto& samples = timeline.samples();
    ASSERT_GE(samples.size(), 2u);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        EXPECT_NEAR(samples[i].seconds - samples[i - 1].seconds, 10.0, 0.05) << i;
    }
    // The CSV keeps time order across both kinds of line.
    const std::string csv = timeline.Csv();
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "seconds,event,zone,price,wallet,piles");
    double last = -1.0;
    int purchaseLines = 0;
    for (std::size_t at = csv.find('\n') + 1; at < csv.size(); at = csv.find('\n', at) + 1) {
        const double seconds = std::stod(csv.substr(at));
        EXPECT_GE(seconds, last) << csv.substr(at, csv.find('\n', at) - at);
        last = seconds;
        purchaseLines += csv.compare(csv.find(',', at) + 1, 9, "purchase,") == 0 ? 1 : 0;
    }
    EXPECT_EQ(purchaseLines, static_cast<int>(purchases.size()));
}

TEST_F(AutopilotGame, DropsAGoalItCannotReachWithinTenSecondsAndSaysSo) {
    engine::LogCapture log;
    ASSERT_TRUE(PlayUntil(1.0, [&] { return system.autopilot() != nullptr; }));
    prison::Autopilot& autopilot = *system.autopilot();
    autopilot.tutorialGoal = [] {
        return std::optional<prison::Goal>(prison::Goal{prison::GoalKind::Tutorial, "beyond the walls",
                                                        glm::vec3(400.0f, 0.0f, 400.0f), 0.3f});
    };
    const double since = engine->time().time;
    ASSERT_TRUE(PlayUntil(12.0, [&] { return !autopilot.droppedGoals().empty(); }));
    const double after = engine->time().time - since;
    EXPECT_GE(after, prison::Autopilot::kGiveUpSeconds);
    EXPECT_LT(after, prison::Autopilot::kGiveUpSeconds + 0.5);
    EXPECT_EQ(autopilot.droppedGoals().front(), "beyond the walls");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "autopilot: gave up on 'beyond the walls'"));
    // It goes on with the game meanwhile instead of walking into the wall again.
    ASSERT_TRUE(PlayUntil(
        3.0, [&] { return autopilot.goal() && autopilot.goal()->kind != prison::GoalKind::Tutorial; }));
}

TEST_F(AutopilotGame, RestocksClosedCountersFromTheirSources) {
    const prison::Tutorial* tutorial = engine->activeScene().FindObjectOfType<prison::Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(PlayUntil(240.0, [&] { return tutorial->IsTutorialComplete(); }));
    // Each counter runs out in turn (as after its tenth serving; the stock is saved under the bare
    // key): the kitchen wants a tray from the stove, the pharmacy a kit from the cabinet, each
    // fetched at its source and handed over.
    const std::vector<prison::PrisonerInteractZone*> counters =
        engine->activeScene().FindObjectsOfType<prison::PrisonerInteractZone>();
    ASSERT_EQ(counters.size(), 2u);
    for (const prison::PrisonerInteractZone* counter : counters) {
        engine->prefs().SetInt(counter->GetSaveKey(), 0);
        ASSERT_TRUE(counter->IsClosed());
        EXPECT_TRUE(PlayUntil(60.0, [&] { return !counter->IsClosed(); }))
            << counter->gameObject().name() << " is still closed";
    }
    EXPECT_TRUE(system.autopilot()->droppedGoals().empty()) << system.autopilot()->droppedGoals().front();
}

// Broken bookkeeping, planted in a game where prisoners lie in their beds: each is caught, and
// undoing it clears the report again.
TEST_F(AutopilotGame, TheSoakChecksCatchBrokenBookkeeping) {
    ASSERT_TRUE(PlayUntil(90.0, [&] { return Info().runCounts.jailed >= 1; }));
    engine::Scene& scene = engine->activeScene();
    prison::Cell* cell = nullptr;
    for (prison::Cell* c : scene.FindObjectsOfType<prison::Cell>()) {
        if (!c->Prisoners.empty()) {
            cell = c;
        }
    }
    ASSERT_NE(cell, nullptr);
    prison::PrisonerAI* prisoner = cell->Prisoners.front().Get();
    ASSERT_NE(prisoner, nullptr);
    prison::CellsBed* bed = prisoner->CurrentBed();
    prison::PrisonerInteractZone* counter = scene.FindObjectOfType<prison::PrisonerInteractZone>();
    ASSERT_NE(counter, nullptr);
    prison::MoneyKeeper* pile = scene.FindObjectOfType<prison::MoneyKeeper>();
    prison::MoneyLedger* ledger = scene.FindObjectOfType<prison::MoneyLedger>();
    ASSERT_NE(ledger, nullptr);
    ASSERT_EQ(ledger->Check(), std::nullopt);
    ASSERT_EQ(prison::CheckPrisonInvariants(scene), std::vector<std::string>{});

    struct Case {
        const char* name;
        std::function<void()> plant;
        std::function<void()> undo;
        const char* reported;
    };
    const int money = pile->Money();
    const int places = counter->PrisonerCount;
    const Case cases[] = {
        {"a prisoner that reads as none", [&] { cell->Prisoners.emplace_back(nullptr); },
         [&] { cell->Prisoners.pop_back(); }, "of its list reads as none"},
        {"one bed for two", [&] { cell->Prisoners.emplace_back(prisoner); },
         [&] { cell->Prisoners.pop_back(); }, "shares bed"},
        {"a jailed prisoner without a bed", [&] { prisoner->SetBed(nullptr); },
         [&] { prisoner->SetBed(bed); }, "has no bed"},
        {"a counter over its places", [&] { counter->PrisonerCount = counter->Capacity() + 1; },
         [&] { counter->PrisonerCount = places; }, "places taken of"},
        {"money from nowhere", [&] { pile->SetMoney(money + 10); }, [&] { pile->SetMoney(money); },
         "money is not conserved"},
        {"money gone", [&] { wallet->AddMoney(-5); }, [&] { wallet->AddMoney(5); }, "money is not conserved"},
    };
    for (const Case& c : cases) {
        c.plant();
        std::vector<std::string> broken = prison::CheckPrisonInvariants(scene);
        if (std::optional<std::string> books = ledger->Check()) {
            broken.push_back(*books);
        }
        ASSERT_EQ(broken.size(), 1u) << c.name;
        EXPECT_NE(broken.front().find(c.reported), std::string::npos) << c.name << ": " << broken.front();
        c.undo();
        EXPECT_EQ(prison::CheckPrisonInvariants(scene), std::vector<std::string>{}) << c.name;
        EXPECT_EQ(ledger->Check(), std::nullopt) << c.name;
    }
}

} // namespace
