/*
 * Checks the stack of items a player carries, the tools it shows and its floor events. Items
 * become children of a container and jump into place over several frames, so heights after adding
 * are read once time has been stepped, whereas a removal settles the rest immediately. The
 * inventory also keeps the animator's Carrying flag in line with whether the stack holds anything.
 * The tools react to calls on the player, which reaches them through the inventory it was given.
 */
#include "game/player/PlayerInventory.h"

#include "engine/anim/AnimationGraph.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/player/Item.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/presentation/CharacterAnimationGraph.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 0.02f;

// A player with its stack base, a hammer and a police stick, and the character animator.
class PlayerInventoryTest : public ::testing::Test {
protected:
    PlayerInventoryTest() {
        engine::Scene& scene = engine.activeScene();
        engine.BeginCreationBatch(scene);
        auto& root = scene.CreateObject("Player");
        root.AddComponent<engine::Animator>().SetGraph(prison::MakeCharacterAnimationGraph());
        player = &root.AddComponent<prison::Player>();
        animator = &root.AddComponent<prison::PlayerAnimatorController>();
        inventory = &root.AddComponent<prison::PlayerInventory>();
        // Inventory, container and tools are all linked before the batch ends, so no frame runs on
        // a half-wired player.
        player->SetInventory(*inventory);
        auto& stack = scene.CreateObject("ItemsContainer", &root);
        stack.transform().SetLocalPosition({0, 1.05f, -0.3f});
        inventory->SetItemsContainer(stack);
        hammer = &scene.CreateObject("Hummer", &root);
        stick = &scene.CreateObject("PoliceStick", &root);
        inventory->SetTools(hammer, stick);
        engine.EndCreationBatch(scene);
        inventory->OnAdd.Subscribe([this] { ++adds; });
        inventory->OnRemove.Subscribe([this] { ++removes; });
        engine.StepFrames(1, kFrame);
    }

    prison::Item& MakeItem(prison::EItemType type, float height) {
        auto& object = engine.activeScene().CreateObject("Item");
        // Starts the item away from the player and without a parent, so a later parent or local
        // height is the inventory's doing.
        object.transform().SetPosition({3, 0, 3});
        return object.AddComponent<prison::Item>(type, height);
    }
    // Measured from the container, so its own 1.05 offset does not enter the expected heights.
    float LocalHeight(const prison::Item& item) const { return item.transform().localPosition().y; }

    engine::Engine engine;
    prison::Player* player = nullptr;
    prison::PlayerAnimatorController* animator = nullptr;
    prison::PlayerInventory* inventory = nullptr;
    engine::GameObject* hammer = nullptr;
    engine::GameObject* stick = nullptr;
    int adds = 0;
    int removes = 0;
};

