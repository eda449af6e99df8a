/*
 * Instantiates the prisoner templates by name and checks the finished objects: their components,
 * their clothes and the colours drawn on the figure's joints. The fixture registers the templates
 * and binds a Player and a PrisonInfo in the scene's container before a prisoner is made. One test
 * compares all the looks with each other, the other takes a single prisoner through custody
 * clothes, hiding, showing and release.
 */
#include "content/templates/PrisonerTemplates.h"

#include "content/templates/GameTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/figure/FigureRig.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/PrisonInfo.h"
#include "game/player/Player.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every prisoner template made in a scene with the registry and a player bound, as the game makes
// them.
class PrisonerTemplates : public ::testing::Test {
protected:
    PrisonerTemplates() {
        content::RegisterGameTemplates(engine, 0);
        engine::Scene& scene = engine.activeScene();
        player = &scene.CreateObject("Player").AddComponent<prison::Player>();
        scene.container().BindInstance<prison::Player>(*player);
        auto& info = scene.CreateObject("Prison").AddComponent<prison::PrisonInfo>();
        scene.container().BindInstance<prison::PrisonInfo>(info);
    }

    // Null when nothing was instantiated under `name` or the object carries no PrisonerAI, so
    // callers assert on the result before using it.
    prison::PrisonerAI* Make(const std::string& name) {
        engine::GameObject* made = engine.Instantiate(name);
        return made != nullptr ? made->GetComponent<prison::PrisonerAI>() : nullptr;
    }

    // Reads the material the joint is drawn with at this moment, so a change of outfit shows up
    // here. The alpha is dropped.
    static glm::vec3 Colour(const engine::FigureRig& rig, engine::FigureJoint joint) {
        const auto* renderer = rig.joint(joint)->GetComponent<engine::MeshRenderer>();
        return glm::vec3(renderer->drawnMaterial()->baseColour());
    }
    // False when the renderer is disabled and also when its object is inactive, so either way of
    // hiding a body part is noticed.
    static bool Drawn(const engine::FigureRig& rig, engine::FigureJoint joint) {
        return rig.joint(joint)->GetComponent<engine::MeshRenderer>()->isActiveAndEnabled();
    }

    // Declared before the engine, so it is capturing before the engine and the templates are set
    // up, and it outlives the engine.
    engine::LogCapture log;
    engine::Engine engine;
    prison::Player* player = nullptr;
};

TEST_F(PrisonerTemplates, SixLooksComeCompleteAndCivilianAndTheyAllDiffer) {
    std::vector<glm::vec3> shirts;
    for (const auto& [name, builder] : content::PrisonerTemplateBuilders()) {
        SCOPED_TRACE(name);
        prison::PrisonerAI* prisoner = Make(name);
        ASSERT_NE(prisoner, nullptr);
        ASSERT_NE(prisoner->agent(), nullptr);
        ASSERT_NE(prisoner->ActionState(), nullptr);
        ASSERT_NE(prisoner->animatorController(), nullptr);
        ASSERT_NE(prisoner->inventory(), nullptr);
        ASSERT_NE(prisoner->GuardianPoint.Get(), nullptr);
        ASSERT_EQ(prisoner->_handcuffs.size(), 1u);
        const prison::PrisonerView* view = prisoner->PrisonerView.Get();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->_prisonerClothes.size(), 3u);
        EXPECT_TRUE(view->_clothing->activeSelf()) << "arrives in civilian clothes";
        const auto* rig = prisoner->gameObject().GetComponent<engine::FigureRig>();
        // Folds shirt and trousers into one vector so that looks sharing one of the two still
        // differ. The factor 2 keeps swapped colours apart: red over blue gives (1, 0, 2) and blue
        // over red gives (2, 0, 1), where a plain sum would give (1, 0, 1) for both.
        shirts.push_back(glm::vec3(Colour(*rig, engine::FigureJoint::Torso)) +
                         Colour(*rig, engine::FigureJoint::LeftUpperLeg) * 2.0f);
    }
    ASSERT_EQ(shirts.size(), 6u);
    for (std::size_t i = 0; i < shirts.size(); ++i) {
        // Starting at i + 1 compares each pair once, 15 pairs for six looks, and never a look with
        // itself.
        for (std::size_t j = i + 1; j < shirts.size(); ++j) {
            EXPECT_GT(glm::distance(shirts[i], shirts[j]), 0.1f) << i << " vs " << j;
        }
    }
    // The capture spans the fixture's setup and every prisoner made above, so a single complaint
    // from one of them fails the test.
    EXPECT_FALSE(log.Contains("Inject")) << "every collaborator was handed over";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Figure")) << "the figures build as defined";
}

TEST_F(PrisonerTemplates, APrisonOutfitRecoloursTheBodyAndHidingTheViewHidesTheBody) {
    prison::PrisonerAI* prisoner = Make("PrisonerC");
    ASSERT_NE(prisoner, nullptr);
    engine.StepFrames(1, 1.0f / 60.0f);
    prison::PrisonerView& view = *prisoner->PrisonerView.Get();
    const auto& rig = *prisoner->gameObject().GetComponent<engine::FigureRig>();
    const glm::vec3 civilianShirt = Colour(rig, engine::FigureJoint::Torso);
    // The custody flag and the clothes are set by separate calls, so the test changes both here
    // and again on release.
    prisoner->IsInCustody = true;
    view.EnableRandomPrisonerClothes();
    const glm::vec3 trousers = Colour(rig, engine::FigureJoint::LeftUpperLeg);
    EXPECT_NEAR(trousers.x, 1.0f, 0.02f) << "every prison outfit has orange trousers";
    // The outfit is picked at random, so the shirt is only required to be clearly different from
    // the civilian one, not to have a given colour.
    EXPECT_GT(glm::distance(Colour(rig, engine::FigureJoint::Torso), civilianShirt), 0.1f);
    EXPECT_TRUE(Drawn(rig, engine::FigureJoint::Torso));

    view.Disable();
    EXPECT_FALSE(Drawn(rig, engine::FigureJoint::Torso));
    EXPECT_FALSE(Drawn(rig, engine::FigureJoint::RightFoot));
    // The head is checked through its object's own active flag, the torso and foot through their
    // renderers.
    EXPECT_FALSE(rig.joint(engine::FigureJoint::Head)->activeSelf());
    view.Enable();
    EXPECT_TRUE(Drawn(rig, engine::FigureJoint::Torso));
    EXPECT_TRUE(rig.joint(engine::FigureJoint::Head)->activeSelf());
    // Red near 1 again means that hiding and showing did not put the civilian trousers back.
    EXPECT_NEAR(Colour(rig, engine::FigureJoint::LeftUpperLeg).x, 1.0f, 0.02f) << "still in its outfit";

    prisoner->IsInCustody = false;
    view.EnableCivilianClothes();
    // A distance of zero means the very colour from the start returns, not merely some civilian
    // shirt.
    EXPECT_NEAR(glm::distance(Colour(rig, engine::FigureJoint::Torso), civilianShirt), 0.0f, 1e-4f);
    EXPECT_TRUE(Drawn(rig, engine::FigureJoint::Torso));
}

} // namespace
