#pragma once

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/cells/Cell.h"
#include "game/level/PrisonInfo.h"
#include "game/presentation/TipsView.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerSpawner.h"
#include "game/prisoners/Reception.h"
#include "game/tutorial/NavMeshPointer.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/MoneyKeeper.h"
#include "tests/content/game/PlayedGame.h"
#include "tests/content/game/PrisonerRoad.h"

#include <functional>
#include <string>
#include <vector>

namespace played_game {

inline constexpr glm::vec2 kStartPile{3.6f, -5.6f};
inline constexpr glm::vec2 kReceptionPile{-4.2f, -8.6f};

inline const std::vector<std::string> kStageLines{
    "Tutorial started",     "TackingMoneyTutorial", "TackingMoneyTutorial end", "PurchaseTutorial",
    "PurchaseTutorial end", "ReceptionTutorial",    "ReceptionTutorial end"};

// The shipped game on a new save, with the tutorial's goals and stages at hand.
// Opened before the game starts, so the lines of its first frames are caught too.
struct CapturedLog {
    engine::LogCapture log;
};

class TutorialGame : public CapturedLog, public PlayedGame {
protected:
    TutorialGame() = default;
    explicit TutorialGame(std::filesystem::path level) : PlayedGame(std::move(level)) {}

    prison::Tutorial& tutorial() const { return *engine->activeScene().FindObjectOfType<prison::Tutorial>(); }
    prison::TutorialArrow& arrow() const {
        return *engine->activeScene().FindObjectOfType<prison::TutorialArrow>(true);
    }
    prison::NavMeshPointer& pointer() const {
        return *engine->activeScene().FindObjectOfType<prison::NavMeshPointer>();
    }
    prison::MoneyKeeper& Pile(const char* name) const {
        return *Find(name)->GetComponent<prison::MoneyKeeper>();
    }
    prison::BuyingZone& FirstCellZone() const {
        return *Find("BuyingZone_3")->GetComponent<prison::BuyingZone>();
    }
    prison::PrisonerSpawner& spawner() const {
        return *engine->activeScene().FindObjectOfType<prison::PrisonerSpawner>();
    }
    std::string Tip() const {
        return engine->activeScene().FindObjectOfType<prison::TipsView>(true)->TextDisplay()->text();
    }
    bool HintShown() const { return Find("TutorialJoystick")->activeSelf(); }

    // The tutorial's stage lines logged so far, in order.
    std::vector<std::string> StageLines() const {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : log.Lines()) {
            for (const std::string& stage : kStageLines) {
                if (line.text == stage) {
                    lines.push_back(line.text);
                }
            }
        }
        return lines;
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

    void CollectStartPile() {
        WalkTo({kStartPile});
        ASSERT_TRUE(RunUntil([&] { return wallet->Money() >= 100; }, 6.0));
    }
    void BuyFirstCell() {
        WalkTo({kHub, {-4.5f, 6.0f}, {-7.5f, 6.0f}, {-7.5f, 11.5f}, {-3.0f, 11.5f}});
        ASSERT_TRUE(RunUntil([&] { return FirstCellZone().CurrentCost() <= 0; }, 6.0));
    }
    void BackToTheHall() { WalkTo({{-7.5f, 11.5f}, {-7.5f, 6.0f}, {-4.5f, 6.0f}, kHub}); }

    // The arrow is shown `height` over `goal` and the path line leads to `goal`.
    void ExpectPointedAt(const engine::GameObject& goal, glm::vec3 over) const {
        EXPECT_TRUE(arrow().IsShown());
        EXPECT_LT(glm::length(arrow().ShownPosition() - (goal.transform().position() + over)), 1e-3f);
        EXPECT_EQ(pointer().TargetObject(), &goal);
        EXPECT_TRUE(pointer().IsLineVisible());
    }

    // The stage `name` starts within a few frames.
    bool InStage(const std::string& name) {
        return RunUntil([&] { return tutorial().CurrentStage() == name; }, 0.1);
    }

    // Restarts on the same saved data, with a fresh log.
    void Restart() {
        Stop();
        log.Clear();
        Start();
    }
};

} // namespace played_game
