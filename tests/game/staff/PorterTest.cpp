/*
 * Follows a porter through its supply run: an inmate queues at a closed kitchen, the porter fills
 * its stack at the source, hands one item over at the counter and walks home. The fixture starts
 * the kitchen with no stock, and sending the inmate is what creates the need. Tests vary the stack
 * limit, the items already carried, the kind of item and the kitchen's stock. Two further tests
 * use the inventory directly, for its stacking rules and for its visibility.
 */
#include "StaffFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using prison::EItemType;

// A kitchen whose stock is used up, with its hand-over area, a food source and a porter at home;
// one cell whose inmate walks to the kitchen and queues there.
class PorterTest : public staff_test::StaffFixture {
protected:
    static constexpr glm::vec3 kHome{-8.0f, 0.0f, -10.0f};
    static constexpr glm::vec3 kSource{-14.0f, 0.0f, -10.0f};
    static constexpr glm::vec3 kKitchen{-10.0f, 0.0f, 0.0f};
    // Both the kitchen's maximum and the stock expected after a delivery: one item takes the
    // counter from 0 to 12.
    static constexpr int kStock = 12;

    PorterTest() {
        // Stored before the kitchen is made, so the counter starts out closed; the idle test
        // writes a different value later.
        engine.prefs().SetInt("Kitchen", 0);
        kitchen = &MakeKitchen("Kitchen", kKitchen, 3);
        kitchen->_maxStamina = kStock;
        Build([&] {
            kitchen->_takeItemTrigger = &ChildVolume(kitchen->gameObject(), "TakeItem", glm::vec3(3, 0, -3),
                                                     glm::vec3(1.4f, 2, 1.4f));
        });
        cell = MakeCell("PrisonCell1", glm::vec3(6, 0, 8)).cell;
    }

    glm::vec3 HandOver() const { return kitchen->_takeItemTrigger->transform().position(); }

    // An inmate of the cell that sets out for the kitchen now.
    prison::PrisonerAI& SendInmateToKitchen() {
        // Only the handle struct is local; the reference returned is to the component on the
        // inmate's object in the scene.
        MadePrisoner inmate = MakePrisoner("Inmate", cell->transform().position());
        cell->Prisoners.emplace_back(inmate.ai);
        // The inmate is listed in the cell first and gets one frame there before it is told to
        // queue.
        Frames(1);
        EXPECT_TRUE(inmate.ai->GoToQueue());
        return *inmate.ai;
    }

    prison::Item& MakeItem(const char* itemTemplate) {
        // The template has to carry an Item, as the component pointer is dereferenced unchecked.
        // The item appears at kFarAway, apart from the kitchen and the source.
        return *engine.Instantiate(itemTemplate, kFarAway)->GetComponent<prison::Item>();
    }

    prison::KitchenInteractZone* kitchen = nullptr;
    prison::Cell* cell = nullptr;
};

TEST_F(PorterTest, FetchesAFullStackForAClosedCounterHandsOneOverAndKeepsTheRest) {
    prison::ItemGiver& stove = MakeGiver(staff_test::kFoodTemplate, EItemType::Food, kSource);
    // Speed 4 and room for three items.
    Porter porter = MakePorter(kHome, stove, {{4.0f, 3}});
    Frames(2);
    ASSERT_TRUE(kitchen->IsClosed());
    SendInmateToKitchen();

    ASSERT_TRUE(StepUntil([&] { return Distance(*porter.root, kSource) < 1.0f; }, 10.0)) << "to the source";
    // Coming near the source must not fill the stack at once; the next wait gives the porter up to
    // 3 seconds to load.
    EXPECT_TRUE(porter.inventory->IsEmpty());
    ASSERT_TRUE(StepUntil([&] { return porter.inventory->IsFull(); }, 3.0));
    EXPECT_EQ(porter.inventory->Count(), 3);
    EXPECT_TRUE(porter.animator->GetBool("Carrying"));
    EXPECT_TRUE(kitchen->IsClosed()) << "nothing handed over at the source";

    ASSERT_TRUE(StepUntil([&] { return !kitchen->IsClosed(); }, 10.0));
    // Checked on the very step the counter opens, so it shows where the porter stood during the
    // hand-over.
    EXPECT_LT(Distance(*porter.root, HandOver()), 1.0f) << "handed over at the counter's hand-over area";
    EXPECT_EQ(kitchen->CurrentStamina(), kStock);
    // One of three items is spent on the delivery; the other two must survive the walk home as
    // well.
    EXPECT_EQ(porter.inventory->Count(), 2);
    EXPECT_TRUE(porter.animator->GetBool("Carrying"));

    ASSERT_TRUE(StepUntil([&] { return Distance(*porter.root, kHome) < 0.5f; }, 10.0)) << "home again";
    EXPECT_EQ(porter.inventory->Count(), 2);
}

TEST_F(PorterTest, ALevelUpWhileFillingLetsItTakeMoreBeforeItLeaves) {
    prison::ItemGiver& stove = MakeGiver(staff_test::kFoodTemplate, EItemType::Food, kSource);
    // Level 0 allows three items and level 1 five; the single zone is what lets the test raise the
    // level once.
    Porter porter = MakePorter(kHome, stove, {{4.0f, 3}, {4.0f, 5}}, 1);
    Frames(2);
    SendInmateToKitchen();
    // Stops at two of three, while the porter is still loading, so the new limit arrives before
    // the old one is reached.
    ASSERT_TRUE(StepUntil([&] { return porter.inventory->Count() == 2; }, 10.0));
    LevelUp(porter);
    ASSERT_TRUE(StepUntil([&] { return Distance(*porter.root, kSource) > 1.5f; }, 5.0)) << "it leaves";
    // Five, not three: the limit has to be read again during loading and not fixed on arrival.
    EXPECT_EQ(porter.inventory->Count(), 5);
}

