/*
 * Gives a money pile its starting amount when the preferences hold no money entry for it.
 */
#include "game/level/FreshSaveMoney.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "game/zones/MoneyKeeper.h"

namespace prison {

FreshSaveMoney::FreshSaveMoney(MoneyKeeper& pile, int amount, int shownNotes)
    : _pile(&pile), _amount(amount), _shownNotes(shownNotes) {
}

void FreshSaveMoney::OnBeforeFirstFrame() {
    MoneyKeeper* pile = _pile.Get();
    // The test is for the key, not the amount, so a pile saved at 0 stays empty.
    if (pile == nullptr || engine().prefs().HasKey(pile->GetSaveKey() + "_Money")) {
        return;
    }
    pile->AddMoney(_amount);
    pile->SetActiveCashModelsCount(_shownNotes);
}

} // namespace prison
