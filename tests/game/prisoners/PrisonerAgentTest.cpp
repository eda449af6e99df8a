/*
 * Takes prisoners through jailing, lying, need trips, release and payment, and checks what their
 * components show at each step. Tests that need a jailed prisoner start with PrisonerInBed, which
 * installs the level settings before the cell takes the prisoner; the others call the view, the
 * inventory, the handcuffs or the animator controller directly. A check that follows a call with
 * no frame stepped in between demands that the call itself did the work, while walks, clips and
 * throws are given frames or seconds to finish. Objects that a test expects to be destroyed are
 * watched through an engine::Ref, since the raw pointers would dangle.
 */
#include "PrisonerFixture.h"
#include "game/prisoners/Reception.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/UpgradeZone.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace prisoner_test {
namespace {

using prison::CellsBed;

class PrisonerAgentTest : public PrisonerFixture {
protected:
    // A prisoner handed to the first bed of a level-0 cell at the origin, walked there and lying.
    MadePrisoner PrisonerInBed(MadeCell& made, float term = 1000.0f) {
        // The settings go in before the prisoner exists, so the term and the rewards are in place
        // when it reaches its bed. The rewards are ordered by cell level: level 0 pays 40, level 1
        // pays 110.
        prison::LevelSettings settings;
        settings.SecondsTermImprisonment = term;
        settings.CellLevelRewardPerPrisoner = {40, 110, 240};
        prisonInfo->SetLevelSettings(std::make_shared<const prison::LevelSettings>(settings));
        MadePrisoner p = MakePrisoner("Prisoner 0", glm::vec3(8, 0, 0));
        p.ai->IsInCustody = true;
        Frames(1);
        made.cell->TryTakePrisoner(*p.ai);
        // A current cell is the sign that the walk has ended, with 10 s as the limit. EXPECT is
        // used because ASSERT returns without a value, which a function that returns a prisoner
        // can't do; a failed walk is recorded and the test goes on.
        EXPECT_TRUE(StepUntil([&] { return p.ai->CurrentCell() != nullptr; }, 10.0));
        return p;
    }

