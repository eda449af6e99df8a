/*
 * Builds a railing from box props centred on the node, with a single box collider for the whole
 * length instead of one per post. Reading fixes the length, height and colour, and the builder
 * derives the post count and all placements from them.
 */
#include "content/level/kinds/RailingKind.h"

#include "content/kit/Props.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/LevelBuild.h"

#include <algorithm>
#include <string>

namespace content {

namespace {
constexpr float kThickness = 0.08f;
constexpr float kPostSpacing = 1.5f;
} // namespace

prison::LevelKind RailingKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const float length = node.json.Float("length", std::nullopt, prison::kPositive);
                const float height = node.json.Float("height", 1.0f, prison::kPositive);
                const glm::vec4 colour = node.json.Colour("colour", Hex("#4A5060"));
                return [=](prison::LevelBuild&, engine::GameObject& object) {
                    // Whole spacings plus one closing post: 4 m gives 2 + 1 = 3 posts. The minimum
                    // of two puts a post at each end of a short rail and keeps the division by
                    // posts - 1 below from being by zero.
                    const int posts = std::max(2, static_cast<int>(length / kPostSpacing) + 1);
                    for (int i = 0; i < posts; ++i) {
                        // Spreads the posts evenly from -length/2 to +length/2, so 4 m puts them
                        // at -2, 0 and 2. The real gap is then 2 m, wider than kPostSpacing.
                        const float x =
                            length * (static_cast<float>(i) / static_cast<float>(posts - 1) - 0.5f);
                        AddProp(object, "Post " + std::to_string(i + 1),
                                {.position = {x, height * 0.5f, 0},
                                 .size = {kThickness, height, kThickness},
                                 .colour = colour});
                    }
                    // One thickness longer than the railing, to cover the outer halves of the end
                    // posts.
                    AddProp(object, "Hand Rail",
                            {.position = {0, height, 0},
                             .size = {length + kThickness, kThickness * 1.5f, kThickness * 1.5f},
                             .colour = colour});
                    AddProp(object, "Middle Rail",
                            {.position = {0, height * 0.5f, 0},
                             .size = {length, kThickness, kThickness},
                             .colour = colour});
                    object.AddComponent<engine::BoxCollider>(glm::vec3(0, height * 0.5f, 0),
                                                             glm::vec3(length, height, kThickness * 2.0f));
                };
            }};
}

} // namespace content
