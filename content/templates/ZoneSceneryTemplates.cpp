/*
 * Collects the template builders of the zones and the widgets into one list and appends the plot
 * marker, the one template built here. The marker is put together from small props placed around
 * the root's origin, so it is centred wherever the root stands.
 */
#include "content/templates/ZoneSceneryTemplates.h"

#include "content/kit/Props.h"
#include "engine/core/GameObject.h"
#include "game/presentation/WidgetTemplates.h"
#include "game/zones/ZoneVisuals.h"

namespace content {

namespace {

// A cell plot before it is built: a dashed white outline and stacked crates (the plot's floor
// is a level node of its own).
void PlotMarker(engine::GameObject& root) {
    constexpr float kWidth = 5.6f;
    constexpr float kDepth = 6.4f;
    constexpr float kDash = 0.5f;
    const glm::vec4 white = Hex("#FFFFFF");
    for (int i = 0; i < 6; ++i) {
        // Spaces the dash centres so that the outer dashes end flush with the corners: they run
        // from -2.55 to 2.55 in steps of 1.02, leaving gaps of 0.52.
        const float x = -kWidth * 0.5f + kDash * 0.5f + static_cast<float>(i) * (kWidth - kDash) / 5.0f;
        for (const float z : {-kDepth * 0.5f, kDepth * 0.5f}) {
            AddProp(root, "Dash", {.position = {x, 0.03f, z}, .size = {kDash, 0.02f, 0.1f}, .colour = white});
        }
    }
    for (int i = 0; i < 7; ++i) {
        // The same spacing along the depth: seven centres from -2.95 to 2.95, about 0.98 apart.
        const float z = -kDepth * 0.5f + kDash * 0.5f + static_cast<float>(i) * (kDepth - kDash) / 6.0f;
        for (const float x : {-kWidth * 0.5f, kWidth * 0.5f}) {
            AddProp(root, "Dash", {.position = {x, 0.03f, z}, .size = {0.1f, 0.02f, kDash}, .colour = white});
        }
    }
    const glm::vec4 wood = Hex("#C9A26B");
    const glm::vec4 slat = Hex("#A47B45");
    // Crates are 0.6 high, so a centre at 0.3 stands on the ground and the one at 0.9 rests on the
    // first two.
    const glm::vec3 crates[] = {
        {-1.9f, 0.3f, 2.3f}, {-1.3f, 0.3f, 2.4f}, {-1.6f, 0.9f, 2.35f}, {1.9f, 0.3f, -2.4f}};
    for (const glm::vec3& at : crates) {
        AddProp(root, "Crate",
                {.position = at, .size = glm::vec3(0.6f), .colour = wood, .castsShadow = true});
        // Slightly wider than the crate, so the band stands out 0.01 on each side instead of being
        // hidden inside it.
        AddProp(root, "Slat", {.position = at, .size = {0.62f, 0.1f, 0.62f}, .colour = slat});
    }
}

} // namespace

std::vector<std::pair<std::string, std::function<void(engine::GameObject&)>>> ZoneSceneryTemplates() {
    auto builders = prison::ZoneTemplateBuilders();
    for (auto& entry : prison::WidgetTemplateBuilders()) {
        builders.push_back(std::move(entry));
    }
    builders.emplace_back("PlotMarker", PlotMarker);
    return builders;
}

} // namespace content
