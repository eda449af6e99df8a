/*
 * Keeps one running press record in step with the primary pointer. A press restarts it, each held
 * frame extends it, and a release restarts it again. The hold and release events carry a copy
 * taken before the change that follows them.
 */
#include "app/input/InputController.h"

#include "app/core/MarlinSettings.h"
#include "engine/ui/UiInputSystem.h"

namespace Marlin {

void InputController::SetUp() {
    auto& input = engine().System<engine::UiInputSystem>();
    input.SetMultiTouchEnabled(MarlinSettings::Instance().input.multitouchEnabled);
    engine::Log::Info(std::string("Marlin -> InputController -> Input.multiTouchEnabled = '") +
                      (input.multiTouchEnabled() ? "True" : "False") + "'");
    _mouseData = MouseData::GetDefaultFromUpdate();
}

void InputController::OnFrame() {
    const auto& pointer = engine().System<engine::UiInputSystem>().primaryPointer();
    if (pointer.pressedThisFrame) {
        _mouseData = MouseData::GetDefaultFromUpdate();
        const MouseData copy = _mouseData;
        _onTouched.Raise(copy);
    }
    // Listeners hear the hold before this frame's movement is added, so on the first held frame
    // after a restart the copy still reports no touch.
    if (pointer.held) {
        const MouseData copy = _mouseData;
        _onHold.Raise(copy);
        _mouseData = MouseData(_mouseData, pointer.position);
    }
    if (pointer.releasedThisFrame) {
        const MouseData copy = _mouseData;
        _onReleased.Raise(copy);
        _mouseData = MouseData::GetDefaultFromUpdate();
    }
}

} // namespace Marlin
