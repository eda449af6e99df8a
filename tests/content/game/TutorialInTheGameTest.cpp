/*
 * Steers the player through the tutorial in the running game and checks what it shows and saves:
 * logged stage lines, tip, arrow and path line, wallet, prisoner spawner and stored flags. The
 * fixture's helpers walk the route and then run frames until the wallet or the zone's cost shows
 * the step is done, so they must be called in the order of the stages. Restart keeps the saved
 * data but clears the log, so the stage lines read afterwards belong to the new run alone. A
 * second fixture plays a temporary copy of the level with the tutorial switched off.
 */
#include "tests/content/game/TutorialGame.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using played_game::kDesk;
using played_game::kReceptionPile;
using played_game::kStageLines;
using played_game::kStartPile;
using played_game::TutorialGame;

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
    // Both references are to the trigger zones, not to the desk or pile themselves: the zones are
    // what is scaled to zero now and must be back at full scale later in the test.
    engine::GameObject& deskZone = info->MainReception->TriggerZone()->gameObject();
    engine::GameObject& pileZone = Pile("MoneyKeeper_1").TriggerZone()->gameObject();
    EXPECT_EQ(deskZone.transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(pileZone.transform().localScale(), glm::vec3(0.0f));

    CollectStartPile();
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(engine->prefs().GetInt("MovingTutorialComplete", 0), 1);
    EXPECT_EQ(wallet->Money(), 100);
    // InStage allows 0.1 s, which is 6 frames at 60 a second, so the next stage has to follow the
    // full wallet almost at once.
    EXPECT_TRUE(InStage("PurchaseTutorial"));
    engine::GameObject& plot = FirstCellZone().TriggerZone()->gameObject();
    ExpectPointedAt(plot, {0, 2, 0});
    EXPECT_EQ(Tip(), "BUILD CELL");
    // The pile is switched off only after its shrinking has played, so the check needs these
    // frames first.
    Seconds(0.5);
    EXPECT_FALSE(start.gameObject().activeSelf()) << "the start pile shrinks away";
    EXPECT_FALSE(spawner().IsSpawning());

    BuyFirstCell();
    ASSERT_TRUE(InStage("ReceptionTutorial"));
    EXPECT_TRUE(spawner().IsSpawning());
    EXPECT_EQ(Tip(), "PUT PRISONER");
    EXPECT_TRUE(arrow().IsShown());
    // Checked by hand because ExpectPointedAt takes one object for both marks. Here the arrow
    // hangs over the reception itself, 2 up and 1 along z, while the path line leads to the desk's
    // trigger zone.
    EXPECT_LT(glm::length(arrow().ShownPosition() -
                          (info->MainReception->transform().position() + glm::vec3(0, 2, 1))),
              1e-3f);
    EXPECT_EQ(pointer().TargetObject(), &deskZone);
    Seconds(0.5);
    EXPECT_EQ(deskZone.transform().localScale(), glm::vec3(1.0f));

    BackToTheHall();
    WalkTo({kDesk});
    // Spawning began only with the purchase, so a prisoner still has to arrive and be handled.
    // That gets up to 3600 frames, and the message prints the queue, the desk, the player's place
    // and the free beds to show which part got stuck.
    ASSERT_TRUE(RunUntil([&] { return info->MainReception->LastPrisoner() != nullptr; }, 60.0))
        << "queue " << info->MainReception->QueueCount() << ", working " << info->MainReception->IsWorking()
        << ", at " << Ground().x << " " << Ground().y << ", a free bed " << info->HasAvailableCell();
    EXPECT_GT(Pile("MoneyKeeper_1").Money(), 0);
    // The tip marks the second half of the reception stage, which has no stage line of its own, so
    // the text is what the test waits for.
    ASSERT_TRUE(RunUntil([&] { return Tip() == "COLLECT MONEY"; }, 6.0));
    ExpectPointedAt(Pile("MoneyKeeper_1").gameObject(), {0, 1, 0});
    Seconds(0.5);
    EXPECT_EQ(pileZone.transform().localScale(), glm::vec3(1.0f));

    WalkTo({kReceptionPile});
    ASSERT_TRUE(RunUntil([&] { return tutorial().IsTutorialComplete(); }, 10.0));
    // All seven lines in order, which also proves that no stage ran twice.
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
    // The purchase stage comes straight after the start line: the 100 already in the wallet covers
    // what the money stage was there to give.
    EXPECT_EQ(StageLines(), (std::vector<std::string>{"Tutorial started", "PurchaseTutorial"}));
    EXPECT_FALSE(Pile("MoneyKeeper_4").gameObject().activeSelf());
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(wallet->Money(), 100);
    EXPECT_FALSE(spawner().IsSpawning());
}

// The cell costs the whole 100 from the start pile, so the wallet is empty after the purchase. It
// must still be empty after the restart, and the pile must not be filled a second time.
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

// The hint follows its own saved flag, not the stage. After a short walk and a restart the money
// stage runs again, but the hint stays hidden.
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
    // The default of -1 would come back if nothing had been stored, so reading 1 proves that the
    // calls with false did write the flag.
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
    // RunUntil tests the condition before each frame and stops at the first one that meets it, so
    // the wallet is caught at 30 or a little more, with part of the pile still left.
    ASSERT_TRUE(RunUntil([&] { return wallet->Money() >= 30; }, 6.0));
    ASSERT_LT(wallet->Money(), 100);
    Restart();
    // Read again after the restart, because the checks below compare the wallet and the pile as
    // the new run loaded them.
    const int inWallet = wallet->Money();
    ASSERT_GT(inWallet, 0);
    ASSERT_LT(inWallet, 100);
    EXPECT_EQ(StageLines(), (std::vector<std::string>{"Tutorial started", "TackingMoneyTutorial"}));
    prison::MoneyKeeper& start = Pile("MoneyKeeper_4");
    EXPECT_TRUE(start.gameObject().activeSelf());
    // Nothing may be lost or added on the way: with 40 in the wallet, for example, 60 must be left
    // on the pile.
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
    // Changes the level as plain text, so the search string must match the file's spacing exactly.
    // If it is not found, the test is marked as failed and the copy is written unchanged. EXPECT
    // is used because ASSERT cannot return from a function that returns a value.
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
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's copy.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("warden-skipping-" + std::to_string(::getpid()) + ".json");
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before its path is handed on.
    std::ofstream(file) << text;
    return file;
}

// The copy is written while the base's argument is evaluated, so it exists before the game is set
// up. It is removed only in the destructor, which leaves it in place for the restarts inside a
// test.
class SkippedTutorial : public TutorialGame {
protected:
    SkippedTutorial() : TutorialGame(SkippingLevel()) {}
    ~SkippedTutorial() override { std::filesystem::remove(levelFile); }
};

// With no start pile to collect, the 100 for the first cell is in the wallet from the start. The
// two restarts check both sides of the purchase: 100 stays 100 before it, and 0 stays 0 after it.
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
