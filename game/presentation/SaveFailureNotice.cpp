#include "game/presentation/SaveFailureNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"

namespace prison {

void SaveFailureNotice::OnCreate() {
    engine::PrefsStore& store = engine().prefs();
    // On behalf of the notice: dropped from the store's list once the notice is destroyed.
    store.writeFailureChanged.Subscribe(engine::Ref<engine::Object>(this),
                                        [this](bool failing) { OnWriteFailureChanged(failing); });
    OnWriteFailureChanged(store.writesFailing());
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
