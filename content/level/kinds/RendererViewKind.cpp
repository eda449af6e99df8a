/*
 * Adds a RendererView to the node and sets its floor at once, but leaves collecting the renderers
 * to a deferred step.
 */
#include "content/level/kinds/RendererViewKind.h"

#include "engine/core/GameObject.h"
#include "game/level/LevelBuild.h"
#include "game/presentation/RendererView.h"

namespace content {

prison::LevelKind RendererViewKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const int floor = node.json.Int("floor", 0, prison::NumberRange{0.0, 1.0});
                return [floor](prison::LevelBuild& build, engine::GameObject& object) {
                    auto& view = object.AddComponent<prison::RendererView>();
                    view.SetCurrentFloorIndex(floor);
                    engine::Ref<prison::RendererView> ref(&view);
                    // Collecting right away could miss renderers of nodes that are built later.
                    // The Ref skips a view that has been destroyed by then.
                    build.Defer([ref] {
                        if (prison::RendererView* made = ref.Get()) {
                            made->FindAll();
                        }
                    });
                };
            }};
}

} // namespace content
