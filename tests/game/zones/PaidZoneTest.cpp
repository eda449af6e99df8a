/*
 * Covers zones that the player pays off by standing in them, and the parts that react to a
 * payment: unlocked objects, floor tiles, upgrade levels, scenery and purchase effects. Money
 * leaves the wallet in growing portions until the price or the wallet is used up, and a zone whose
 * price is zero or less counts as paid. The price is saved under the zone's name, so a test that
 * starts from a paid zone writes that preference before making the zone. The fixture turns each
 * drop of the wallet into an entry in portions, which relies on money being added through Fund.
 */
#include "../GameTestFixture.h"
#include "engine/core/Log.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/BuyingZonePurchaseEffects.h"
#include "game/zones/BuyingZoneVisibility.h"
#include "game/zones/LevelByUpgrades.h"
#include "game/zones/PaidZoneFloorView.h"
#include "game/zones/UpgradeZone.h"

#include <string>
#include <vector>

namespace {

using game_test::ZoneFixture;

class PaidZoneTest : public ZoneFixture {
protected:
    PaidZoneTest() {
        // The event is used here without an amount, so a portion is worked out as the old balance
        // minus the new one. The old balance is replaced only after that.
        wallet->OnMoneyTaken.Subscribe([this] {
            portions.push_back(_lastBalance - wallet->Money());
            _lastBalance = wallet->Money();
        });
    }

    // Sets the balance to the given amount by adding the difference, not the amount on top. Adding
    // money straight to the wallet would leave the remembered balance behind and spoil the next
    // portion.
    void Fund(int money) {
        wallet->AddMoney(money - wallet->Money());
        _lastBalance = wallet->Money();
    }

    // The name matters beyond the scene, as it is the first part of the key for the saved price.
    // Tests also call this inside a Build of their own, to connect other objects to the zone in
    // the same step.
    template <class Zone> Zone& MakeZone(const std::string& name, int price, glm::vec3 at = glm::vec3(0)) {
        Zone* zone = nullptr;
        Build([&] {
            auto& root = scene().CreateObject(name);
            root.transform().SetPosition(at);
            zone = &root.template AddComponent<Zone>();
            zone->DefaultCost = price;
            zone->cashTemplate = prison::zone_templates::kBanknote;
            auto& volume = AddVolume(name + "_Zone", at, glm::vec3(1.4f, 2.0f, 1.4f));
            volume.gameObject().SetParent(&root);
            zone->SetTriggerZone(&volume);
        });
        return *zone;
    }

    // Places the player still at the zone's root, which is also where MakeZone puts the volume.
    void StandIn(const prison::TackingMoneyZone& zone) { Place(zone.transform().position(), false); }

    std::vector<int> portions;

private:
    int _lastBalance = 0;
};

// ---------------------------------------------------------------- portions

struct PortionCase {
    const char* name;
    int price;
    int wallet;
    std::vector<int> portions;
    // What is still owed at the end; the amount that left the wallet follows from it as price
    // minus remaining.
    int remaining;
};

class PaymentPortions : public PaidZoneTest, public ::testing::WithParamInterface<PortionCase> {};

TEST_P(PaymentPortions, GrowByFiveAndAreCutToWhatIsOwedAndWhatTheWalletHolds) {
    const PortionCase& c = GetParam();
    Fund(c.wallet);
    auto& zone = MakeZone<prison::BuyingZone>("BuyingZone_1", c.price);
    int costChanges = 0;
    int paidEvents = 0;
    // Two different events: the cost changes with each portion, while the zone's OnMoneyTaken is
    // raised once, when nothing is owed any more.
    zone.OnCostChanged.Subscribe([&] { ++costChanges; });
    zone.OnMoneyTaken.Subscribe([&] { ++paidEvents; });
    StandIn(zone);
    Seconds(4.0);
    EXPECT_EQ(portions, c.portions);
    EXPECT_EQ(zone.CurrentCost(), c.remaining);
    // For a price of 500 and a wallet of 20, 480 remain, so 20 were paid and the wallet must be
    // empty.
    EXPECT_EQ(wallet->Money(), c.wallet - (c.price - c.remaining));
    EXPECT_EQ(costChanges, static_cast<int>(c.portions.size()));
    EXPECT_EQ(paidEvents, c.remaining <= 0 ? 1 : 0);
    EXPECT_FALSE(zone.IsPaying());
}

// Portions run 1, 6, 11 and so on. At a price of 10, 7 are paid after two and the third is cut
// from 11 to 3. A wallet of 20 has 2 left after 1 + 6 + 11, so the fourth is cut to 2. At 500 the
// first fourteen add up to 469, which leaves 31 where 71 would be next.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentPortions,
    ::testing::Values(PortionCase{"PriceTenWalletHundred", 10, 100, {1, 6, 3}, 0},
                      PortionCase{"PriceFiveHundredWalletTwenty", 500, 20, {1, 6, 11, 2}, 480},
                      PortionCase{"PriceFiveHundredPlentyOfMoney",
                                  500,
                                  10000,
                                  {1, 6, 11, 16, 21, 26, 31, 36, 41, 46, 51, 56, 61, 66, 31},
                                  0},
                      PortionCase{"WalletCoversExactlyThePrice", 7, 7, {1, 6}, 0},
                      PortionCase{"EmptyWallet", 100, 0, {}, 100}),
    [](const ::testing::TestParamInfo<PortionCase>& info) { return std::string(info.param.name); });