TEST_F(PorterTest, ItemsLeftFromAnEarlierTripGoStraightToTheCounter) {
    prison::ItemGiver& stove = MakeGiver(staff_test::kFoodTemplate, EItemType::Food, kSource);
    Porter porter = MakePorter(kHome, stove);
    Frames(2);
    // Added before the inmate sets out, so the porter already carries food when the need arises.
    porter.inventory->AddItem(MakeItem(staff_test::kFoodTemplate));
    SendInmateToKitchen();

    float closestToSource = Distance(*porter.root, kSource);
    ASSERT_TRUE(StepUntil(
        [&] {
            closestToSource = std::min(closestToSource, Distance(*porter.root, kSource));
            return !kitchen->IsClosed();
        },
        10.0));
    // Home is 6 units from the source, along x from -8 to -14, so a porter that made a detour to
    // load would come closer than 4.
    EXPECT_GT(closestToSource, 4.0f);
    EXPECT_TRUE(porter.inventory->IsEmpty());
    EXPECT_FALSE(porter.animator->GetBool("Carrying"));
}

// A reason for the porter to stay at home: its source gives an item the kitchen doesn't take, or
// the counter still has stock.
struct IdleCase {
    const char* name;
    const char* itemTemplate;
    EItemType type;
    bool counterOpen;
};

class PorterIdleTest : public PorterTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(PorterIdleTest, StaysHomeWhileNoCellNeedsItsItem) {
    prison::ItemGiver& source = MakeGiver(GetParam().itemTemplate, GetParam().type, kSource);
    Porter porter = MakePorter(kHome, source);
    if (GetParam().counterOpen) {
        // Replaces the 0 written by the fixture's constructor, before the first frame runs.
        engine.prefs().SetInt("Kitchen", kStock);
    }
    Frames(2);
    // The inmate queues in these cases too, so the porter stays home because of its item or the
    // stock and not for lack of a customer.
    SendInmateToKitchen();
    Seconds(8.0);
    EXPECT_LT(Distance(*porter.root, kHome), 0.5f);
    EXPECT_TRUE(porter.inventory->IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Needs, PorterIdleTest,
    ::testing::Values(IdleCase{"FirstAidKitsForAKitchen", staff_test::kKitTemplate, EItemType::FirstAidKit,
                               false},
                      IdleCase{"CubesAreNeededNowhere", staff_test::kFoodTemplate, EItemType::Cube, false},
                      IdleCase{"AnOpenCounter", staff_test::kFoodTemplate, EItemType::Food, true}),
    [](const auto& info) { return std::string(info.param.name); });

class PorterInventoryTest : public PorterTest {};

TEST_F(PorterInventoryTest, StacksOnTheHeldHeightsAndGivesOnlyTheTopItem) {
    prison::ItemGiver& stove = MakeGiver(staff_test::kFoodTemplate, EItemType::Food, kSource);
    Porter porter = MakePorter(kHome, stove, {{3.0f, 3}});
    Frames(1);
    prison::PorterInventory& stack = *porter.inventory;
    prison::Item& food = MakeItem(staff_test::kFoodTemplate);
    prison::Item& more = MakeItem(staff_test::kFoodTemplate);
    prison::Item& kit = MakeItem(staff_test::kKitTemplate);
    stack.AddItem(food);
    stack.AddItem(more);
    stack.AddItem(kit);
    // The fourth item meets a limit of three; AddItem reports nothing here, so the count is what
    // shows the refusal.
    stack.AddItem(MakeItem(staff_test::kFoodTemplate));
    EXPECT_EQ(stack.Count(), 3) << "a full stack takes no more";
    Seconds(0.6);
    // The kit rests on two food items of 0.3 each, so its height is 0.6; its own 0.35 would count
    // only for an item above it.
    EXPECT_NEAR(kit.transform().localPosition().y, 0.6f, 1e-4f);
    EXPECT_EQ(&kit.gameObject().parent()->transform(), &stack._itemsContainer->transform());

    // A failed request must leave the stack as it was: the kit is still on top for the next call,
    // and the food becomes reachable only once the kit is gone.
    EXPECT_EQ(stack.TryGetItem(EItemType::Food), nullptr) << "food lies below the kit";
    EXPECT_EQ(stack.TryGetItem(EItemType::FirstAidKit), &kit);
    EXPECT_EQ(stack.TryGetItem(EItemType::Food), &more);
    // Takes the top item without naming a type, and gives null once the stack is empty.
    EXPECT_EQ(stack.TryGetLastItem(), &food);
    EXPECT_EQ(stack.TryGetLastItem(), nullptr);
    EXPECT_EQ(stack.TryGetItem(EItemType::Food), nullptr);
}

TEST_F(PorterInventoryTest, TheStackIsShownAndHiddenWithThePortersFloorView) {
    prison::ItemGiver& stove = MakeGiver(staff_test::kFoodTemplate, EItemType::Food, kSource);
    Porter porter = MakePorter(kHome, stove);
    Frames(1);
    engine::GameObject& stack = *porter.inventory->_itemsContainer;
    for (const char* when :
         {"at first", "after its group was hidden and shown again (as before a purchase)"}) {
        SCOPED_TRACE(when);
        porter.view->Disable();
        EXPECT_FALSE(stack.activeSelf());
        porter.view->Enable();
        EXPECT_TRUE(stack.activeSelf());
        // The parent is the group object MakeStaff puts above each body. Switching it off and on
        // here prepares the second pass, which repeats the same checks afterwards.
        porter.root->parent()->SetActive(false);
        porter.root->parent()->SetActive(true);
    }
}

} // namespace
