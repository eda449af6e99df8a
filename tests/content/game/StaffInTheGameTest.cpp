/*
 * Runs the shipped prison with hired porters, a helper and a guardian, and checks that each does
 * its work and returns to its post. A test writes purchases into the saved preferences and
 * restarts the game, so that the staff are there from loading on. Objects are looked up by node
 * name after that restart, because earlier pointers belong to the stopped game. The test then
 * brings about work, such as a closed counter, a broken crack or an escape attempt, and steps
 * frames until the expected state or position is reached or a limit of game time runs out.
 */
#include "PlayedGame.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/cells/Cell.h"
#include "game/cells/CellObjectBase.h"
#include "game/player/ItemGiver.h"
#include "game/presentation/RendererView.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/staff/GuardianAI.h"
#include "game/staff/GuardianAnimationController.h"
#include "game/staff/HelperAI.h"
#include "game/staff/PorterAI.h"
#include "game/staff/PorterInventory.h"

#include <glm/geometric.hpp>
#include <map>
#include <string>

namespace {

using prison::ECellObjectState;

// The shipped prison with saved purchases: staff hired through their buying zones.
class StaffInTheGame : public played_game::PlayedGame {
protected:
    // The values must be written before Stop, while the engine holding the preferences is running;
    // the game started next reads them. A current cost of 0 means nothing is left to pay, so that
    // zone loads as bought.
    void Restart(const std::map<std::string, int>& saved) {
        for (const auto& [key, value] : saved) {
            engine->prefs().SetInt(key, value);
        }
        Stop();
        Start();
    }

    // Passing true includes inactive children, so staff not yet hired are found too. A missing
    // node gives null.
    template <class T> T* Staff(const char* node) const {
        engine::GameObject* object = Find(node);
        return object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
    }

    // Null when the node is missing, has no Cell or the cell has no crack, so callers assert on
    // the result once.
    prison::CellObjectBase* CrackOf(const char* cell) const {
        engine::GameObject* object = Find(cell);
        prison::Cell* c = object != nullptr ? object->GetComponent<prison::Cell>() : nullptr;
        return c != nullptr ? c->GetCellObject(prison::ECellObjectType::Crack) : nullptr;
    }

    static float Distance(const engine::Component& c, glm::vec3 to) {
        return glm::distance(c.transform().position(), to);
    }

    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // The cast drops a fraction of a frame and the added 1 makes up for it, so at least the
        // requested time is run. The condition is tested before each frame and once more after the
        // last.
        for (int i = 0; i < static_cast<int>(seconds / kFrame) + 1; ++i) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }
};

TEST_F(StaffInTheGame, StaffAppearWhenHiredAtHomeWithTheirGroupsLevelAndAFloorView) {
    for (const char* node : {"Food Porter Character", "First Aid Porter Character", "Helper A Character",
                             "Guardian A Character"}) {
        ASSERT_NE(Find(node), nullptr) << node;
        EXPECT_FALSE(Find(node)->activeInHierarchy()) << node << " waits for its buying zone";
    }
    // Four zones hire the staff. The fifth upgrades the food porter alone, which is why it is
    // expected at speed 4 with room for 3 items while the first aid porter stays at 3 and 2.
    Restart({{"BuyingZone_12_currentCost", 0},
             {"BuyingZone_13_currentCost", 0},
             {"BuyingZone_14_currentCost", 0},
             {"BuyingZone_15_currentCost", 0},
             {"UpgradeZone_20_currentCost", 0}});
    Frames(2);

    auto* food = Staff<prison::PorterAI>("Food Porter Character");
    auto* kits = Staff<prison::PorterAI>("First Aid Porter Character");
    auto* helper = Staff<prison::HelperAI>("Helper A Character");
    auto* guardian = Staff<prison::GuardianAI>("Guardian A Character");
    ASSERT_TRUE(food && kits && helper && guardian);
    const struct {
        const engine::Component* ai;
        glm::vec3 home;
        float speed;
    } cases[] = {{food, {-7.2f, 0, -5.4f}, 4.0f},
                 {kits, {7.2f, 0, -5.4f}, 3.0f},
                 {helper, {-4.6f, 0, 7.0f}, 3.0f},
                 {guardian, {4.6f, 0, 7.0f}, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ai->gameObject().name());
        EXPECT_TRUE(c.ai->gameObject().activeInHierarchy());
        EXPECT_LT(Distance(*c.ai, c.home), 0.3f);
        EXPECT_FLOAT_EQ(c.ai->gameObject().GetComponent<engine::NavAgent>()->speed(), c.speed);
        const auto* view = c.ai->gameObject().GetComponent<prison::RendererView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->CurrentFloorIndex(), 0);
        EXPECT_FALSE(view->_meshRenderers.empty());
        const auto* body = c.ai->gameObject().GetComponentInChildren<engine::CapsuleCollider>(true);
        ASSERT_NE(body, nullptr);
        // The collider has to be on a direct child of the character; one nested deeper would fail
        // here.
        EXPECT_EQ(body->gameObject().parent(), &c.ai->gameObject());
    }
    EXPECT_EQ(food->_itemGiver->ItemType(), prison::EItemType::Food);
    EXPECT_EQ(kits->_itemGiver->ItemType(), prison::EItemType::FirstAidKit);
    EXPECT_EQ(food->Inventory()->Capacity(), 3) << "level 1 after UpgradeZone_20";
    EXPECT_EQ(kits->Inventory()->Capacity(), 2);
    ASSERT_EQ(helper->_cells.size(), 8u);
    EXPECT_EQ(helper->_cells.front()->gameObject().name(), "PrisonCell1");
    EXPECT_FLOAT_EQ(helper->CurrentInteractDuration(), 0.5f);
    EXPECT_EQ(guardian->FloorIndex(), 0);
}

