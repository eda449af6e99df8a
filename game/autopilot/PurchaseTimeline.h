#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace prison {

class MoneyKeeper;
class MoneyManager;
class TackingMoneyZone;

// The run's economy over game time, for balancing: the wallet and the money on the piles every
// kSampleSeconds, and every zone paid in full with its price, when it was paid. Zones already
// paid when it starts (a saved game) are not purchases of this run.
class PurchaseTimeline : public engine::Component {
public:
    static constexpr double kSampleSeconds = 10.0;

    struct Sample {
        double seconds = 0.0;
        int wallet = 0;
        long long piles = 0;
    };
    struct Purchase {
        double seconds = 0.0;
        std::string zone;
        int price = 0;
        int wallet = 0; // after paying
    };

    const std::vector<Sample>& samples() const { return _samples; }
    const std::vector<Purchase>& purchases() const { return _purchases; }

    // "seconds,event,zone,price,wallet,piles" then one line per sample ("sample") and purchase
    // ("purchase"), in time order.
    std::string Csv() const;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void TakeSample();
    long long Piles() const;

    engine::Ref<MoneyManager> _wallet;
    std::vector<engine::Ref<MoneyKeeper>> _piles;
    std::vector<Sample> _samples;
    std::vector<Purchase> _purchases;
    double _nextSample = 0.0;
};

} // namespace prison