TEST_F(PlayerInventoryTest, ItemsStackOnTheHeightsBelowThemAndAFourthIsIgnored) {
    prison::Item& a = MakeItem(prison::EItemType::Food, 0.3f);
    prison::Item& b = MakeItem(prison::EItemType::Food, 0.3f);
    prison::Item& c = MakeItem(prison::EItemType::FirstAidKit, 0.5f);
    prison::Item& d = MakeItem(prison::EItemType::Cube, 0.4f);
    inventory->AddItem(a);
    // Added while the first still jumps: it lands on the first's full height.
    engine.StepFrames(3, kFrame);
    inventory->AddItem(b);
    // Each item rests on the sum of the heights below it: a at 0, b at 0.3, c at 0.3 + 0.3 = 0.6.
    // The height of c itself would matter only to an item above it.
    inventory->AddItem(c);
    EXPECT_TRUE(inventory->IsFull());
    // The stack is full at three, so d is left without a parent and raises no add event.
    inventory->AddItem(d);
    engine.StepSeconds(0.5, kFrame);
    EXPECT_EQ(adds, 3);
    EXPECT_EQ(inventory->count(), 3);
    EXPECT_EQ(d.transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(LocalHeight(a), 0.0f);
    EXPECT_FLOAT_EQ(LocalHeight(b), 0.3f);
    EXPECT_FLOAT_EQ(LocalHeight(c), 0.6f);
    EXPECT_EQ(&a.transform().parent()->gameObject(), inventory->itemsContainer());
    EXPECT_TRUE(animator->animator()->GetBool("Carrying"));
}

TEST_F(PlayerInventoryTest, TakingByTypeTakesTheLowestAndTheRestSettleAtOnce) {
    prison::Item& bottom = MakeItem(prison::EItemType::Food, 0.3f);
    prison::Item& kit = MakeItem(prison::EItemType::FirstAidKit, 0.3f);
    prison::Item& top = MakeItem(prison::EItemType::Food, 0.5f);
    for (prison::Item* item : {&bottom, &kit, &top}) {
        inventory->AddItem(*item);
    }
    engine.StepSeconds(0.5, kFrame);
    // Removing the kit from the middle drops top from 0.3 + 0.3 = 0.6 to 0.3. No frame is stepped
    // before the check, so the move has to be immediate.
    EXPECT_EQ(inventory->TryGetItem(prison::EItemType::FirstAidKit), &kit);
    EXPECT_FLOAT_EQ(LocalHeight(top), 0.3f);
    // Two Food items remain; the search starts from the bottom, so it returns the older one and
    // top falls to 0.
    EXPECT_EQ(inventory->TryGetItem(prison::EItemType::Food), &bottom);
    EXPECT_FLOAT_EQ(LocalHeight(top), 0.0f);
    EXPECT_EQ(inventory->TryGetItem(prison::EItemType::Cube), nullptr);
    EXPECT_EQ(inventory->TryGetLastItem(), &top);
    EXPECT_EQ(inventory->TryGetLastItem(), nullptr);
    // Five calls were made, but the two that returned nullptr raise no remove event.
    EXPECT_EQ(removes, 3);
    EXPECT_TRUE(inventory->IsEmpty());
    EXPECT_FALSE(animator->animator()->GetBool("Carrying"));
}

TEST_F(PlayerInventoryTest, TheLastItemIsTheNewestAndTheOthersKeepTheirPlaces) {
    prison::Item& food = MakeItem(prison::EItemType::Food, 0.3f);
    prison::Item& kit = MakeItem(prison::EItemType::FirstAidKit, 0.35f);
    prison::Item& food2 = MakeItem(prison::EItemType::Food, 0.3f);
    for (prison::Item* item : {&food, &kit, &food2}) {
        inventory->AddItem(*item);
    }
    engine.StepSeconds(0.5, kFrame);
    EXPECT_EQ(inventory->TryGetLastItem(), &food2);
    // Only items above a removed one move, so the kit stays on the 0.3 of the food below it.
    EXPECT_FLOAT_EQ(LocalHeight(kit), 0.3f);
    EXPECT_EQ(inventory->TryGetItem(prison::EItemType::Food), &food);
}

TEST_F(PlayerInventoryTest, ToolsHideAtCreationTheStickShowsForAThreatAndTheHammerOnlyWhileRepairing) {
    // The two tools hide differently: the hammer is deactivated, while the stick shrinks to zero
    // scale, which lets it grow and shrink gradually.
    EXPECT_FALSE(hammer->activeSelf());
    EXPECT_EQ(stick->transform().localScale(), glm::vec3(0.0f));

    player->ThreatenAnim();
    // The stick grows over half a second: at 0.25 s it is part way, and at 0.55 s it has full
    // size.
    engine.StepSeconds(0.25, kFrame);
    const float halfway = stick->transform().localScale().x;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 1.0f);
    engine.StepSeconds(0.3, kFrame);
    EXPECT_EQ(stick->transform().localScale(), glm::vec3(1.0f));
    // The threaten clip's end puts it away again, over 0.5 seconds.
    engine.StepSeconds(1.5, kFrame);
    EXPECT_EQ(stick->transform().localScale(), glm::vec3(0.0f));

    inventory->ToggleHoleEquipment(true);
    EXPECT_TRUE(hammer->activeSelf());
    // Ending the interaction puts the hammer away without a matching ToggleHoleEquipment(false).
    player->StopInteractingWithCellObject();
    EXPECT_FALSE(hammer->activeSelf());
}

TEST_F(PlayerInventoryTest, ChangingFloorAlwaysTellsTheNewFloor) {
    std::vector<int> told;
    player->OnChangeFloorEvent.Subscribe([&](int floor) { told.push_back(floor); });
    player->ChangeFloor(1);
    // Repeating the current floor still raises the event, so subscribers must cope with being told
    // the same floor twice.
    player->ChangeFloor(1);
    player->ChangeFloor(0);
    EXPECT_EQ(told, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(player->CurrentFloorIndex(), 0);
}

} // namespace
