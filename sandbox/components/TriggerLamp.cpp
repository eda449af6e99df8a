/*
 * Keeps a count of overlaps and recolours the lamp after each change.
 */
#include "sandbox/components/TriggerLamp.h"

#include <algorithm>

namespace sandbox {

void TriggerLamp::OnTriggerEnter(engine::Collider&) {
    ++_occupants;
    ++_enters;
    Show();
}

void TriggerLamp::OnTriggerExit(engine::Collider&) {
    // A surplus exit leaves the count at 0, so the next enter still lights the lamp.
    _occupants = std::max(0, _occupants - 1);
    Show();
}

void TriggerLamp::Show() {
    if (engine::MeshRenderer* lamp = _lamp.Get()) {
        lamp->material().SetBaseColour(isLit() ? _lit : _unlit);
    }
}

} // namespace sandbox
