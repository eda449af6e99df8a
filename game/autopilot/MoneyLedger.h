#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace prison {

class MoneyKeeper;
class MoneyManager;
class TackingMoneyZone;

// Money conservation in the game scene: the wallet and the piles at the start, plus every
// earning the piles report (straight-to-wallet ones too), equal the wallet, the piles and what
// the paid zones took, exactly. Spending is read off the zones' remaining prices, so a payment
// that takes more or less from the wallet than it takes off a price shows up.
class MoneyLedger : public engine::Component {
public:
    // Takes the starting balance and starts listening; a second call does nothing.
    void Begin();
    bool begun() const { return _begun; }
    // Updates the spending and compares; empty when the books balance, else what is off.
    std::optional<std::string> Check();

    long long startMoney() const { return _start; }
    long long earned() const { return _earned; }
    long long spent() const { return _spent; }
    // Wallet plus every pile now.
    long long held() const;

private:
    struct Zone {
        engine::Ref<TackingMoneyZone> zone;
        int cost = 0;
    };

    bool _begun = false;
    long long _start = 0;
    long long _earned = 0;
    long long _spent = 0;
    engine::Ref<MoneyManager> _wallet;
    std::vector<engine::Ref<MoneyKeeper>> _piles;
    std::vector<Zone> _zones;
};

} // namespace prison
