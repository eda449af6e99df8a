/*
 * Reads a box's size and colours and returns a builder that makes its body, optional cap, collider
 * and navmesh obstacle. The box stands on the node's position, so its heights run from 0 to
 * size.y.
 */
#include "content/level/kinds/SolidBox.h"

#include "content/kit/Props.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/LevelBuild.h"

#include <algorithm>

namespace content {

prison::LevelNodeBuilder ReadSolidBox(const prison::LevelJson& json, bool isWall) {
    const glm::vec3 size = json.Vec3("size");
    if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
        json.Fault("size", "needs three positive sizes");
    }
    const glm::vec4 colour = json.Colour("colour");
    // Walls get a cap even without "topColour"; other boxes only when the field is present.
    const std::optional<glm::vec4> top =
        isWall || json.Has("topColour") ? std::optional<glm::vec4>(json.Colour("topColour", Hex("#3A3F4B")))
                                        : std::nullopt;
    const bool obstacle = json.Bool("obstacle", true);
    return [=](prison::LevelBuild& build, engine::GameObject& object) {
        // A cap takes at most a quarter of the height, so the body height used as a divisor below
        // stays above zero. A 1 m box gets 0.06, a 0.1 m box 0.025.
        const float capHeight = top ? std::min(0.06f, size.y * 0.25f) : 0.0f;
        engine::GameObject& body = AddProp(object, "Body",
                                           {.position = {0, (size.y - capHeight) * 0.5f, 0},
                                            .size = {size.x, size.y - capHeight, size.z},
                                            .colour = colour,
                                            .castsShadow = !isWall && std::max(size.x, size.z) <= 3.0f});
        // Given in units of the scaled body and stretched to take in the cap. For a 1 m box the
        // body is 0.94 tall, and the factor 1 / 0.94 brings the collider back to 1 m.
        body.AddComponent<engine::BoxCollider>(glm::vec3(0, capHeight * 0.5f / (size.y - capHeight), 0),
                                               glm::vec3(1.0f, size.y / (size.y - capHeight), 1.0f));
        if (top) {
            AddProp(object, "Top",
                    {.position = {0, size.y - capHeight * 0.5f, 0},
                     .size = {size.x, capHeight, size.z},
                     .colour = *top});
        }
        if (obstacle) {
            // World bounds of the turned box.
            const engine::Transform& t = object.transform();
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (float x : {-0.5f, 0.5f}) {
                for (float y : {0.0f, 1.0f}) {
                    for (float z : {-0.5f, 0.5f}) {
                        const glm::vec3 p = t.TransformPoint(glm::vec3(x, y, z) * size);
                        lo = glm::min(lo, p);
                        hi = glm::max(hi, p);
                    }
                }
            }
            // The obstacle is axis-aligned, so a turned box blocks more floor than it covers. Its
            // bottom goes 0.5 lower to put the floor inside the obstacle, not on its face.
            build.navGeometry().AddObstacle(lo - glm::vec3(0, 0.5f, 0), hi);
        }
    };
}

} // namespace content
