/*
 * Switches the cell's furnishing to match the room level, then tells listeners. The cell collects
 * its beds in response, so the event must follow the switch.
 */
#include "game/cells/CellContentView.h"

#include "engine/core/GameObject.h"
#include "game/zones/LevelByUpgrades.h"

#include <algorithm>

namespace prison {

void CellContentView::OnCreate() {
    UpdateView();
    if (LevelByUpgrades* level = _roomLevel.Get(); level != nullptr && !_listening) {
        level->OnLevelUp.Subscribe(*this, &CellContentView::UpdateView);
        _listening = true;
    }
}

void CellContentView::UpdateView() {
    for (const engine::Ref<engine::GameObject>& content : _contents) {
        if (engine::GameObject* object = content.Get()) {
            object->SetActive(false);
        }
    }
    if (!_contents.empty()) {
        const int level = _roomLevel ? _roomLevel->Level() : 0;
        // Levels past the last furnishing keep showing the last one: with 3 contents, level 5
        // gives index 2.
        const int index = std::clamp(level, 0, static_cast<int>(_contents.size()) - 1);
        if (engine::GameObject* object = _contents[static_cast<std::size_t>(index)].Get()) {
            object->SetActive(true);
        }
    }
    OnUpdateViewEvent.Raise();
}

} // namespace prison