    // Looked up anew on each call, because a level change can put a different bed at the front. A
    // pointer kept from before a purchase may no longer be the cell's first bed.
    static CellsBed* FirstBed(const MadeCell& made) { return made.cell->Beds().front().Get(); }
};

// A chain with n arc points has n + 2 line points, the wrists being the first and the last. Point
// i is lifted by sin(pi * i / (n + 1)) times the arc height, so two arc points at height 0.1 give
// rises of 0, 0.0866, 0.0866 and 0.
TEST_F(PrisonerAgentTest, TheChainSagsUpBetweenTheWristsByItsArcPoints) {
    struct Case {
        int arcPoints;
        float arcHeight;
        std::vector<float> rises; // above the straight line, per point
    };
    const float s = std::sin(glm::pi<float>() / 3.0f);
    // Without arc points the line is just the two wrists, whatever the height. With three, the
    // middle point sits at sin(pi / 2) and gets the full 0.2, its neighbours about 0.1414.
    const std::vector<Case> cases = {
        {2, 0.1f, {0.0f, s * 0.1f, s * 0.1f, 0.0f}},
        {0, 0.1f, {0.0f, 0.0f}},
        {3,
         0.2f,
         {0.0f, std::sin(glm::pi<float>() / 4.0f) * 0.2f, 0.2f, std::sin(glm::pi<float>() / 4.0f) * 0.2f,
          0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arcPoints);
        MadePrisoner p;
        Build([&] {
            p = MakePrisoner("Chained " + std::to_string(c.arcPoints), glm::vec3(0));
            p.handcuffs->_arcPointsCount = c.arcPoints;
            p.handcuffs->_arcHeight = c.arcHeight;
        });
        Frames(1);
        const auto& line = *p.handcuffs->gameObject().GetComponent<engine::LineRenderer>();
        // A wrong count has to stop the test here, because the loop below reads the line's points
        // by the table's indices.
        ASSERT_EQ(line.positionCount(), c.rises.size());
        const glm::vec3 a = p.handcuffs->_startPoint->transform().position();
        const glm::vec3 b = p.handcuffs->_endPoint->transform().position();
        for (std::size_t i = 0; i < c.rises.size(); ++i) {
            // The fraction runs from 0 at the start wrist to 1 at the end wrist: 0, 1/3, 2/3, 1
            // for four points. A row needs at least two rises, or this would divide by zero.
            const float t = static_cast<float>(i) / static_cast<float>(c.rises.size() - 1);
            const glm::vec3 straight = a + (b - a) * t;
            EXPECT_NEAR(line.GetPosition(i).y - straight.y, c.rises[i], 1e-5f) << "point " << i;
            EXPECT_NEAR(line.GetPosition(i).x, straight.x, 1e-5f) << "point " << i;
        }
    }
}

TEST_F(PrisonerAgentTest, TheChainFollowsTheWristsEveryFrameAndHidesWithThem) {
    MadePrisoner p = MakePrisoner("Prisoner 0", glm::vec3(0));
    Frames(1);
    // The right wrist starts at x = 0.1 and moves after the first frame has passed, so the last
    // point can only be at x = 1 if the chain is computed again on a later frame.
    p.handcuffs->_endPoint->transform().SetPosition({1.0f, 1.0f, 0.3f});
    Frames(1);
    const auto& line = *p.handcuffs->gameObject().GetComponent<engine::LineRenderer>();
    EXPECT_NEAR(line.GetPosition(line.positionCount() - 1).x, 1.0f, 1e-5f);
    // No frame is stepped before the checks, so hiding has to take effect within the call, on both
    // wrists as well as on the chain.
    p.handcuffs->Hide();
    EXPECT_FALSE(p.handcuffs->_startPoint->activeSelf());
    EXPECT_FALSE(p.handcuffs->_endPoint->activeSelf());
    EXPECT_FALSE(p.handcuffs->gameObject().activeSelf());
}

TEST_F(PrisonerAgentTest, ArrivingInABedStartsTheTermBeforeTheBedLaysThePrisonerDown) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    MadePrisoner p = MakePrisoner("Prisoner 0", glm::vec3(8, 0, 0));
    p.ai->SetSequrity(nullptr);
    EXPECT_TRUE(Param(p, "Handcuffs"));
    // Starts below zero, so a value of 0 or more can only have come from the handler.
    float termAtEvent = -2.0f;
    int events = 0;
    // The start time is read inside the handler. Read after the wait, it could not tell a term
    // begun before the event from one begun just after it.
    p.ai->OnMoveToCellEvent.Subscribe([&](prison::PrisonerAI&) {
        termAtEvent = p.state->StartTermTime();
        ++events;
    });
    Frames(1);
    made.cell->TryTakePrisoner(*p.ai);
    ASSERT_TRUE(StepUntil([&] { return events > 0; }, 10.0));
    EXPECT_EQ(p.ai->CurrentCell(), made.cell);
    EXPECT_EQ(p.ai->CurrentBed(), FirstBed(made));
    EXPECT_GE(termAtEvent, 0.0f) << "the scheduler ran before the event";
    EXPECT_FALSE(p.body->enabled());
    EXPECT_FALSE(p.ai->agent()->enabled());
    EXPECT_FALSE(Param(p, "Handcuffs"));
    // The body and the agent are already off when the event comes, but the lying pose and the
    // slide to the laying point are given 40 frames.
    Frames(40);
    EXPECT_TRUE(Param(p, "Sleeping"));
    EXPECT_NEAR(
        glm::distance(p.ai->transform().position(), FirstBed(made)->_layingPoint->transform().position()),
        0.0f, 0.01f);
}

TEST_F(PrisonerAgentTest, APrisonerBackInBedAfterItsTermLeavesOnArrivalAndIsNotLaidDown) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    prisonInfo->ExitPoint = glm::vec3(30, 0, 30);
    MadePrisoner p = PrisonerInBed(made, 2.0f);
    CellsBed* bed = FirstBed(made);
    ASSERT_EQ(bed->State(), CellsBed::EState::Busy);
    // Outlasts the 2 s term while the prisoner is still in custody. The release is expected only
    // when it comes back to its bed, which the walk below brings about.
    Seconds(2.5);
    int goExit = 0;
    p.ai->OnGoExitEvent.Subscribe([&](prison::PrisonerAI&) { ++goExit; });
    bool back = false;
    // The trip is made by hand: up and over to (2, 0, 0), then back from the arrival callback. The
    // second arrival in the bed is the one that must end in the exit event instead of a new rest.
    p.ai->WakeupAndMoveTo(glm::vec3(2, 0, 0), [&] {
        p.ai->GoToCell();
        back = true;
    });
    ASSERT_TRUE(StepUntil([&] { return goExit > 0; }, 10.0));
    EXPECT_TRUE(back);
    EXPECT_EQ(bed->State(), CellsBed::EState::Free) << "its bed is free at once";
    EXPECT_FALSE(p.ai->IsInCustody);
    EXPECT_TRUE(p.body->enabled());
    EXPECT_FALSE(Param(p, "Sleeping"));
    // Gives a mistaken laying down two frames to show itself before the clip and the distance to
    // the bed are checked.
    Frames(2);
    EXPECT_EQ(p.animator->currentClip(), "Victory");
    EXPECT_GT(glm::distance(p.ai->transform().position(), bed->_layingPoint->transform().position()), 0.5f)
        << "not slid onto the bed";
    EXPECT_TRUE(made.cell->Prisoners.empty());

