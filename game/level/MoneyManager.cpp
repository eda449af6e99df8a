/*
 * Keeps the wallet's balance in the saved preferences and announces its changes. Both adding and
 * taking read the balance, compute in a wider type and store the clamped result before raising any
 * event, so a listener that asks for the balance sees the new one.
 */
#include "game/level/MoneyManager.h"

#include "app/saving/SavedValue.h"
#include "engine/core/Engine.h"

#include <limits>

namespace prison {

namespace {
int ClampToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}
} // namespace

int SaturatingAdd(int a, int b) {
    // Widening one operand makes the whole sum long long: 2147483647 + 1 becomes 2147483648 and is
    // then clamped back to 2147483647.
    return ClampToInt(static_cast<long long>(a) + b);
}

int MoneyManager::Money() const {
    return Marlin::SavedInt(engine(), kMoneyKey, "", _startMoney).Get();
}

void MoneyManager::Store(int balance) {
    Marlin::SavedInt(engine(), kMoneyKey, "").Set(balance);
}

void MoneyManager::AddMoney(int count) {
    Store(SaturatingAdd(Money(), count));
    OnMoneyAdd.Raise();
    OnMoneyCountChanged.Raise();
}

bool MoneyManager::TryTakeMoney(int count) {
    const int balance = Money();
    if (balance < count) {
        OnFailedTakeMoney.Raise();
        return false;
    }
    // A negative count adds, and must not wrap either.
    Store(ClampToInt(static_cast<long long>(balance) - count));
    OnMoneyTaken.Raise();
    OnMoneyCountChanged.Raise();
    return true;
}

} // namespace prison