TEST_F(PaidZoneTest, AStepInsideRestartsTheNextStandWithAPortionOfOne) {
    Fund(1000);
    auto& zone = MakeZone<prison::BuyingZone>("BuyingZone_1", 500);
    StandIn(zone);
    Seconds(0.23); // a frame to see the player still, then a portion every 0.05 s and a frame
    // The step stays inside the volume, so it is the movement and not an exit that ends the
    // payment.
    Place(zone.transform().position() + glm::vec3(0.2f, 0, 0), true);
    Frames(3);
    ASSERT_EQ(portions, (std::vector<int>{1, 6, 11}));
    Place(zone.transform().position(), false);
    Seconds(0.2);
    // Guards the range copied below, which needs five entries. More may have been paid by then, so
    // only the first five are compared.
    ASSERT_GE(portions.size(), 5u);
    EXPECT_EQ(std::vector<int>(portions.begin(), portions.begin() + 5), (std::vector<int>{1, 6, 11, 1, 6}));
}

TEST_F(PaidZoneTest, APartlyPaidPriceIsTheSameAfterARestart) {
    Fund(20);
    auto& zone = MakeZone<prison::BuyingZone>("BuyingZone_7", 500);
    StandIn(zone);
    Seconds(1.0);
    ASSERT_EQ(zone.CurrentCost(), 480);
    Leave();
    // The second zone shares nothing with the first but its name, and through that the saved
    // price.
    engine.DestroyImmediate(zone.gameObject());
    auto& again = MakeZone<prison::BuyingZone>("BuyingZone_7", 500);
    EXPECT_EQ(again.CurrentCost(), 480);
    // The default of -1 tells a missing entry from a saved one.
    EXPECT_EQ(engine.prefs().GetInt("BuyingZone_7_currentCost", -1), 480);
}

TEST_F(PaidZoneTest, BuyMarksPaidWithoutAnyEvent) {
    auto& zone = MakeZone<prison::BuyingZone>("BuyingZone_2", 300);
    int events = 0;
    zone.OnMoneyTaken.Subscribe([&] { ++events; });
    zone.OnCostChanged.Subscribe([&] { ++events; });
    // Code that follows a zone only through these two events does not hear of a purchase made this
    // way.
    zone.Buy();
    EXPECT_TRUE(zone.AllMoneyTaken());
    EXPECT_EQ(events, 0);
}

TEST_F(PaidZoneTest, ANegativeSavedPriceIsPaidAndTheZoneTakesNothing) {
    // The saved value wins over the default price of 300, and below zero it is treated like zero:
    // paid, with nothing taken or given back.
    engine.prefs().SetInt("BuyingZone_5_currentCost", -20);
    Fund(100);
    auto& zone = MakeZone<prison::BuyingZone>("BuyingZone_5", 300);
    EXPECT_TRUE(zone.AllMoneyTaken());
    StandIn(zone);
    Seconds(0.5);
    EXPECT_TRUE(portions.empty());
    EXPECT_EQ(wallet->Money(), 100);
}

TEST_F(PaidZoneTest, ABanknoteJumpsFromThePlayerIntoTheZoneForEachPortionAndIsGoneAfterIt) {
    Fund(100);
    auto& zone = MakeZone<prison::BuyingZone>("BuyingZone_1", 10, glm::vec3(2, 0, 0));
    // Flying banknotes are roots of the scene, so any roots above this count are banknotes in the
    // air.
    const std::size_t roots = scene().roots().size();
    StandIn(zone);
    std::size_t most = 0;
    for (int frame = 0; frame < 50; ++frame) {
        Frames(1);
        most = std::max(most, scene().roots().size() - roots);
    }
    // Three portions 0.08 s apart, each banknote in the air for 0.4 s.
    EXPECT_EQ(most, 3u);
    EXPECT_EQ(scene().roots().size(), roots);
}

