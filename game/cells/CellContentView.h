#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace prison {

class LevelByUpgrades;

// Shows the cell's furnishing of its current level: one content object per level, index 0 for
// level 0; switched at creation and on every level up.
class CellContentView : public engine::Component {
public:
    // Raised after the furnishing was switched.
    engine::Event<> OnUpdateViewEvent;

    engine::Ref<LevelByUpgrades> _roomLevel;
    std::vector<engine::Ref<engine::GameObject>> _contents;

    // Shows `_contents[level]` (clamped), hides the others, raises OnUpdateViewEvent.
    void UpdateView();

protected:
    void OnCreate() override;

private:
    bool _listening = false;
};

} // namespace prison
