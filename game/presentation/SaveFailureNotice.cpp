#include "game/presentation/SaveFailureNotice.h"

#include "engine/core/GameObject.h"

namespace prison {

void SaveFailureNotice::OnCreate() {
    OnWriteFailureChanged(false);
}

void SaveFailureNotice::OnWriteFailureChanged(bool failing) {
    if (engine::GameObject* panel = _panel.Get()) {
        panel->SetActive(failing);
    }
}

bool SaveFailureNotice::isShown() const {
    const engine::GameObject* panel = _panel.Get();
    return panel != nullptr && panel->activeSelf();
}

} // namespace prison
