#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/cells/Cell.h"
#include "game/level/PrisonInfo.h"
#include "game/presentation/TipsView.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerSpawner.h"
#include "game/prisoners/Reception.h"
#include "game/tutorial/NavMeshPointer.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/MoneyKeeper.h"
#include "tests/content/game/PlayedGame.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using played_game::PlayedGame;

constexpr glm::vec2 kStartPile{3.6f, -5.6f};
constexpr glm::vec2 kHub{-4.5f, -5.6f};
constexpr glm::vec2 kDesk{0.0f, -8.6f};
constexpr glm::vec2 kReceptionPile{-4.2f, -8.6f};

const std::vector<std::string> kStageLines{
    "Tutorial started",     "TackingMoneyTutorial", "TackingMoneyTutorial end", "PurchaseTutorial",
    "PurchaseTutorial end", "ReceptionTutorial",    "ReceptionTutorial end"};

// Opened before the game starts, so the lines of its first frames are caught too.
struct CapturedLog {
    engine::LogCapture log;
};

class TutorialGame : public CapturedLog, public PlayedGame {
protected:
    TutorialGame() = default;
    explicit TutorialGame(std::filesystem::path level) : PlayedGame(std::move(level)) {}

    prison::Tutorial& tutorial() const { return *engine->activeScene().FindObjectOfType<prison::Tutorial>(); }
    prison::TutorialArrow& arrow() const {
        return *engine->activeScene().FindObjectOfType<prison::TutorialArrow>(true);
    }
    prison::NavMeshPointer& pointer() const {
        return *engine->activeScene().FindObjectOfType<prison::NavMeshPointer>();
    }
    prison::MoneyKeeper& Pile(const char* name) const {
        return *Find(name)->GetComponent<prison::MoneyKeeper>();
    }
    prison::BuyingZone& FirstCellZone() const {
        return *Find("BuyingZone_3")->GetComponent<prison::BuyingZone>();
    }
    prison::PrisonerSpawner& spawner() const {
        return *engine->activeScene().FindObjectOfType<prison::PrisonerSpawner>();
    }
    std::string Tip() const {
        return engine->activeScene().FindObjectOfType<prison::TipsView>(true)->TextDisplay()->text();
    }
    bool HintShown() const { return Find("TutorialJoystick")->activeSelf(); }

    // The tutorial's stage lines logged so far, in order.
    std::vector<std::string> StageLines() const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.Lines()) {
            for (const std::string& stage : kStageLines) {
                if (line.text == stage) {
                    lines.push_back(line.text);
                }
            }
        }
        return lines;
    }

    // Runs frames until `done` holds; false after `seconds` without it.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    void CollectStartPile() {
        WalkTo({kStartPile});
        ASSERT_TRUE(RunUntil([&] { return wallet->Money() >= 100; }, 6.0));
    }
    void BuyFirstCell() {
        WalkTo({kHub, {-4.5f, 6.0f}, {-7.5f, 6.0f}, {-7.5f, 11.5f}, {-3.0f, 11.5f}});
        ASSERT_TRUE(RunUntil([&] { return FirstCellZone().CurrentCost() <= 0; }, 6.0));
    }
    void BackToTheHall() { WalkTo({{-7.5f, 11.5f}, {-7.5f, 6.0f}, {-4.5f, 6.0f}, kHub}); }

    // The arrow is shown `height` over `goal` and the path line leads to `goal`.
    void ExpectPointedAt(const engine::GameObject& goal, glm::vec3 over) const {
        EXPECT_TRUE(arrow().IsShown());
        EXPECT_LT(glm::length(arrow().ShownPosition() - (goal.transform().position() + over)), 1e-3f);
        EXPECT_EQ(pointer().TargetObject(), &goal);
        EXPECT_TRUE(pointer().IsLineVisible());
    }

    // The stage `name` starts within a few frames.
    bool InStage(const std::string& name) {
        return RunUntil([&] { return tutorial().CurrentStage() == name; }, 0.1);
    }

    // Restarts on the same saved data, with a fresh log.
    void Restart() {
        Stop();
        log.Clear();
        Start();
    }
};

