/*
 * Alternates a material's base colour in an endless routine that starts afresh, with the first
 * colour, on each enable.
 */
#include "sandbox/components/ColourBlinker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace sandbox {

void ColourBlinker::OnEnabled() {
    // Without this a routine from an earlier enable could go on and the two would fight over the
    // colour.
    StopAllRoutines();
    if (gameObject().GetComponent<engine::MeshRenderer>() == nullptr) {
        engine::Log::Warning("Blinker on '" + gameObject().name() + "': no mesh renderer to recolour");
        return;
    }
    StartRoutine(Blink());
}

engine::Routine ColourBlinker::Blink() {
    for (bool second = false;; second = !second) {
        // Looked up each time: the renderer may have been given another material meanwhile.
        if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) {
            renderer->material().SetBaseColour(second ? _second : _first);
        }
        co_await engine::WaitForSeconds{_interval};
        // Counted after the wait, so setting the very first colour is not a blink.
        ++_blinks;
    }
}

} // namespace sandbox