    // The Ref reads null once the object is destroyed, so it can be polled up to the exit, where
    // p.ai would point at freed memory.
    engine::Ref<engine::GameObject> object(&p.ai->gameObject());
    Seconds(1.2);
    EXPECT_FALSE(p.inventory->IsEmpty()) << "it carries its overalls out";
    EXPECT_TRUE(p.view->_clothing->activeSelf());
    EXPECT_FALSE(p.handcuffs->gameObject().activeSelf());
    EXPECT_TRUE(StepUntil([&] { return object.Get() == nullptr; }, 20.0)) << "destroyed at the exit";
}

TEST_F(PrisonerAgentTest, ALeavingPrisonerPaysTheRewardOfItsCellsLevelWhenItPassesTheReception) {
    prison::UpgradeZone* upgrade = nullptr;
    prison::Reception* reception = nullptr;
    prison::MoneyKeeper* pile = nullptr;
    engine::GameObject* heap = nullptr;
    Build([&] {
        upgrade = &scene().CreateObject("UpgradeZone_4").AddComponent<prison::UpgradeZone>();
        upgrade->DefaultCost = 10;
        engine::GameObject& desk = scene().CreateObject("Reception");
        desk.transform().SetPosition({12, 0, 12});
        reception = &desk.AddComponent<prison::Reception>();
        engine::GameObject& pileObject = Child(desk, "MoneyKeeper_1", glm::vec3(2, 0, 0));
        pile = &pileObject.AddComponent<prison::MoneyKeeper>();
        pile->cashTemplate = prison::zone_templates::kBanknote;
        pile->SetTriggerZone(
            &ChildVolume(pileObject, "MoneyKeeper_1_Zone", glm::vec3(0), glm::vec3(1.6f, 2, 1.6f)));
        prison::BuildCashHeap(*pile, 4, glm::vec2(1.6f));
        reception->_moneyKeeper = pile;
        heap = &Child(desk, "OverallsHeap", glm::vec3(0, 0, 3));
        reception->OverallsHeap = heap;
    });
    prisonInfo->MainReception = reception;
    prisonInfo->ExitPoint = glm::vec3(30, 0, 30);
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0), 3, {upgrade});
    MadePrisoner p = PrisonerInBed(made, 2.0f);
    ASSERT_EQ(made.cell->Level(), 0);
    // The purchase and the raised event change the level at once, with no frame between the two
    // level checks. The prisoner was jailed at level 0, worth 40, and leaves at level 1, worth
    // 110, so the amount paid tells which level was used.
    upgrade->Buy();
    upgrade->OnMoneyTaken.Raise();
    ASSERT_EQ(made.cell->Level(), 1) << "raised while the prisoner serves";
    Seconds(2.5);
    // Both objects are destroyed before the test ends, the bundle at the heap and the prisoner at
    // the exit, so both are held by Ref from before the release.
    engine::Ref<engine::GameObject> bundle(p.overalls);
    engine::Ref<engine::GameObject> prisonerObject(&p.ai->gameObject());
    p.ai->WakeupAndMoveTo(glm::vec3(2, 0, 0), [&] { p.ai->GoToCell(); });
    ASSERT_TRUE(StepUntil([&] { return p.ai->IsLeaving(); }, 10.0));
    bool paid = false;
    glm::vec3 paidAt{0.0f};
    // The overalls leaving the inventory mark the moment of payment. The position has to be taken
    // in the handler because the prisoner walks on to the exit afterwards.
    p.inventory->OnRemove.Subscribe([&] {
        paid = true;
        paidAt = p.ai->transform().position();
    });
    ASSERT_TRUE(StepUntil([&] { return paid; }, 20.0));
    // The desk stands at (12, 0, 12) and the pile 2 m east of it at (14, 0, 12), which puts the
    // pay point at (12, 0, 12). Height is left out of the distance.
    const glm::vec3 payAt = pile->transform().position() - glm::vec3(2, 0, 0);
    EXPECT_LT(glm::distance(glm::vec2(paidAt.x, paidAt.z), glm::vec2(payAt.x, payAt.z)), 0.5f)
        << "it pays 2 m west of the pile";
    // The banknotes and the bundle need time to travel, so the pile's sum and the bundle's end are
    // checked 2 s after the hand-over.
    Seconds(2.0);
    EXPECT_EQ(pile->Money(), 110) << "the level-1 reward, not the level-0 one it was jailed at";
    EXPECT_EQ(bundle.Get(), nullptr) << "the overalls landed on the heap";
    EXPECT_TRUE(StepUntil([&] { return prisonerObject.Get() == nullptr; }, 20.0)) << "gone at the exit";
}

