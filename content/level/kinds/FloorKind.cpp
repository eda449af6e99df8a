/*
 * Turns a floor node into a solid slab, with an optional painted band and an optional quad for the
 * navmesh. The reader takes the JSON values first, and the builder it returns holds copies of
 * them, so building no longer needs the node. Everything is laid out around the node's origin with
 * local y = 0 as the walking surface.
 */
#include "content/level/kinds/FloorKind.h"

#include "content/kit/Props.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/LevelBuild.h"

namespace content {

// "floor": a slab whose top is at the node's position. Fields: "size" [x, z] metres, "colour",
// optional "thickness" (0.2), "walkable" (true: part of the navmesh), "stripe" {"colour", "width"}
// (a band along its longer side).
prison::LevelKind FloorKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const glm::vec2 size = node.json.Vec2("size");
                if (size.x <= 0.0f || size.y <= 0.0f) {
                    node.json.Fault("size", "a floor needs a positive size");
                }
                const glm::vec4 colour = node.json.Colour("colour");
                const float thickness = node.json.Float("thickness", 0.2f, prison::kPositive);
                const bool walkable = node.json.Bool("walkable", true);
                std::optional<glm::vec4> stripe;
                float stripeWidth = 0.0f;
                if (auto band = node.json.Object("stripe", false)) {
                    stripe = band->Colour("colour");
                    stripeWidth = band->Float("width", 0.3f, prison::kPositive);
                }
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    // The prop is placed by its centre, so it is lowered by half its thickness:
                    // 0.2 puts the centre at -0.1 and the top at 0.
                    engine::GameObject& slab = AddProp(object, "Slab",
                                                       {.position = {0, -thickness * 0.5f, 0},
                                                        .size = {size.x, thickness, size.y},
                                                        .colour = colour});
                    slab.AddComponent<engine::BoxCollider>();
                    if (stripe) {
                        // A 4 x 10 floor gets a band 0.3 wide and 10 long along z; a square floor
                        // also takes the z case.
                        const bool alongZ = size.y >= size.x;
                        // The band is 0.01 thick and centred at 0.005, so it rests on the slab
                        // instead of sharing its top plane.
                        AddProp(object, "Stripe",
                                {.position = {0, 0.005f, 0},
                                 .size = alongZ ? glm::vec3(stripeWidth, 0.01f, size.y)
                                                : glm::vec3(size.x, 0.01f, stripeWidth),
                                 .colour = *stripe});
                    }
                    if (walkable) {
                        // Corners go through the node's transform, so the quad follows its
                        // position and rotation. They run counter-clockwise seen from above, which
                        // makes the right-hand normal point up; keep that order.
                        const engine::Transform& t = object.transform();
                        const glm::vec2 h = size * 0.5f;
                        build.navGeometry().AddQuad(
                            t.TransformPoint({-h.x, 0, -h.y}), t.TransformPoint({-h.x, 0, h.y}),
                            t.TransformPoint({h.x, 0, h.y}), t.TransformPoint({h.x, 0, -h.y}));
                    }
                };
            }};
}

} // namespace content
