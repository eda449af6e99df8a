#include "content/level/kinds/StaircaseKind.h"

#include "content/kit/Props.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RampCollider.h"
#include "game/level/LevelBuild.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {

constexpr float kRailHeight = 1.0f;
constexpr float kRailThickness = 0.08f;
constexpr float kPostSpacing = 1.2f;
// Half the width of the navmesh obstacle along a side guard's low end.
constexpr float kGuardObstacleHalfWidth = 0.25f;

// One side's railing above the flight: posts standing on the steps and a sloped hand rail.
void AddSideRailing(engine::GameObject& flight, float x, glm::vec3 size, float slope, glm::vec4 colour) {
    const float length = size.z;
    const float rise = size.y;
    const int posts = std::max(2, static_cast<int>(length / kPostSpacing) + 1);
    for (int i = 0; i < posts; ++i) {
        const float z = length * static_cast<float>(i) / static_cast<float>(posts - 1);
        const float ground = rise * z / length;
        AddProp(flight, "Post " + std::to_string(i + 1),
                {.position = {x, ground + kRailHeight * 0.5f, z},
                 .size = {kRailThickness, kRailHeight, kRailThickness},
                 .colour = colour});
    }
    const float run = std::sqrt(length * length + rise * rise);
    AddProp(flight, "Hand Rail",
            {.position = {x, rise * 0.5f + kRailHeight, length * 0.5f},
             .size = {kRailThickness * 1.5f, kRailThickness, run},
             .eulerDegrees = {-slope, 0.0f, 0.0f},
             .colour = colour});
    // Keeps the guard on the flight: a thin wall along the side, up to the rail and down into
    // the flight.
    engine::GameObject& guard = flight.scene().CreateObject("Side Guard", &flight);
    guard.transform().SetLocalPosition({x, rise * 0.5f, length * 0.5f});
    guard.transform().SetLocalEulerAngles({-slope, 0.0f, 0.0f});
    guard.AddComponent<engine::BoxCollider>(glm::vec3(0.0f),
                                            glm::vec3(kRailThickness, 2.0f * kRailHeight, run));
}

} // namespace

prison::LevelKind StaircaseKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const glm::vec3 size = node.json.Vec3("size");
                if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
                    node.json.Fault("size", "a staircase needs three positive sizes");
                }
                const int steps = node.json.Int("steps", 16, prison::NumberRange{1.0, 200.0});
                const glm::vec4 colour = node.json.Colour("colour");
                const glm::vec4 top = node.json.Colour("topColour", colour);
                const glm::vec4 railing = node.json.Colour("railingColour", Hex("#4A5060"));
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    const float width = size.x;
                    const float rise = size.y;
                    const float length = size.z;
                    const float slope = glm::degrees(std::atan2(rise, length));
                    // What is walked: one slope from the foot to the top edge, solid down to the floor.
                    object.AddComponent<engine::RampCollider>(glm::vec3(0.0f, rise * 0.5f, length * 0.5f),
                                                              length, width, rise);
                    // What is seen: solid steps, each standing on the floor, their fronts on the slope.
                    const float depth = length / static_cast<float>(steps);
                    const float stepRise = rise / static_cast<float>(steps);
                    for (int i = 0; i < steps; ++i) {
                        const float height = stepRise * static_cast<float>(i + 1);
                        const float cap = std::min(0.05f, stepRise * 0.4f);
                        const float z = depth * (static_cast<float>(i) + 0.5f);
                        AddProp(object, "Step " + std::to_string(i + 1),
                                {.position = {0, (height - cap) * 0.5f, z},
                                 .size = {width, height - cap, depth},
                                 .colour = colour});
                        AddProp(object, "Tread " + std::to_string(i + 1),
                                {.position = {0, height - cap * 0.5f, z},
                                 .size = {width, cap, depth},
                                 .colour = top});
                    }
                    const float halfWidth = width * 0.5f;
                    AddSideRailing(object, -halfWidth + kRailThickness * 0.5f, size, slope, railing);
                    AddSideRailing(object, halfWidth - kRailThickness * 0.5f, size, slope, railing);

                    const engine::Transform& t = object.transform();
                    build.navGeometry().AddQuad(
                        t.TransformPoint({-halfWidth, 0, 0}), t.TransformPoint({-halfWidth, rise, length}),
                        t.TransformPoint({halfWidth, rise, length}), t.TransformPoint({halfWidth, 0, 0}));
                    // Nothing walks under the flight: the floor below it is carved out from where
                    // the flight is higher than an agent's step, and the carving stays below the
                    // slope so the flight itself keeps walkable.
                    const float clear = 0.3f;
                    const float from = length * (clear + 0.25f) / rise;
                    glm::vec3 lo(1e9f), hi(-1e9f);
                    for (float x : {-halfWidth, halfWidth}) {
                        for (float z : {from, length}) {
                            for (float y : {-0.5f, clear}) {
                                const glm::vec3 p = t.TransformPoint({x, y, z});
                                lo = glm::min(lo, p);
                                hi = glm::max(hi, p);
                            }
                        }
                    }
                    build.navGeometry().AddObstacle(lo, hi);
                    // The side guards close the low end of the flight too: without these the
                    // floor beside the foot joins the flight sideways, and a path cut across
                    // that corner runs into the guard. A guard leans with the slope, so its
                    // upper edge stands out in front of the foot.
                    const float ahead = kRailHeight * std::sin(glm::radians(slope)) + kRailThickness;
                    for (float x : {-halfWidth, halfWidth}) {
                        glm::vec3 sideLo(1e9f), sideHi(-1e9f);
                        // Wider than the guard: a box thinner than the navmesh's cells may
                        // cover none of them.
                        for (float dx : {-kGuardObstacleHalfWidth, kGuardObstacleHalfWidth}) {
                            for (float z : {-ahead, from}) {
                                for (float y : {-0.5f, rise * from / length + 0.5f}) {
                                    const glm::vec3 p = t.TransformPoint({x + dx, y, z});
                                    sideLo = glm::min(sideLo, p);
                                    sideHi = glm::max(sideHi, p);
                                }
                            }
                        }
                        build.navGeometry().AddObstacle(sideLo, sideHi);
                    }
                };
            }};
}

} // namespace content
