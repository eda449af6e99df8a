/*
 * Lets other code follow the primary pointer through three events or by asking for the current
 * record. The controller owns both and changes the record only in SetUp and OnFrame. Event
 * references point into the controller, so they must not outlive it.
 */
#pragma once

#include "app/core/MarlinService.h"
#include "app/input/MouseData.h"
#include "engine/event/Event.h"

namespace Marlin {

class IInputController {
public:
    virtual ~IInputController() = default;
    // A copy of the running record.
    virtual MouseData GetMouseData() const = 0;
    // The payload refers to a local copy made for the call, so a listener must copy what it wants
    // to keep.
    virtual engine::Event<const IMouseData&>& OnMouseTouchedEvent() = 0;
    virtual engine::Event<const IMouseData&>& OnMouseHoldEvent() = 0;
    virtual engine::Event<const IMouseData&>& OnMouseReleasedEvent() = 0;
};

// Tracks the primary pointer once per frame and announces press, hold and release.
class InputController : public MarlinService<InputController, IInputController>, public IInputController {
public:
    static const char* ServiceName() { return "InputController"; }

    MouseData GetMouseData() const override { return _mouseData; }
    engine::Event<const IMouseData&>& OnMouseTouchedEvent() override { return _onTouched; }
    engine::Event<const IMouseData&>& OnMouseHoldEvent() override { return _onHold; }
    engine::Event<const IMouseData&>& OnMouseReleasedEvent() override { return _onReleased; }

protected:
    void SetUp() override;
    void OnFrame() override;

private:
    // Zero start times avoid asking the engine for its clock during construction; SetUp replaces
    // them.
    MouseData _mouseData = MouseData::GetDefault(0, 0);
    engine::Event<const IMouseData&> _onTouched;
    engine::Event<const IMouseData&> _onHold;
    engine::Event<const IMouseData&> _onReleased;
};

} // namespace Marlin
