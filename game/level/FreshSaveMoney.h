#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace prison {

class MoneyKeeper;

// Fills a cash pile once, on a save that has never held anything for it, so a new player can
// earn and spend at once (the start pile holds the first cell's price). The tutorial takes this
// over when it arrives; a pile whose money was ever saved is never filled again.
class FreshSaveMoney : public engine::Component {
public:
    FreshSaveMoney(MoneyKeeper& pile, int amount, int shownNotes);

protected:
    void OnBeforeFirstFrame() override;

private:
    engine::Ref<MoneyKeeper> _pile;
    int _amount;
    int _shownNotes;
};

} // namespace prison
