#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/zones/MoneyKeeper.h"

namespace prison {

// Puts start money on a cash pile in a fresh save (neither the wallet nor the pile has ever
// stored anything), so a new player can collect it and buy the first cell at once. Any save that
// has seen the wallet or the pile change is left alone, so the money is never given twice.
class FreshSavePile : public engine::Component {
public:
    FreshSavePile(MoneyKeeper& pile, int money, int models) : _pile(&pile), _money(money), _models(models) {}

protected:
    // After the pile's creation, which shows what it has stored.
    void OnBeforeFirstFrame() override;

private:
    engine::Ref<MoneyKeeper> _pile;
    int _money;
    int _models;
};

} // namespace prison