TEST_F(StaffInTheGame, APorterRestocksTheClosedCounterThatAnInmateOfABoughtCellQueuesAt) {
    // One inmate is saved in the first cell and both counters are saved with 0, which leaves them
    // closed. The need trip that calls a porter then comes from the game itself.
    Restart({{"BuyingZone_12_currentCost", 0},
             {"BuyingZone_13_currentCost", 0},
             {"BuyingZone_3_currentCost", 0},
             {"PrisonCell1_prisonerCount", 1},
             {"BuyingZone_1", 0},
             {"BuyingZone_2", 0}});
    auto* kitchen = Find("BuyingZone_1")->GetComponent<prison::PrisonerInteractZone>();
    auto* pharmacy = Find("BuyingZone_2")->GetComponent<prison::PrisonerInteractZone>();
    ASSERT_TRUE(kitchen->IsClosed() && pharmacy->IsClosed());
    // Either need may come first, so the wait ends on whichever counter opens, and the porter
    // checked below is picked to match it.
    ASSERT_TRUE(StepUntil([&] { return !kitchen->IsClosed() || !pharmacy->IsClosed(); }, 90.0))
        << "an inmate's need trip to a closed counter brings its porter";
    prison::PrisonerInteractZone* served = kitchen->IsClosed() ? pharmacy : kitchen;
    auto* porter =
        Staff<prison::PorterAI>(served == kitchen ? "Food Porter Character" : "First Aid Porter Character");
    EXPECT_EQ(served->CurrentStamina(), 12);
    EXPECT_LT(Distance(*porter, served->_takeItemTrigger->transform().position()), 1.0f);
    // The wait stopped in the very frame the counter opened, so the porter still carries the rest:
    // 2 fetched less 1 handed over leaves 1.
    EXPECT_EQ(porter->Inventory()->Count(), 1) << "two fetched at level 0, one handed over";
    ASSERT_TRUE(StepUntil([&] { return Distance(*porter, porter->StartPosition()) < 0.5f; }, 20.0));
}

TEST_F(StaffInTheGame, TheHelperRepairsABrokenCrackOfItsCellsAndGoesHome) {
    Restart({{"BuyingZone_14_currentCost", 0}, {"BuyingZone_3_currentCost", 0}});
    auto* helper = Staff<prison::HelperAI>("Helper A Character");
    prison::CellObjectBase* crack = CrackOf("PrisonCell1");
    ASSERT_TRUE(helper && crack);
    Frames(2);
    // Setting the state directly spares the test an inmate and a whole escape attempt.
    crack->SetState(ECellObjectState::NeedFixing);
    ASSERT_TRUE(StepUntil([&] { return crack->State() == ECellObjectState::Repaired; }, 30.0));
    // Being beside the crack in the frame it turns Repaired ties the repair to the helper.
    EXPECT_LT(Distance(*helper, crack->TriggerTransform()->position()), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return Distance(*helper, helper->StartPosition()) < 0.5f; }, 20.0));
}

TEST_F(StaffInTheGame, TheGuardianThreatensAtTheCellDoorWhileAnAttemptLastsThenGoesBackToItsPost) {
    Restart({{"BuyingZone_15_currentCost", 0}, {"BuyingZone_3_currentCost", 0}});
    auto* guardian = Staff<prison::GuardianAI>("Guardian A Character");
    prison::CellObjectBase* crack = CrackOf("PrisonCell1");
    ASSERT_TRUE(guardian && crack);
    Frames(2);
    // Busy is the state of an attempt in progress. It is held until the test changes it below,
    // which gives the guardian time to threaten repeatedly.
    crack->SetState(ECellObjectState::Busy);
    const glm::vec3 door = crack->OwnerCell()->WaitPoint();
    ASSERT_TRUE(StepUntil([&] { return Distance(*guardian, door) < 0.5f; }, 30.0));
    int threats = 0;
    // Starting from the present value keeps a flag that is already set from counting as a threat.
    bool wasEnded = guardian->animatorController()->IsThreatenEnd();
    StepUntil(
        [&] {
            const bool ended = guardian->animatorController()->IsThreatenEnd();
            // Counts changes from false to true, not frames: false, true, true, false, true adds
            // up to 2.
            threats += ended && !wasEnded ? 1 : 0;
            wasEnded = ended;
            // Returning false throughout turns StepUntil into a sampler that looks at the flag
            // every frame for the full 3 seconds; its result is not needed.
            return false;
        },
        3.0);
    EXPECT_GE(threats, 2);
    // This ends the attempt but leaves the crack broken, so the guardian has to go home without
    // waiting for a repair.
    crack->SetState(ECellObjectState::NeedFixing);
    ASSERT_TRUE(StepUntil([&] { return Distance(*guardian, guardian->StartPosition()) < 0.5f; }, 30.0));
}

} // namespace
