/*
 * Builds a cash pile for a test and logs what reaches the wallet. The constructor subscribes to
 * the wallet's change event, so a test builds a pile with MakePile, lets the game run and reads
 * the amounts from `received`.
 */
#pragma once

#include "../GameTestFixture.h"
#include "game/zones/MoneyKeeper.h"

#include <string>
#include <vector>

namespace game_test {

// A pile at the origin with its volume (1.6 x 1.6) and `models` heap models, and a record of
// every amount the wallet receives.
class PileFixture : public ZoneFixture {
protected:
    PileFixture() {
        wallet->OnMoneyAdd.Subscribe([this] {
            // Logs the change, not the balance: balances of 5 and then 12 are recorded as 5 and 7.
            received.push_back(wallet->Money() - _lastBalance);
            _lastBalance = wallet->Money();
        });
    }

    prison::MoneyKeeper& MakePile(int models, const std::string& name = "MoneyKeeper_1") {
        prison::MoneyKeeper* made = nullptr;
        Build([&] {
            auto& root = scene().CreateObject(name);
            made = &root.AddComponent<prison::MoneyKeeper>();
            made->cashTemplate = prison::zone_templates::kBanknote;
            auto& volume = AddVolume(name + "_Zone", glm::vec3(0), glm::vec3(1.6f, 2.0f, 1.6f));
            volume.gameObject().SetParent(&root);
            made->SetTriggerZone(&volume);
            prison::BuildCashHeap(*made, models, glm::vec2(1.6f));
        });
        return *made;
    }

    int ShownModels(const prison::MoneyKeeper& pile) const {
        int shown = 0;
        for (const auto& cash : pile.cashModels) {
            shown += cash->gameObject().activeSelf() ? 1 : 0;
        }
        return shown;
    }

    void ResetReceived() {
        received.clear();
        // Without this, the next entry would be measured from the last notified balance, not from
        // the present one.
        _lastBalance = wallet->Money();
    }

    std::vector<int> received;

private:
    int _lastBalance = 0;
};

} // namespace game_test