TEST_F(PrisonerAgentTest, AFullNeedZoneChangesNothingAndOneWithRoomReservesAPlaceAtOnce) {
    MadeCell made = MakeCell("PrisonCell1", glm::vec3(0));
    prison::KitchenInteractZone& kitchen = MakeKitchen("Kitchen", glm::vec3(15, 0, 5), 2);
    MadePrisoner p = PrisonerInBed(made);
    Frames(40);
    const glm::vec3 lying = p.ai->transform().position();

    // The count is set by hand to stand for other prisoners. The kitchen has two places, so 2
    // means full and 1 leaves room for one.
    kitchen.PrisonerCount = 2;
    EXPECT_FALSE(p.ai->GoToQueue());
    EXPECT_EQ(kitchen.PrisonerCount, 2);
    Frames(40);
    EXPECT_NEAR(glm::distance(p.ai->transform().position(), lying), 0.0f, 1e-4f);
    EXPECT_FALSE(p.ai->agent()->enabled());

    kitchen.PrisonerCount = 1;
    EXPECT_TRUE(p.ai->GoToQueue());
    // The count goes from 1 to 2 within the call, so another prisoner asking during this one's
    // walk already finds the zone full. QueueCount is separate and rises only on arrival.
    EXPECT_EQ(kitchen.PrisonerCount, 2) << "the place is reserved before the prisoner moves";
    EXPECT_NEAR(glm::distance(p.ai->transform().position(), lying), 0.0f, 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return kitchen.QueueCount() == 1; }, 10.0)) << "queued on arrival";
    EXPECT_TRUE(Param(p, "Handcuffs"));
    EXPECT_TRUE(p.body->enabled());
}

TEST_F(PrisonerAgentTest, TheSleepingEffectAndTheOverallsShowOnlyOnThePlayersFloor) {
    MadePrisoner p = MakePrisoner("Prisoner 0", glm::vec3(0));
    Frames(1);
    p.view->CurrentFloorIndex = 1;
    p.ai->LayingAnim(true);
    // The animator's flag follows the call on either floor; only the particle effect depends on
    // the floor.
    EXPECT_TRUE(Param(p, "Sleeping"));
    EXPECT_FALSE(p.sleep->isPlaying());
    p.inventory->AddOveralls();
    EXPECT_FALSE(p.overalls->activeSelf());
    // IsEmpty tells what is carried, not what is visible, so a hidden bundle still counts.
    EXPECT_FALSE(p.inventory->IsEmpty());

    p.view->CurrentFloorIndex = 0;
    p.ai->LayingAnim(true);
    EXPECT_TRUE(p.sleep->isPlaying());
    p.ai->LayingAnim(false);
    EXPECT_FALSE(p.sleep->isPlaying());

    p.view->SetFloor(1);
    EXPECT_FALSE(p.view->_head->activeSelf());
    // The view stays on floor 1 and the player comes to it. Head and bundle must appear within the
    // call, and the bundle must go again when the player returns to floor 0.
    player->ChangeFloor(1);
    EXPECT_TRUE(p.overalls->activeSelf()) << "the bundle shows with the view once the floors match";
    EXPECT_TRUE(p.view->_head->activeSelf());
    player->ChangeFloor(0);
    EXPECT_FALSE(p.overalls->activeSelf());
}