// A new player, steered only with the stick: the stages run in order, each pointing at its goal,
// and prisoners start arriving only once the first cell is paid.
TEST_F(TutorialGame, ANewPlayerIsLedFromTheStartMoneyToTheFirstCollection) {
    EXPECT_EQ(StageLines(), (std::vector<std::string>{"Tutorial started", "TackingMoneyTutorial"}));
    EXPECT_EQ(tutorial().CurrentStage(), "TackingMoneyTutorial");
    prison::MoneyKeeper& start = Pile("MoneyKeeper_4");
    EXPECT_TRUE(start.gameObject().activeSelf());
    EXPECT_EQ(start.Money(), 100);
    EXPECT_EQ(start.ActiveCashModelsCount(), 16);
    ExpectPointedAt(start.gameObject(), {0, 2, 0});
    EXPECT_EQ(Tip(), "TAKE MONEY");
    EXPECT_TRUE(HintShown());
    EXPECT_FALSE(spawner().IsSpawning());
    // The desk and the reception pile wait collapsed until the reception stage.
    auto* info = engine->activeScene().FindObjectOfType<prison::PrisonInfo>();
    engine::GameObject& deskZone = info->MainReception->TriggerZone()->gameObject();
    engine::GameObject& pileZone = Pile("MoneyKeeper_1").TriggerZone()->gameObject();
    EXPECT_EQ(deskZone.transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(pileZone.transform().localScale(), glm::vec3(0.0f));

    CollectStartPile();
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(engine->prefs().GetInt("MovingTutorialComplete", 0), 1);
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_TRUE(InStage("PurchaseTutorial"));
    engine::GameObject& plot = FirstCellZone().TriggerZone()->gameObject();
    ExpectPointedAt(plot, {0, 2, 0});
    EXPECT_EQ(Tip(), "BUILD CELL");
    Seconds(0.5);
    EXPECT_FALSE(start.gameObject().activeSelf()) << "the start pile shrinks away";
    EXPECT_FALSE(spawner().IsSpawning());

    BuyFirstCell();
    ASSERT_TRUE(InStage("ReceptionTutorial"));
    EXPECT_TRUE(spawner().IsSpawning());
    EXPECT_EQ(Tip(), "PUT PRISONER");
    EXPECT_TRUE(arrow().IsShown());
    EXPECT_LT(glm::length(arrow().ShownPosition() -
                          (info->MainReception->transform().position() + glm::vec3(0, 2, 1))),
              1e-3f);
    EXPECT_EQ(pointer().TargetObject(), &deskZone);
    Seconds(0.5);
    EXPECT_EQ(deskZone.transform().localScale(), glm::vec3(1.0f));

    BackToTheHall();
    WalkTo({kDesk});
    ASSERT_TRUE(RunUntil([&] { return info->MainReception->LastPrisoner() != nullptr; }, 60.0))
        << "queue " << info->MainReception->QueueCount() << ", working " << info->MainReception->IsWorking()
        << ", at " << Ground().x << " " << Ground().y << ", a free bed " << info->HasAvailableCell();
    EXPECT_GT(Pile("MoneyKeeper_1").Money(), 0);
    ASSERT_TRUE(RunUntil([&] { return Tip() == "COLLECT MONEY"; }, 6.0));
    ExpectPointedAt(Pile("MoneyKeeper_1").gameObject(), {0, 1, 0});
    Seconds(0.5);
    EXPECT_EQ(pileZone.transform().localScale(), glm::vec3(1.0f));

    WalkTo({kReceptionPile});
    ASSERT_TRUE(RunUntil([&] { return tutorial().IsTutorialComplete(); }, 10.0));
    EXPECT_EQ(StageLines(), kStageLines);
    EXPECT_EQ(Tip(), "PUT PRISONER");
    EXPECT_EQ(engine->prefs().GetInt("IsTutorialComplete", 0), 1);
    // The path line is back on the paid zones, the arrow and the tips go.
    EXPECT_EQ(pointer().TargetObject(), nullptr);
    Seconds(1.0);
    EXPECT_FALSE(arrow().gameObject().activeSelf());
    EXPECT_FALSE(engine->activeScene().FindObjectOfType<prison::TipsView>(true)->gameObject().activeSelf());

    // A later run: no tutorial, and nothing extra in the wallet.
    const int money = wallet->Money();
    Restart();
    Frames(2);
    EXPECT_TRUE(StageLines().empty());
    EXPECT_EQ(wallet->Money(), money);
    EXPECT_TRUE(spawner().IsSpawning());
    EXPECT_FALSE(Pile("MoneyKeeper_4").gameObject().activeSelf());
}

// ---------------------------------------------------------------- resuming

TEST_F(TutorialGame, WithMoneyButNoFirstCellARestartGoesStraightToThePurchase) {
    CollectStartPile();
    Restart();
    EXPECT_EQ(StageLines(), (std::vector<std::string>{"Tutorial started", "PurchaseTutorial"}));
    EXPECT_FALSE(Pile("MoneyKeeper_4").gameObject().activeSelf());
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_FALSE(spawner().IsSpawning());
}

TEST_F(TutorialGame, AfterTheFirstCellARestartRunsOnlyTheReceptionStage) {
    CollectStartPile();
    BuyFirstCell();
    Restart();
    EXPECT_EQ(StageLines(), (std::vector<std::string>{"Tutorial started", "ReceptionTutorial"}));
    EXPECT_FALSE(Pile("MoneyKeeper_4").gameObject().activeSelf());
    EXPECT_EQ(Pile("MoneyKeeper_4").Money(), 0);
    EXPECT_TRUE(spawner().IsSpawning());
    EXPECT_EQ(wallet->Money(), 0);
}

TEST_F(TutorialGame, TheJoystickHintIsShownOnlyUntilTheFirstRecordedMove) {
    ASSERT_TRUE(HintShown());
    WalkTo({{1.0f, -6.0f}});
    EXPECT_FALSE(HintShown());
    Restart();
    EXPECT_EQ(StageLines(), (std::vector<std::string>{"Tutorial started", "TackingMoneyTutorial"}));
    EXPECT_FALSE(HintShown());
    CollectStartPile();
    EXPECT_TRUE(InStage("PurchaseTutorial"));
}

TEST_F(TutorialGame, TheFlagsStoreOneWhateverIsWritten) {
    tutorial().SetIsTutorialComplete(false);
    tutorial().SetMovingTutorialComplete(false);
    EXPECT_EQ(engine->prefs().GetInt("IsTutorialComplete", -1), 1);
    EXPECT_EQ(engine->prefs().GetInt("MovingTutorialComplete", -1), 1);
    EXPECT_TRUE(tutorial().IsTutorialComplete());
}

// ---------------------------------------------------------------- restarts around the start pile

// Filled, not yet collected: the pile keeps its money and gets no second price on top.
TEST_F(TutorialGame, ARestartBeforeTheStartPileIsCollectedAddsNothingToIt) {
    ASSERT_EQ(Pile("MoneyKeeper_4").Money(), 100);
    Restart();
    EXPECT_EQ(StageLines(), (std::vector<std::string>{"Tutorial started", "TackingMoneyTutorial"}));
    EXPECT_EQ(Pile("MoneyKeeper_4").Money(), 100);
    CollectStartPile();
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_TRUE(InStage("PurchaseTutorial"));
    BuyFirstCell();
    EXPECT_TRUE(InStage("ReceptionTutorial"));
    EXPECT_TRUE(spawner().IsSpawning());
}

// Half collected: the stage runs again with what is left on the pile, and ends once the wallet
// holds the price.
TEST_F(TutorialGame, ARestartInTheMiddleOfCollectingShowsTheRestOfThePile) {
    WalkTo({kStartPile});
    ASSERT_TRUE(RunUntil([&] { return wallet->Money() >= 30; }, 6.0));
    ASSERT_LT(wallet->Money(), 100);
    Restart();
    const int inWallet = wallet->Money();
    ASSERT_GT(inWallet, 0);
    ASSERT_LT(inWallet, 100);
    EXPECT_EQ(StageLines(), (std::vector<std::string>{"Tutorial started", "TackingMoneyTutorial"}));
    prison::MoneyKeeper& start = Pile("MoneyKeeper_4");
    EXPECT_TRUE(start.gameObject().activeSelf());
    EXPECT_EQ(inWallet + start.Money(), 100);
    WalkTo({{2.0f, -6.0f}});
    CollectStartPile();
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_TRUE(InStage("PurchaseTutorial"));
    BuyFirstCell();
    EXPECT_EQ(wallet->Money(), 0);
}

// ---------------------------------------------------------------- skipped

// The shipped level with "skipTutorial" set.
std::filesystem::path SkippingLevel() {
    const std::filesystem::path shipped =
        std::filesystem::path(WARDEN_SOURCE_DIR) / "assets" / content::kShippedLevelFile;
    std::ifstream in(shipped);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "\"skipTutorial\": false";
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
        text.replace(at, from.size(), "\"skipTutorial\": true");
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("warden-skipping-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << text;
    return file;
}

class SkippedTutorial : public TutorialGame {
protected:
    SkippedTutorial() : TutorialGame(SkippingLevel()) {}
    ~SkippedTutorial() override { std::filesystem::remove(levelFile); }
};

TEST_F(SkippedTutorial, PrisonersComeAtOnceAndTheWalletHoldsExactlyTheFirstCellsPrice) {
    EXPECT_TRUE(StageLines().empty());
    EXPECT_TRUE(spawner().IsSpawning());
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_FALSE(Pile("MoneyKeeper_4").gameObject().activeSelf());
    EXPECT_FALSE(HintShown());
    // A restart before the purchase hands out nothing more.
    Restart();
    EXPECT_EQ(wallet->Money(), 100);
    BuyFirstCell();
    Restart();
    EXPECT_EQ(wallet->Money(), 0);
}

} // namespace
