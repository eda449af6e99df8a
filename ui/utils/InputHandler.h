#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Driftwood::UI::Utils {

// Forwards the pointer notifications of the element it sits on (click, drag start, drag, drag
// end) to four events, each raised in the same call with the record received, unchanged.
class InputHandler : public engine::Component,
                     public engine::PointerClickHandler,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    engine::Event<engine::PointerEventData&> OnPointerClickEvent;
    engine::Event<engine::PointerEventData&> OnBeginDragEvent;
    engine::Event<engine::PointerEventData&> OnDragEvent;
    engine::Event<engine::PointerEventData&> OnEndDragEvent;

    void OnPointerClick(engine::PointerEventData& event) override { OnPointerClickEvent.Raise(event); }
    void OnBeginDrag(engine::PointerEventData& event) override { OnBeginDragEvent.Raise(event); }
    void OnDrag(engine::PointerEventData& event) override { OnDragEvent.Raise(event); }
    void OnEndDrag(engine::PointerEventData& event) override { OnEndDragEvent.Raise(event); }
};

} // namespace Driftwood::UI::Utils
