// The same inputs give the same run: every scene, stepped twice from scratch with the same seed
// and the same scripted joystick, ends with every object in the same place.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Joystick.h"
#include "sandbox/SandboxCatalog.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// FNV-1a over every object's name and world position, in hierarchy order.
std::uint64_t StateHash(engine::Engine& engine) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ bytes[i]) * 1099511628211ull;
        }
    };
    for (const auto& root : engine.activeScene().roots()) {
        root->VisitSubtree(true, [&](const engine::GameObject& o) {
            mix(o.name().data(), o.name().size());
            const glm::vec3 p = o.transform().position();
            mix(&p, sizeof(p));
            return true;
        });
    }
    return hash;
}

std::uint64_t PlayScene(const std::string& scene, std::uint64_t seed) {
    engine::LogCapture quiet;
    engine::Engine engine{engine::EngineDef{.seed = seed}};
    sandbox::RegisterSandboxScenes(engine);
    EXPECT_TRUE(engine.LoadScene(sandbox::SandboxSceneName(scene)));
    for (int frame = 0; frame < 300; ++frame) {
        if (auto* stick = engine.activeScene().FindObjectOfType<engine::Joystick>()) {
            // A player circling: the stick turns a full round every 150 frames.
            const float angle = static_cast<float>(frame) * 6.2831853f / 150.0f;
            stick->SetExternalInput({std::cos(angle), std::sin(angle)});
        }
        engine.Step(kDt);
    }
    return StateHash(engine);
}

class Determinism : public ::testing::TestWithParam<std::string> {};

TEST_P(Determinism, SameSeedAndInputsGiveTheSameRun) {
    EXPECT_EQ(PlayScene(GetParam(), 7), PlayScene(GetParam(), 7));
}

std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    for (const auto& scene : sandbox::SandboxCatalog::Builtin().scenes()) {
        names.push_back(scene.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Determinism, ::testing::ValuesIn(CatalogueNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

} // namespace

namespace {

// The seed is what varies a run: the wandering prisoners take other ways with another seed.
TEST(DeterminismSeed, AnotherSeedGivesAnotherShowcase) {
    EXPECT_NE(PlayScene("showcase", 7), PlayScene("showcase", 8));
}

} // namespace
