/*
 * Builds the boundary between two floors as a trigger box plus a controller that is handed the
 * upper floor's view. The work has two stages: the builder adds the components at once, and a
 * deferred step finds the upper floor by name, so the two nodes may stand in any order in the
 * level. The object stays inactive between the stages.
 */
#include "content/level/kinds/FloorViewControllerKind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/LevelBuild.h"
#include "game/presentation/FloorViewController.h"
#include "game/presentation/RendererView.h"
#include "game/zones/SeparateTrigger.h"

namespace content {

prison::LevelKind FloorViewControllerKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const glm::vec3 size = node.json.Vec3("size");
                if (size.x <= 0.0f || size.y <= 0.0f || size.z <= 0.0f) {
                    node.json.Fault("size", "a floor boundary needs three positive sizes");
                }
                const std::string upper = node.Reference("upperFloor");
                return [size, upper](prison::LevelBuild& build, engine::GameObject& object) {
                    // The box has no offset, so a height of 0.2 reaches 0.1 above and 0.1 below
                    // the node.
                    auto& box = object.AddComponent<engine::BoxCollider>(glm::vec3(0.0f), size);
                    box.isTrigger = true;
                    auto& trigger = object.AddComponent<prison::SeparateTrigger>();
                    // Added inactive and switched on once the upper floor is known: it hides that
                    // floor at its creation.
                    object.SetActive(false);
                    auto& controller = object.AddComponent<prison::FloorViewController>();
                    controller._separateTrigger = &trigger;
                    // The deferred step runs after this builder has returned, so it holds Refs and
                    // tests both before use rather than keeping raw pointers.
                    engine::Ref<engine::GameObject> self(&object);
                    engine::Ref<prison::FloorViewController> ref(&controller);
                    build.Defer([&build, self, ref, upper] {
                        prison::FloorViewController* made = ref.Get();
                        engine::GameObject* floor = build.Find(upper);
                        // An unknown name and a node without the component both end as a null view
                        // and share one log line.
                        auto* view = floor != nullptr ? floor->GetComponent<prison::RendererView>() : nullptr;
                        if (view == nullptr) {
                            engine::Log::Error("Level: the floor boundary names '" + upper +
                                               "', which is not a rendererView");
                        }
                        // The view has to be in place before the object is switched on below,
                        // because the controller uses it as soon as it is created.
                        if (made != nullptr) {
                            made->_secondFloorRendererView = view;
                        }
                        if (engine::GameObject* object = self.Get()) {
                            object->SetActive(true);
                        }
                    });
                };
            }};
}

} // namespace content
