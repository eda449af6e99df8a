#pragma once

#include "game/cells/Cell.h"
#include "game/cells/CellObjectBase.h"
#include "game/cells/CellsBed.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/prisoners/Reception.h"
#include "game/zones/MoneyKeeper.h"
#include "tests/content/game/PlayedGame.h"

#include <functional>

namespace played_game {

inline constexpr glm::vec2 kHub{-4.5f, -5.6f};
inline constexpr glm::vec2 kDesk{0.0f, -8.6f};

// The shipped game with its first cell (two beds, level 0) bought the way a new player buys it:
// the start pile collected, the plot paid. By then the reception's four places are taken.
class PrisonerRoad : public PlayedGame {
protected:
    void SetUp() override {
        info = engine->activeScene().FindObjectOfType<prison::PrisonInfo>();
        ASSERT_NE(info, nullptr);
        reception = info->MainReception.Get();
        ASSERT_NE(reception, nullptr);
        WalkTo({{3.6f, -5.6f}});
        Seconds(4.0);
        ASSERT_EQ(wallet->Money(), 100);
        WalkTo({kHub, {-4.5f, 6.0f}, {-7.5f, 6.0f}, {-7.5f, 11.5f}, {-3.0f, 11.5f}});
        Seconds(2.0);
        ASSERT_EQ(wallet->Money(), 0);
        cell = Find("PrisonCell1")->GetComponent<prison::Cell>();
        ASSERT_NE(cell, nullptr);
        desk = Pile("MoneyKeeper_1");
        ASSERT_NE(desk, nullptr);
        WalkTo({{-7.5f, 11.5f}, {-7.5f, 6.0f}, {-4.5f, 6.0f}, kHub});
    }

    prison::MoneyKeeper* Pile(const char* name) const {
        return Find(name)->GetComponent<prison::MoneyKeeper>();
    }

    // Runs frames until `done` holds; false after `seconds` without it.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    // Stands at the desk until it has processed one more prisoner; that prisoner, or null.
    prison::PrisonerAI* ProcessOne() {
        prison::PrisonerAI* before = reception->LastPrisoner();
        if (!RunUntil([&] { return reception->LastPrisoner() != before; }, 10.0)) {
            return nullptr;
        }
        return reception->LastPrisoner();
    }

    // The counter the prisoner has a place at (walking there or queued), or null.
    prison::PrisonerInteractZone* CounterTaken() const {
        for (const auto& zone : info->_prisonerInteractZone) {
            if (zone.Get() != nullptr && zone.Get()->PrisonerCount > 0) {
                return zone.Get();
            }
        }
        return nullptr;
    }

    bool EscapeUnderWay() const {
        for (const auto& object : cell->CellObjects()) {
            if (object.Get() != nullptr && object.Get()->State() == prison::ECellObjectState::Busy) {
                return true;
            }
        }
        return false;
    }

    // From the hub to a counter's work zone (x < 0: the kitchen), and back.
    void ToCounter(float x) {
        const float side = x < 0 ? -6.0f : 6.0f;
        WalkTo({{side, -6.8f}, {side, -1.4f}, {x, -1.4f}});
    }
    void FromCounter(float x) {
        const float side = x < 0 ? -6.0f : 6.0f;
        WalkTo({{side, -1.4f}, {side, -6.8f}, kHub});
    }
    void ToCell() { WalkTo({{-4.5f, 6.0f}, {-7.5f, 6.0f}, {-7.5f, 11.5f}, {-3.0f, 11.5f}}); }
    void FromCell() { WalkTo({{-7.5f, 11.5f}, {-7.5f, 6.0f}, {-4.5f, 6.0f}, kHub}); }

    int SavedInmates() { return engine->prefs().GetInt("PrisonCell1_prisonerCount", 0); }

    prison::PrisonInfo* info = nullptr;
    prison::Reception* reception = nullptr;
    prison::Cell* cell = nullptr;
    prison::MoneyKeeper* desk = nullptr;
};

} // namespace played_game
