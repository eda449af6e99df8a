/*
 * Shared by the level kinds that switch the camera: ReadCameraView serves the reading stage and
 * turns a JSON name into a view, while AddCameraSideTrigger serves the building stage and attaches
 * that view to a volume.
 */
#include "content/level/kinds/CameraVolumeParts.h"

#include "engine/core/GameObject.h"
#include "game/presentation/CameraSideTrigger.h"
#include "game/zones/SeparateTrigger.h"

namespace content {

std::optional<prison::ECamera> ReadCameraView(const prison::LevelJson& json, const std::string& key,
                                              bool required) {
    if (!required && !json.Has(key)) {
        return std::nullopt;
    }
    const std::string name = json.String(key);
    // Returns before the lookup, so an empty name does not also get the unknown-view fault.
    if (name.empty()) {
        return std::nullopt;
    }
    std::optional<prison::ECamera> view = prison::ECameraFromName(name);
    if (!view) {
        std::string known;
        for (std::string_view each : prison::kECameraNames) {
            known += (known.empty() ? "" : ", ") + std::string(each);
        }
        json.Fault(key, "unknown camera view \"" + name + "\" (one of " + known + ")");
    }
    // Still none after the fault above, so a caller that needs a view must supply its own
    // fallback.
    return view;
}

prison::CameraSideTrigger& AddCameraSideTrigger(prison::SeparateTrigger& volume, prison::ECamera view,
                                                bool disable) {
    // Camera volumes are on the player's layer: a cell volume's way out does not ask who left.
    volume.playerOnly = true;
    auto& trigger = volume.gameObject().AddComponent<prison::CameraSideTrigger>();
    trigger._separateTrigger = &volume;
    trigger._cameraSide = view;
    trigger._disable = disable;
    return trigger;
}

} // namespace content
