// The cells in the real game scene: saved inmates back in their beds after a restart, an escape
// attempt stopped by the player and its damage repaired, a cell raised a level while a prisoner
// walks to its bed. Steered only through the joystick's external input.

#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/ui/Joystick.h"
#include "game/cells/Cell.h"
#include "game/cells/CellObjectBase.h"
#include "game/cells/CellsBed.h"
#include "game/level/LevelJson.h"
#include "game/level/MoneyManager.h"
#include "game/player/Player.h"
#include "game/presentation/UIFollowObject.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/prisoners/PrisonerView.h"
#include "game/zones/MoneyKeeper.h"
#include "tests/content/game/PlayedGame.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped game on a SQLite store in a fresh folder, with saved values given before a start
// and the prisoners' term set long (`term`), so the test decides when they leave.
class CellsInTheGame : public ::testing::Test {
protected:
    CellsInTheGame() {
        dir = std::filesystem::temp_directory_path() /
              ("warden-cells-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    ~CellsInTheGame() override {
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    // `actionDelay` > 0 replaces both bounds of the delay before a prisoner's next action.
    void Start(const std::map<std::string, int>& saved = {}, float term = 100000.0f, float actionDelay = 0.0f,
               const std::filesystem::path& levelFile = {}) {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        engine->SetPrefs(engine::SqlitePrefsStore::Open(dir));
        for (const auto& [key, value] : saved) {
            engine->prefs().SetInt(key, value);
        }
        auto level = content::ReadGameLevel(levelFile.empty() ? ShippedLevel() : levelFile);
        ASSERT_TRUE(level.ok()) << level.errors().front().Message();
        auto settings = std::make_shared<prison::LevelSettings>(*level.value().settings);
        settings->SecondsTermImprisonment = term;
        if (actionDelay > 0.0f) {
            settings->MinActionDelay = actionDelay;
            settings->MaxActionDelay = actionDelay;
        }
        level.value().settings = settings;
        content::RegisterScenes(*engine, std::make_shared<const prison::Level>(std::move(level.value())));
        engine->LoadScene(content::kGameScene);
        Frames(2);
        player = engine->activeScene().FindObjectOfType<prison::Player>();
        stick = engine->activeScene().FindObjectOfType<engine::Joystick>();
        wallet = engine->container().Resolve<prison::MoneyManager>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(stick, nullptr);
    }

    static std::filesystem::path ShippedLevel() {
        return std::filesystem::path(WARDEN_SOURCE_DIR) / "assets" / content::kShippedLevelFile;
    }

    void Frames(int count) { engine->StepFrames(count, kFrame); }
    void Seconds(double seconds) { engine->StepSeconds(seconds, kFrame); }

    prison::Cell* CellNamed(const std::string& name) const {
        engine::GameObject* object = engine->activeScene().Find(name);
        return object != nullptr ? object->GetComponent<prison::Cell>() : nullptr;
    }

    glm::vec2 Ground() const {
        const glm::vec3 p = player->transform().position();
        return {p.x, p.z};
    }

    void WalkTo(std::initializer_list<glm::vec2> points) {
        played_game::WalkWithStick(*engine, *player, *stick, points);
    }

    // From the spawn into the west corridor, in front of the cells G1 (east) and G3 (west).
    void WalkToWestCorridor() { WalkTo({{-4.5f, -5.6f}, {-4.5f, 6.0f}, {-7.5f, 6.0f}, {-7.5f, 11.5f}}); }

    static int BedsIn(const prison::Cell& cell, prison::CellsBed::EState state) {
        int count = 0;
        for (const auto& bed : cell.Beds()) {
            count += bed && bed->State() == state ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engine;
    prison::Player* player = nullptr;
    engine::Joystick* stick = nullptr;
    prison::MoneyManager* wallet = nullptr;
};

// The first two cells bought (G1 inner, G3 outer), the workers of both counters hired, so that
// prisoners on a need trip are served and come back, and stock that lasts.
std::map<std::string, int> TwoCellsWithInmates(int g1, int g3) {
    return {{"BuyingZone_3_currentCost", 0},   {"BuyingZone_5_currentCost", 0},
            {"PrisonCell1_prisonerCount", g1}, {"PrisonCell3_prisonerCount", g3},
            {"UpgradeZone_2_currentCost", 0},  {"UpgradeZone_3_currentCost", 0},
            {"BuyingZone_1", 100000},          {"BuyingZone_2", 100000}};
}

TEST_F(CellsInTheGame, SavedInmatesAreBackInTheirBedsAfterARestartAndABrokenCellReadsFree) {
    std::map<std::string, int> saved = TwoCellsWithInmates(2, 3);
    saved["PrisonCell1_savedState"] = 1;
    Start(saved);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first start" : "after a restart");
        prison::Cell* g1 = CellNamed("PrisonCell1");
        prison::Cell* g3 = CellNamed("PrisonCell3");
        ASSERT_NE(g1, nullptr);
        ASSERT_NE(g3, nullptr);
        Seconds(1.0);
        // Two beds at level 0: the third saved inmate of G3 has no bed and is dropped, while the
        // saved count keeps its value until the next arrival or departure.
        for (prison::Cell* cell : {g1, g3}) {
            EXPECT_EQ(cell->Prisoners.size(), 2u);
            EXPECT_EQ(BedsIn(*cell, prison::CellsBed::EState::Busy), 2);
            EXPECT_EQ(cell->State(), prison::ECellState::Free);
            for (const auto& bed : cell->Beds()) {
                prison::PrisonerAI* prisoner = bed->Prisoner();
                ASSERT_NE(prisoner, nullptr);
                EXPECT_TRUE(prisoner->IsInCustody);
                EXPECT_EQ(prisoner->CurrentCell(), cell);
                EXPECT_EQ(prisoner->CurrentBed(), bed.Get());
                // Lying on the bed.
                EXPECT_LT(glm::distance(prisoner->transform().position(),
                                        bed->_layingPoint->transform().position()),
                          0.05f);
            }
        }
        EXPECT_EQ(engine->prefs().GetInt("PrisonCell1_prisonerCount", -1), 2);
        EXPECT_EQ(engine->prefs().GetInt("PrisonCell3_prisonerCount", -1), 3);
        EXPECT_EQ(engine->prefs().GetInt("PrisonCell1_savedState", -1), 0);
        // The cells not bought restore nobody.
        EXPECT_FALSE(engine->activeScene().Find("PrisonCell2")->activeInHierarchy());
        Start();
    }
}

TEST_F(CellsInTheGame, AnEscapeAttemptLastsUntilThePlayerComesAndTheRepairMakesTheCellFreeAgain) {
    Start(TwoCellsWithInmates(2, 2), 100000.0f, 1.0f);
    prison::Cell* g1 = CellNamed("PrisonCell1");
    prison::Cell* g3 = CellNamed("PrisonCell3");
    ASSERT_NE(g1, nullptr);
    ASSERT_NE(g3, nullptr);

    // Prisoners lie, make need trips and now and then pick a window or crack: wait for the first.
    prison::CellObjectBase* target = nullptr;
    prison::Cell* cell = nullptr;
    for (int frame = 0; frame < 60 * 600 && target == nullptr; ++frame) {
        Frames(1);
        for (prison::Cell* c : {g1, g3}) {
            for (const auto& object : c->CellObjects()) {
                if (object->State() == prison::ECellObjectState::Busy) {
                    target = object.Get();
                    cell = c;
                }
            }
        }
    }
    ASSERT_NE(target, nullptr) << "no escape attempt in 10 minutes";
    // Nobody stops it: the object stays busy and the cell clean however long it lasts.
    Seconds(5.0);
    EXPECT_EQ(target->State(), prison::ECellObjectState::Busy);
    EXPECT_EQ(cell->State(), prison::ECellState::Free);

    WalkToWestCorridor();
    EXPECT_EQ(target->State(), prison::ECellObjectState::Busy);
    const bool inG1 = cell == g1;
    WalkTo({inG1 ? glm::vec2(-4.6f, 11.5f) : glm::vec2(-10.4f, 11.5f)});
    ASSERT_TRUE(cell->PlayerInRoom());
    Seconds(0.7);
    EXPECT_EQ(target->State(), prison::ECellObjectState::NeedFixing);
    EXPECT_EQ(cell->State(), prison::ECellState::Dirty);
    EXPECT_EQ(engine->prefs().GetInt(cell->GetSaveKey() + "_savedState", -1), 1);

    // Stand in the broken object's zone until it is whole.
    const glm::vec3 zone = target->TriggerZone()->transform().position();
    WalkTo({glm::vec2(zone.x, zone.z)});
    Seconds(2.5);
    EXPECT_EQ(target->State(), prison::ECellObjectState::Repaired);
    EXPECT_EQ(cell->State(), prison::ECellState::Free);
    EXPECT_EQ(engine->prefs().GetInt(cell->GetSaveKey() + "_savedState", -1), 0);
}

// The receptionist sends a prisoner to the first cell; while it walks to its reserved bed the
// player pays the cell's next level: the furnishing changes under it, the reservation moves to the
// bed of the same index, and on arrival that bed is occupied and the prisoner lies in it.
TEST_F(CellsInTheGame, ACellRaisedALevelWhileAPrisonerWalksToItsBedGivesItTheNewBed) {
    Start({{"BuyingZone_3_currentCost", 0},
           {"UpgradeZone_1_currentCost", 0},
           {"UpgradeZone_4_currentCost", 1},
           {"Money", 1}});
    prison::Cell* g1 = CellNamed("PrisonCell1");
    ASSERT_NE(g1, nullptr);
    ASSERT_EQ(g1->Beds().size(), 2u);
    WalkToWestCorridor();
    WalkTo({{-4.7f, 11.6f}});
    for (int frame = 0; frame < 60 * 60 && BedsIn(*g1, prison::CellsBed::EState::WaitingPrisoner) == 0;
         ++frame) {
        Frames(1);
    }
    ASSERT_EQ(BedsIn(*g1, prison::CellsBed::EState::WaitingPrisoner), 1);
    prison::CellsBed* reserved = g1->Beds()[0].Get();
    ASSERT_EQ(reserved->State(), prison::CellsBed::EState::WaitingPrisoner);
    prison::PrisonerAI* prisoner = reserved->Prisoner();
    ASSERT_NE(prisoner, nullptr);
    EXPECT_TRUE(g1->Prisoners.empty());

    WalkTo({{-4.7f, 9.8f}});
    Frames(10);
    ASSERT_EQ(g1->Level(), 1);
    ASSERT_EQ(g1->Beds().size(), 3u);
    EXPECT_FALSE(reserved->gameObject().activeInHierarchy());
    prison::CellsBed* moved = g1->Beds()[0].Get();
    EXPECT_EQ(moved->State(), prison::CellsBed::EState::WaitingPrisoner);
    EXPECT_EQ(moved->Prisoner(), prisoner);
    EXPECT_EQ(prisoner->CurrentBed(), moved);
    EXPECT_TRUE(g1->Prisoners.empty());

    for (int frame = 0; frame < 60 * 30 && g1->Prisoners.empty(); ++frame) {
        Frames(1);
    }
    ASSERT_EQ(g1->Prisoners.size(), 1u);
    EXPECT_EQ(moved->State(), prison::CellsBed::EState::Busy);
    EXPECT_EQ(engine->prefs().GetInt("PrisonCell1_prisonerCount", -1), 1);
    Seconds(1.0);
    EXPECT_LT(glm::distance(prisoner->transform().position(), moved->_layingPoint->transform().position()),
              0.05f);
}

// The player serves the kitchen's queue: each cycle pays 20 onto the kitchen's pile and sends the
// prisoner back to its bed. The last serving of the stock still serves, then the counter closes
// and its queue waits, until the player brings food.
TEST_F(CellsInTheGame, ThePlayerServesTheKitchenUntilItsStockRunsOutAndAgainOnceRestocked) {
    std::map<std::string, int> saved = TwoCellsWithInmates(2, 2);
    saved.erase("UpgradeZone_2_currentCost");
    saved["BuyingZone_1"] = 2;
    Start(saved, 100000.0f, 1.0f);
    auto* kitchen = engine->activeScene().Find("BuyingZone_1")->GetComponent<prison::PrisonerInteractZone>();
    auto* pile = engine->activeScene().Find("MoneyKeeper_2")->GetComponent<prison::MoneyKeeper>();
    ASSERT_NE(kitchen, nullptr);
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(kitchen->CurrentStamina(), 1);

    WalkTo({{-6.0f, -4.4f}, {-11.5f, -4.4f}, {-11.5f, -1.4f}});
    Frames(5);
    ASSERT_TRUE(kitchen->IsWorking());
    // Wait for the first prisoner at the counter; the ring shows while it waits.
    for (int frame = 0; frame < 60 * 120 && kitchen->CurrentStamina() > 0; ++frame) {
        Frames(1);
    }
    ASSERT_EQ(kitchen->CurrentStamina(), 0) << "nobody was served in two minutes";
    EXPECT_TRUE(kitchen->IsClosed());
    EXPECT_TRUE(kitchen->CloseView()->IsActive());
    EXPECT_EQ(pile->Money(), 20);
    EXPECT_EQ(engine->prefs().GetInt("BuyingZone_1", -9), 0);

    // Closed: whoever queues now waits, its place kept.
    Seconds(15.0);
    EXPECT_EQ(pile->Money(), 20);
    EXPECT_GE(kitchen->PrisonerCount, kitchen->QueueCount());

    WalkTo({{-11.5f, -4.4f}, {-13.4f, -3.0f}});
    Seconds(0.7);
    WalkTo({{-9.6f, -2.0f}, {-8.3f, -1.4f}});
    Frames(5);
    EXPECT_EQ(kitchen->CurrentStamina(), 12);
    EXPECT_FALSE(kitchen->IsClosed());
    const int queued = kitchen->QueueCount();
    WalkTo({{-11.5f, -1.4f}});
    Frames(5);
    EXPECT_TRUE(kitchen->IsWorking());
    for (int frame = 0; frame < 60 * 120 && pile->Money() <= 20; ++frame) {
        Frames(1);
    }
    EXPECT_EQ(pile->Money(), 40) << queued << " were queued";
    EXPECT_EQ(kitchen->CurrentStamina(), 11);
}

// A cell on the upper floor restores its inmates hidden while the player is downstairs, and they
// show once the player comes to their floor.
TEST_F(CellsInTheGame, ACellOnTheUpperFloorRestoresItsInmatesHiddenUntilThePlayerComesUp) {
    std::ifstream in(ShippedLevel());
    std::stringstream text;
    text << in.rdbuf();
    prison::LevelDocument document = prison::LevelDocument::parse(text.str());
    std::function<bool(prison::LevelDocument&)> lift = [&](prison::LevelDocument& nodes) {
        for (prison::LevelDocument& node : nodes) {
            if (node.value("name", "") == "PrisonCell2") {
                node["floorIndex"] = 1;
                return true;
            }
            if (node.contains("children") && lift(node["children"])) {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(lift(document["objects"]));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "upper.json";
    std::ofstream(file) << document.dump();

    Start({{"BuyingZone_4_currentCost", 0}, {"PrisonCell2_prisonerCount", 2}}, 100000.0f, 0.0f, file);
    prison::Cell* cell = CellNamed("PrisonCell2");
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->Prisoners.size(), 2u);
    for (const auto& prisoner : cell->Prisoners) {
        prison::PrisonerView* view = prisoner->PrisonerView.Get();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->CurrentFloorIndex, 1);
        EXPECT_FALSE(view->_head->activeSelf());
    }
    player->ChangeFloor(1);
    for (const auto& prisoner : cell->Prisoners) {
        EXPECT_TRUE(prisoner->PrisonerView->_head->activeSelf());
        EXPECT_TRUE(prisoner->IsInCustody);
    }
}

} // namespace
