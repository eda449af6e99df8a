/*
 * Seeds a cash pile before the first frame, provided neither the wallet nor the pile has a stored
 * value.
 */
#include "game/zones/FreshSavePile.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/level/MoneyManager.h"

namespace prison {

void FreshSavePile::OnBeforeFirstFrame() {
    MoneyKeeper* pile = _pile.Get();
    if (pile == nullptr || _money <= 0) {
        return;
    }
    const engine::PrefsStore& prefs = engine().prefs();
    if (prefs.HasKey(MoneyManager::kMoneyKey) ||
        prefs.HasKey(pile->SavedValueKey(MoneyKeeper::kMoneySuffix))) {
        return;
    }
    // AddMoney shows one banknote itself, so the model count is set afterwards and overrides it.
    pile->AddMoney(_money);
    pile->SetActiveCashModelsCount(_models);
}

} // namespace prison
