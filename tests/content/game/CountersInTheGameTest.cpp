#include "PlayedGame.h"
#include "game/player/Item.h"
#include "game/player/PlayerInventory.h"
#include "game/presentation/InteractView.h"
#include "game/presentation/UIFollowObject.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/prisoners/ReceptionManAnimationController.h"

namespace {

using played_game::PlayedGame;

prison::PrisonerInteractZone* Counter(const PlayedGame&, engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<prison::PrisonerInteractZone>() : nullptr;
}

int ShownStock(const prison::PrisonerInteractZone& zone) {
    int shown = 0;
    for (const auto& model : zone._stockModels) {
        shown += model && model->activeSelf() ? 1 : 0;
    }
    return shown;
}

int Carried(const prison::Player& player, prison::EItemType type) {
    int count = 0;
    for (const prison::Item* item : player.Inventory()->items()) {
        count += item->Type() == type ? 1 : 0;
    }
    return count;
}

// Both counters are open from the start: every start of a game uses up one serving of the saved
// stock, shown as the trays and kits on the counters.
TEST_F(PlayedGame, BothCountersAreOpenFromTheStartWithOneServingUsedUp) {
    for (const char* name : {"BuyingZone_1", "BuyingZone_2"}) {
        prison::PrisonerInteractZone* zone = Counter(*this, Find(name));
        ASSERT_NE(zone, nullptr) << name;
        EXPECT_TRUE(zone->gameObject().activeInHierarchy());
        EXPECT_EQ(zone->CurrentStamina(), 11);
        EXPECT_EQ(engine->prefs().GetInt(name, -9), 11);
        EXPECT_EQ(ShownStock(*zone), 11);
        EXPECT_FALSE(zone->IsClosed());
        ASSERT_NE(zone->CloseView(), nullptr);
        EXPECT_FALSE(zone->CloseView()->IsActive());
        EXPECT_FALSE(zone->ProgressView()->IsActive());
        EXPECT_FALSE(zone->OrderIsFull());
    }
    Stop();
    Start();
    EXPECT_EQ(Counter(*this, Find("BuyingZone_1"))->CurrentStamina(), 10);
}

// The cook stays hidden until hired; once hired it works the counter alone, the player's work
// zone is gone, and the hand-over area, a volume of its own, still takes food.
TEST_F(PlayedGame, AHiredCookWorksTheKitchenAloneAndTheHandOverStillTakesFood) {
    prison::PrisonerInteractZone* kitchen = Counter(*this, Find("BuyingZone_1"));
    ASSERT_NE(kitchen, nullptr);
    ASSERT_NE(kitchen->_stickman.Get(), nullptr);
    EXPECT_FALSE(kitchen->_stickman->gameObject().activeInHierarchy());
    EXPECT_TRUE(kitchen->TriggerZone()->gameObject().activeInHierarchy());
    EXPECT_FALSE(kitchen->IsWorking());

    engine->prefs().SetInt("UpgradeZone_2_currentCost", 0);
    engine->prefs().SetInt("BuyingZone_1", 5);
    Stop();
    Start();
    kitchen = Counter(*this, Find("BuyingZone_1"));
    EXPECT_TRUE(kitchen->_stickman->gameObject().activeInHierarchy());
    EXPECT_FALSE(kitchen->TriggerZone()->gameObject().activeInHierarchy());
    EXPECT_TRUE(kitchen->IsWorking());
    EXPECT_FALSE(Counter(*this, Find("BuyingZone_2"))->_stickman->gameObject().activeInHierarchy());

    WalkTo({{-6.0f, -4.4f}, {-13.4f, -3.0f}});
    Seconds(0.7);
    WalkTo({{-9.6f, -2.0f}, {-8.3f, -1.4f}});
    Frames(10);
    EXPECT_EQ(kitchen->CurrentStamina(), 12);
    EXPECT_TRUE(kitchen->IsWorking());
}

// A counter saved empty starts closed at -1; the player fetches food at the stove and hands it
// over: one tray refills the counter to full and the badge goes, the rest are handed over too,
// one a frame, and the stock does not add up past full.
TEST_F(PlayedGame, AnEmptyCounterIsClosedUntilThePlayerBringsFoodFromTheStove) {
    engine->prefs().SetInt("BuyingZone_1", 0);
    Stop();
    Start();
    prison::PrisonerInteractZone* kitchen = Counter(*this, Find("BuyingZone_1"));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->CurrentStamina(), -1);
    EXPECT_TRUE(kitchen->IsClosed());
    EXPECT_TRUE(kitchen->CloseView()->IsActive());
    EXPECT_EQ(ShownStock(*kitchen), 0);
    EXPECT_EQ(Counter(*this, Find("BuyingZone_2"))->CurrentStamina(), 10);

    WalkTo({{-6.0f, -4.4f}, {-13.4f, -3.0f}});
    Seconds(2.0);
    EXPECT_EQ(Carried(*player, prison::EItemType::Food), 3);

    WalkTo({{-9.6f, -2.0f}, {-8.3f, -1.4f}});
    Frames(20);
    EXPECT_EQ(Carried(*player, prison::EItemType::Food), 0);
    EXPECT_EQ(kitchen->CurrentStamina(), 12);
    EXPECT_EQ(engine->prefs().GetInt("BuyingZone_1", -9), 12);
    EXPECT_FALSE(kitchen->IsClosed());
    EXPECT_EQ(ShownStock(*kitchen), 12);
    Seconds(0.5);
    EXPECT_FALSE(kitchen->CloseView()->IsActive());
}

// The pharmacy takes first-aid kits and nothing else: food carried there stays in the stack.
TEST_F(PlayedGame, ThePharmacyKeepsThePlayersFoodAndTakesOnlyKits) {
    engine->prefs().SetInt("BuyingZone_2", 3);
    Stop();
    Start();
    prison::PrisonerInteractZone* pharmacy = Counter(*this, Find("BuyingZone_2"));
    ASSERT_NE(pharmacy, nullptr);
    EXPECT_EQ(pharmacy->CurrentStamina(), 2);
    WalkTo({{-6.0f, -4.4f}, {-13.4f, -3.0f}});
    Seconds(1.2);
    const int food = Carried(*player, prison::EItemType::Food);
    EXPECT_GE(food, 2);
    WalkTo({{-6.0f, -4.4f}, {6.0f, -4.4f}, {9.6f, -2.0f}, {8.3f, -1.4f}});
    Frames(20);
    EXPECT_EQ(Carried(*player, prison::EItemType::Food), food);
    EXPECT_EQ(pharmacy->CurrentStamina(), 2);

    WalkTo({{13.4f, -3.0f}});
    Seconds(1.0);
    EXPECT_GE(Carried(*player, prison::EItemType::FirstAidKit), 1);
    WalkTo({{9.6f, -2.0f}, {8.3f, -1.4f}});
    Frames(20);
    EXPECT_EQ(Carried(*player, prison::EItemType::FirstAidKit), 0);
    EXPECT_EQ(Carried(*player, prison::EItemType::Food), food);
    EXPECT_EQ(pharmacy->CurrentStamina(), 12);
}

} // namespace
