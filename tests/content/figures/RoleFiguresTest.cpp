/*
 * Checks the figure presets of the six roles for size and for colours that tell them apart. The
 * size test passes each preset to a shared helper, while the colour test builds all six in one
 * scene and compares the torso materials actually drawn.
 */
#include "content/figures/RoleFigures.h"

#include "engine/figure/FigureTestScene.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

TEST(RoleFigures, EveryRoleStandsAsTallAsItsHeightWithItsHeadwearAbove) {
    const figuretest::SizeCase cases[] = {
        {"guard", content::GuardFigure(), 0.05f},   {"prisoner", content::PrisonerFigure(), 0.05f},
        {"escort", content::EscortFigure(), 0.05f}, {"helper", content::HelperFigure(), 0.05f},
        {"porter", content::PorterFigure(), 0.05f}, {"worker", content::WorkerFigure(), 0.05f},
    };
    for (const auto& c : cases) {
        figuretest::ExpectStandsAsTallAsAsked(c);
    }
}

TEST(RoleFigures, RolesWearClearlyDifferentColours) {
    // The order matters: the signature checks at the end use index 0 for the guard and 1 for the
    // prisoner.
    const std::pair<const char*, engine::FigureDef> presets[] = {
        {"guard", content::GuardFigure()},   {"prisoner", content::PrisonerFigure()},
        {"escort", content::EscortFigure()}, {"helper", content::HelperFigure()},
        {"porter", content::PorterFigure()}, {"worker", content::WorkerFigure()},
    };
    engine::Engine engine;
    std::vector<glm::vec3> torsoColours;
    for (const auto& [name, def] : presets) {
        auto& root = engine.activeScene().CreateObject(name);
        const auto& rig = engine::BuildFigure(root, def);
        ASSERT_NE(rig.torsoRenderer()->drawnMaterial(), nullptr);
        torsoColours.push_back(glm::vec3(rig.torsoRenderer()->drawnMaterial()->baseColour()));
    }
    for (std::size_t i = 0; i < torsoColours.size(); ++i) {
        // Starting at i + 1 compares each pair once, 15 pairs for six roles.
        for (std::size_t j = i + 1; j < torsoColours.size(); ++j) {
            EXPECT_GT(glm::distance(torsoColours[i], torsoColours[j]), 0.25f)
                << presets[i].first << " vs " << presets[j].first;
        }
    }
    // The roles' signature colours.
    EXPECT_GT(torsoColours[1].x, 0.9f) << "prisoner orange";
    EXPECT_LT(torsoColours[1].z, 0.2f);
    // A ratio, not a fixed level, so a dark navy passes too.
    EXPECT_GT(torsoColours[0].z, 2.0f * torsoColours[0].x) << "guard navy";
}

} // namespace
