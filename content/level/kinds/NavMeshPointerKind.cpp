/*
 * Puts a line renderer, its chevrons and the pointer on one object, then gives the pointer the
 * paid zones it may lead to. The zones are known only by name while the node is read, so they are
 * looked up in a deferred step, when nodes listed later can be found too.
 */
#include "content/level/kinds/NavMeshPointerKind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "game/level/LevelBuild.h"
#include "game/presentation/HexColour.h"
#include "game/tutorial/NavMeshPointer.h"
#include "game/tutorial/PathLineChevrons.h"
#include "game/zones/TackingMoneyZone.h"

namespace content {

// "navMeshPointer": the path line on the floor (saveable: no). Fields: "offsetY" (0.1 m above
// each path corner), "tackingMoneyZones": the paid zones it may lead to, by name, in the order
// that breaks ties in price.
prison::LevelKind NavMeshPointerKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const float offsetY = node.json.Float("offsetY", 0.1f, prison::NumberRange{-1.0, 1.0});
                const std::vector<std::string> zones = node.References("tackingMoneyZones", false);
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    auto& line = object.AddComponent<engine::LineRenderer>();
                    // Both ends get the same width, and below the same colour, so the line neither
                    // tapers nor fades along its length.
                    line.SetWidth(prison::PathLineChevrons::kLineWidth, prison::PathLineChevrons::kLineWidth);
                    const glm::vec4 track = prison::HexColour(0xFFD54F, 0.35f);
                    line.SetColours(track, track);
                    object.AddComponent<prison::PathLineChevrons>();
                    auto& pointer = object.AddComponent<prison::NavMeshPointer>();
                    pointer._offsetY = offsetY;
                    engine::Ref<prison::NavMeshPointer> made(&pointer);
                    // The names and the Ref are copied into the step, but the build is captured by
                    // reference and must still be alive when the step runs.
                    build.Defer([=, &build] {
                        prison::NavMeshPointer* p = made.Get();
                        if (p == nullptr) {
                            return;
                        }
                        // Zones are appended in the order of the names, which settles ties in
                        // price, so do not sort them here. A name that is no paid zone is logged
                        // and skipped: A, B, C with B unknown gives A, C.
                        for (const std::string& name : zones) {
                            engine::GameObject* at = build.Find(name);
                            auto* zone =
                                at != nullptr ? at->GetComponent<prison::TackingMoneyZone>() : nullptr;
                            if (zone == nullptr) {
                                engine::Log::Error("navMeshPointer: \"" + name + "\" is no paid zone");
                                continue;
                            }
                            p->_tackingMoneyZones.emplace_back(zone);
                        }
                    });
                };
            }};
}

} // namespace content