TEST_F(PrisonerAgentTest, TheViewWearsOneRandomOutfitInCustodyAndCivilianClothesOtherwise) {
    MadePrisoner p = MakePrisoner("Prisoner 0", glm::vec3(0));
    // Records each raise in order. The last check expects just {false, true}, from Disable and
    // Enable, so putting on a random outfit or civilian clothes must not raise the event.
    std::vector<bool> raised;
    p.view->OnEnableEvent.Subscribe([&](bool v) { raised.push_back(v); });
    const auto shownOutfits = [&] {
        int shown = 0;
        for (const auto& outfit : p.view->_prisonerClothes) {
            shown += outfit->activeSelf() ? 1 : 0;
        }
        return shown;
    };
    p.view->EnableRandomPrisonerClothes();
    // The draw is random, so the test relies only on what holds for each outcome: an index from 0
    // to 2 for the fixture's three outfits, and that one outfit shown.
    const int chosen = p.view->PrisonerClothesIndex();
    ASSERT_GE(chosen, 0);
    ASSERT_LT(chosen, 3);
    EXPECT_EQ(shownOutfits(), 1);
    EXPECT_TRUE(p.view->_prisonerClothes[static_cast<std::size_t>(chosen)]->activeSelf());
    EXPECT_FALSE(p.view->_clothing->activeSelf());

    p.view->Disable();
    EXPECT_EQ(shownOutfits(), 0);
    EXPECT_FALSE(p.view->_head->activeSelf());
    EXPECT_FALSE(p.view->_headAccessories.front()->activeSelf());
    // Custody is set before Enable, which then has to bring back the outfit drawn earlier and not
    // draw another.
    p.ai->IsInCustody = true;
    p.view->Enable();
    EXPECT_EQ(p.view->PrisonerClothesIndex(), chosen) << "the outfit stays the one chosen";
    EXPECT_TRUE(p.view->_prisonerClothes[static_cast<std::size_t>(chosen)]->activeSelf());
    EXPECT_TRUE(p.view->_others.front()->activeSelf());
    EXPECT_TRUE(p.view->_head->activeSelf());

    p.ai->IsInCustody = false;
    p.view->EnableCivilianClothes();
    EXPECT_TRUE(p.view->_clothing->activeSelf());
    EXPECT_EQ(shownOutfits(), 0);
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(PrisonerAgentTest, TheAnimatorParametersFollowCryingBreakingAndCarrying) {
    MadePrisoner p = MakePrisoner("Prisoner 0", glm::vec3(0));
    Frames(1);
    prison::PrisonerAnimatorController& animator = *p.ai->animatorController();
    // Puts the pose on first, so that crying and breaking have something to take away and give
    // back.
    animator.Handcuffs(true);
    animator.Crying();
    EXPECT_FALSE(Param(p, "Handcuffs"));
    Seconds(2.3);
    EXPECT_TRUE(Param(p, "Handcuffs")) << "the crying clip's end puts the handcuffs pose back";

    animator.Broke(true);
    EXPECT_TRUE(Param(p, "Broke"));
    EXPECT_FALSE(Param(p, "Handcuffs"));
    animator.Broke(false);
    EXPECT_FALSE(Param(p, "Broke"));
    EXPECT_TRUE(Param(p, "Handcuffs"));

    p.inventory->AddOveralls();
    EXPECT_TRUE(Param(p, "Carrying"));
    // The inventory is empty as soon as the bundle is thrown, but the bundle itself lives until it
    // lands, which has to happen within the 0.6 s below.
    p.inventory->GetOveralls(p.ai->GuardianPoint->transform());
    EXPECT_FALSE(Param(p, "Carrying"));
    EXPECT_TRUE(p.inventory->IsEmpty());
    engine::Ref<engine::GameObject> bundle(p.overalls);
    Seconds(0.6);
    EXPECT_EQ(bundle.Get(), nullptr) << "the thrown bundle is gone once it lands";
}

TEST_F(PrisonerAgentTest, TheMoveStateIsTheAgentsSpeedOverItsTopSpeed) {
    MadePrisoner p = MakePrisoner("Prisoner 0", glm::vec3(0));
    Frames(1);
    EXPECT_FLOAT_EQ(p.ai->animatorController()->MoveState(), 0.0f);
    p.ai->MoveTo(glm::vec3(15, 0, 0), {}, 0.0f);
    // At 3.5 m/s and 16 m/s² the agent is at top speed after about 0.22 s, and in 1.5 s it covers
    // just under 5 of the 15 m. It is therefore neither speeding up nor braking when the ratio is
    // read.
    Seconds(1.5);
    EXPECT_NEAR(p.ai->animatorController()->MoveState(), 1.0f, 0.05f);
    EXPECT_NEAR(p.animator->GetFloat("MoveState"), p.ai->animatorController()->MoveState(), 0.05f);
    // With a top speed of 0 the ratio would divide by zero; the move state must come out as 0
    // instead.
    p.ai->agent()->SetSpeed(0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(p.ai->animatorController()->MoveState(), 0.0f);
}

} // namespace
} // namespace prisoner_test
