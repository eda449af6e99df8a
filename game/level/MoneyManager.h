#pragma once

#include "engine/core/Component.h"
#include "engine/event/Event.h"

namespace prison {

// The wallet. It keeps no copy of the balance: every read and write goes to the preferences
// store under "Money", so the balance survives restarts without a save step. One for the whole
// application, made by the GlobalInstaller from the template "MoneyManager".
class MoneyManager : public engine::Component {
public:
    static constexpr const char* kMoneyKey = "Money";

    MoneyManager() = default;
    explicit MoneyManager(int startMoney) : _startMoney(startMoney) {}

    // The balance, read from the store on every access; `_startMoney` while nothing is saved.
    int Money() const;
    // Adds `count` (negative counts take money). A sum beyond the int range stops at its bound
    // instead of wrapping round: a wrapped balance would turn a rich wallet into a debt.
    void AddMoney(int count);
    // Takes `count` when the balance covers it; a take of the whole balance leaves 0.
    bool TryTakeMoney(int count);

    int startMoney() const { return _startMoney; }
    void SetStartMoney(int startMoney) { _startMoney = startMoney; }

    // Raised after every change of the balance.
    engine::Event<> OnMoneyCountChanged;
    engine::Event<> OnMoneyAdd;
    engine::Event<> OnMoneyTaken;
    // Raised when a take was refused.
    engine::Event<> OnFailedTakeMoney;

private:
    void Store(int balance);

    int _startMoney = 15;
};

// `a + b` held to the int range.
int SaturatingAdd(int a, int b);

} // namespace prison
