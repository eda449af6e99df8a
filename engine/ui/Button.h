#pragma once

#include "engine/event/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick once per click while interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& event) override;
};

} // namespace engine