// ---------------------------------------------------------------- buying zones

TEST_F(PaidZoneTest, PayingABuyingZoneUnlocksItsObjectWhichGrowsOutOfTheFloor) {
    Fund(200);
    engine::GameObject* room = nullptr;
    prison::BuyingZone* zone = nullptr;
    // Zone and room are joined within one Build, before the first frame decides whether the room
    // is shown.
    Build([&] {
        room = &scene().CreateObject("Room");
        zone = &MakeZone<prison::BuyingZone>("BuyingZone_3", 100);
        zone->SetUnlockedObj(room);
    });
    Frames(1);
    EXPECT_FALSE(room->activeSelf());
    std::vector<std::string> order;
    // Records the room's state at the moment of the event: listeners are told before the object is
    // unlocked and still find it hidden.
    zone->OnMoneyTaken.Subscribe(
        [&] { order.push_back(room->activeSelf() ? "paid(room shown)" : "paid(room hidden)"); });
    StandIn(*zone);
    Seconds(2.0);
    EXPECT_EQ(order, (std::vector<std::string>{"paid(room hidden)"}));
    EXPECT_TRUE(room->activeSelf());
    // The growth has to end at exactly full size within the two seconds.
    EXPECT_EQ(room->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(wallet->Money(), 100);
}

// Walking off in the frame after the last portion (or being held by a camera focus) still
// unlocks what was paid for.
TEST_F(PaidZoneTest, LeavingRightAfterTheLastPortionStillUnlocksTheObject) {
    Fund(200);
    engine::GameObject* room = nullptr;
    prison::BuyingZone* zone = nullptr;
    Build([&] {
        room = &scene().CreateObject("Room");
        // A price of 7 takes just two portions, 1 and 6, so the last one comes early.
        zone = &MakeZone<prison::BuyingZone>("BuyingZone_3", 7);
        zone->SetUnlockedObj(room);
    });
    int paid = 0;
    zone->OnMoneyTaken.Subscribe([&] { ++paid; });
    StandIn(*zone);
    // Steps frame by frame and stops as soon as nothing is owed, so that Leave follows with no
    // frame in between. After 60 frames without that, the result is false and the test ends.
    ASSERT_TRUE([&] {
        for (int frame = 0; frame < 60; ++frame) {
            if (zone->CurrentCost() <= 0) {
                return true;
            }
            Frames(1);
        }
        return false;
    }());
    Leave();
    Seconds(0.5);
    // Exactly one event: leaving must neither lose it nor raise it a second time.
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(room->activeSelf());
    EXPECT_EQ(wallet->Money(), 193);
}

TEST_F(PaidZoneTest, ABoughtZoneShowsItsObjectAtTheStartOfTheNextRun) {
    // A saved price of 0 stands for a purchase in an earlier run. It has to be there before the
    // zone is made, which otherwise starts from its price of 100.
    engine.prefs().SetInt("BuyingZone_3_currentCost", 0);
    engine::GameObject* room = nullptr;
    Build([&] {
        room = &scene().CreateObject("Room");
        MakeZone<prison::BuyingZone>("BuyingZone_3", 100).SetUnlockedObj(room);
    });
    Frames(1);
    EXPECT_TRUE(room->activeSelf());
}

TEST_F(PaidZoneTest, TheFloorTileFillsAsThePriceIsPaid) {
    Fund(50);
    auto& zone = MakeZone<prison::BuyingZone>("BuyingZone_1", 100);
    Build([&] { prison::BuildPaidZoneTile(zone, zone.gameObject(), glm::vec2(1.4f), false); });
    auto* view = zone.gameObject().GetComponent<prison::PaidZoneFloorView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->Progress(), 0.0f);
    StandIn(zone);
    Seconds(2.0);
    // The wallet of 50 is used up against a price of 100, so the tile stops half full.
    EXPECT_FLOAT_EQ(view->Progress(), 0.5f);
    engine::GameObject* tile = zone.gameObject().FindChild("Tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->activeSelf());

    Fund(100);
    // Payment ended with the empty wallet. A step followed by standing still begins a new one,
    // which now has 100 for the 50 still owed.
    Place(zone.transform().position() + glm::vec3(0.1f, 0, 0), true);
    StandIn(zone);
    Seconds(2.0);
    EXPECT_TRUE(zone.AllMoneyTaken());
    EXPECT_FALSE(tile->activeSelf());
}

// ---------------------------------------------------------------- upgrade zones and levels

TEST_F(PaidZoneTest, AnUpgradeZonePaidBeforeIsAbsentFromTheStartAndCounted) {
    // Only the first of the two zones is marked as paid, so a level of 1 shows that the open one
    // is not counted.
    engine.prefs().SetInt("UpgradeZone_4_currentCost", 0);
    prison::UpgradeZone* first = nullptr;
    prison::LevelByUpgrades* level = nullptr;
    Build([&] {
        first = &MakeZone<prison::UpgradeZone>("UpgradeZone_4", 150);
        auto& second = MakeZone<prison::UpgradeZone>("UpgradeZone_5", 350, glm::vec3(3, 0, 0));
        level = &scene().CreateObject("Cell").AddComponent<prison::LevelByUpgrades>();
        level->_upgradesZones = {first, &second};
    });
    Frames(1);
    // The paid zone is switched off but still counts towards the level.
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(level->Level(), 1);
}

TEST_F(PaidZoneTest, PayingASecondOfThreeUpgradesRaisesOnLevelUpOnceAndTheLevelBecomesTwo) {
    // The first of the three is already paid, so the level starts at 1 and the payment below
    // raises it to 2.
    engine.prefs().SetInt("UpgradeZone_1_currentCost", 0);
    Fund(1000);
    std::vector<prison::UpgradeZone*> zones;
    prison::LevelByUpgrades* level = nullptr;
    Build([&] {
        for (int i = 0; i < 3; ++i) {
            // The zones stand 3 m apart, so the player pays into one at a time.
            zones.push_back(&MakeZone<prison::UpgradeZone>("UpgradeZone_" + std::to_string(i + 1), 20,
                                                           glm::vec3(3.0f * static_cast<float>(i), 0, 0)));
        }
        level = &scene().CreateObject("Staff").AddComponent<prison::LevelByUpgrades>();
        level->_upgradesZones = {zones[0], zones[1], zones[2]};
    });
    int levelUps = 0;
    level->OnLevelUp.Subscribe([&] { ++levelUps; });
    ASSERT_EQ(level->Level(), 1);
    StandIn(*zones[1]);
    Seconds(2.0);
    // Counted separately from the level, which would not reveal an event raised twice.
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(level->Level(), 2);
    // The paid zone drops its volume and shrinks away.
    EXPECT_FALSE(zones[1]->TriggerZone()->gameObject().activeSelf());
    EXPECT_FALSE(zones[1]->gameObject().activeSelf());
}

TEST_F(PaidZoneTest, ALevelWithNoZonesIsZeroAndOneWithAllPaidListensToNothing) {
    engine.prefs().SetInt("UpgradeZone_1_currentCost", 0);
    prison::LevelByUpgrades* none = nullptr;
    prison::LevelByUpgrades* full = nullptr;
    prison::UpgradeZone* zone = nullptr;
    Build([&] {
        zone = &MakeZone<prison::UpgradeZone>("UpgradeZone_1", 20);
        none = &scene().CreateObject("None").AddComponent<prison::LevelByUpgrades>();
        full = &scene().CreateObject("Full").AddComponent<prison::LevelByUpgrades>();
        full->_upgradesZones = {zone};
    });
    // An empty list gives level 0. With the only zone paid there is nothing left to wait for, so
    // no subscription is made.
    EXPECT_EQ(none->Level(), 0);
    EXPECT_EQ(full->Level(), 1);
    EXPECT_EQ(zone->OnMoneyTaken.subscriberCount(), 0u);
}

// ---------------------------------------------------------------- companions

TEST_F(PaidZoneTest, ShowByBuyingZoneStaysUntilTheLastOfItsZonesIsPaid) {
    Fund(1000);
    prison::BuyingZone* a = nullptr;
    prison::BuyingZone* b = nullptr;
    engine::GameObject* marker = nullptr;
    engine::GameObject* gate = nullptr;
    Build([&] {
        a = &MakeZone<prison::BuyingZone>("BuyingZone_1", 10);
        b = &MakeZone<prison::BuyingZone>("BuyingZone_2", 10, glm::vec3(4, 0, 0));
        marker = &scene().CreateObject("Marker");
        // Marker and gate share the same two zones and must be opposites at each stage: the marker
        // is seen while a zone is open, the gate once none is.
        marker->AddComponent<prison::ShowByBuyingZone>()._tackingMoneyZones = {a, b};
        gate = &scene().CreateObject("Gate");
        gate->AddComponent<prison::HideByBuyingZone>()._tackingMoneyZones = {a, b};
    });
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(gate->activeSelf());
    StandIn(*a);
    Seconds(1.0);
    EXPECT_TRUE(a->AllMoneyTaken());
    // One of two zones paid changes nothing yet.
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_FALSE(gate->activeSelf());
    StandIn(*b);
    Seconds(1.0);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_TRUE(gate->activeSelf());
}

struct CompanionCase {
    const char* name;
    bool show; // ShowByBuyingZone, else HideByBuyingZone
    bool zonesPaid;
    // False leaves the companion's list empty; the zone itself is made in either case, so its
    // subscribers can still be counted.
    bool hasZones;
    bool visible;
};

class CompanionsAtStart : public PaidZoneTest, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(CompanionsAtStart, FindTheirZonesPaidOrNot) {
    const CompanionCase& c = GetParam();
    if (c.zonesPaid) {
        // Has to come before the zone is made below, which takes its price from this entry.
        engine.prefs().SetInt("BuyingZone_1_currentCost", 0);
    }
    engine::GameObject* scenery = nullptr;
    prison::BuyingZone* zone = nullptr;
    Build([&] {
        zone = &MakeZone<prison::BuyingZone>("BuyingZone_1", 10);
        scenery = &scene().CreateObject("Scenery");
        std::vector<engine::Ref<prison::TackingMoneyZone>> zones;
        if (c.hasZones) {
            zones.emplace_back(zone);
        }
        if (c.show) {
            scenery->AddComponent<prison::ShowByBuyingZone>()._tackingMoneyZones = zones;
        } else {
            scenery->AddComponent<prison::HideByBuyingZone>()._tackingMoneyZones = zones;
        }
    });
    EXPECT_EQ(scenery->activeSelf(), c.visible);
    // A companion subscribes only when it has an unpaid zone to wait for. In the rows with a paid
    // zone or an empty list the count must be 0.
    EXPECT_EQ(zone->OnMoneyTaken.subscriberCount(), c.hasZones && !c.zonesPaid ? 1u : 0u);
}

// An empty list acts like a list of paid zones: what ShowByBuyingZone controls is hidden and what
// HideByBuyingZone controls is visible.
INSTANTIATE_TEST_SUITE_P(Cases, CompanionsAtStart,
                         ::testing::Values(CompanionCase{"ShowOpen", true, false, true, true},
                                           CompanionCase{"ShowPaid", true, true, true, false},
                                           CompanionCase{"ShowNoZones", true, false, false, false},
                                           CompanionCase{"HideOpen", false, false, true, false},
                                           CompanionCase{"HidePaid", false, true, true, true},
                                           CompanionCase{"HideNoZones", false, false, false, true}),
                         [](const ::testing::TestParamInfo<CompanionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PaidZoneTest, PurchaseEffectsPlayWhenTheirZoneIsPaidAndOnlyIfItWasOpenAtTheStart) {
    engine.prefs().SetInt("BuyingZone_2_currentCost", 0);
    Fund(100);
    prison::BuyingZone* open = nullptr;
    prison::BuyingZone* paid = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    Build([&] {
        open = &MakeZone<prison::BuyingZone>("BuyingZone_1", 10);
        paid = &MakeZone<prison::BuyingZone>("BuyingZone_2", 10, glm::vec3(4, 0, 0));
        auto& effects = scene().CreateObject("Effects");
        // Neither looping nor playing from creation, so the particles can only come from the
        // purchase.
        confetti = &effects.AddComponent<engine::ParticleSystem>(
            engine::ParticleEmitterDef{.looping = false, .playOnCreate = false});
        effects.AddComponent<prison::BuyingZoneParticle>()._buyingZone = open;
        auto& impact = effects.AddComponent<prison::BuyingZonePurchasedImpact>();
        impact._buyingZone = open;
        impact._audioSourceName = "BuildComplete";
        impact._vibroType = Marlin::VibroType::ImpactHeavy;
        auto& late = scene().CreateObject("Late").AddComponent<prison::BuyingZoneParticle>();
        late._buyingZone = paid;
    });
    // The second zone was paid before the start, so its effect does not subscribe and cannot play
    // for an old purchase.
    EXPECT_EQ(paid->OnMoneyTaken.subscriberCount(), 0u);
    EXPECT_FALSE(confetti->isPlaying());
    StandIn(*open);
    Seconds(1.0);
    EXPECT_TRUE(open->AllMoneyTaken());
    // Asks for isAlive and not isPlaying, as up to a second has passed since the purchase and the
    // emitter does not loop.
    EXPECT_TRUE(confetti->isAlive());
}

} // namespace
