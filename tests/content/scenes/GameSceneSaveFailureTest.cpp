/*
 * Drives the game scene's save-failure panel through a store whose writes can be made to fail at
 * will. The store is handed to the engine before the scene loads; after that a wallet change
 * causes a write, the store reports the outcome through NoteWriteOutcome, and the tests check
 * whether the panel is active. The two fixture variants differ only in whether a write has already
 * failed when the scene is built.
 */
#include "GameSceneFixture.h"
#include "game/presentation/SaveFailureNotice.h"

#include <map>
#include <optional>

namespace {

// Saved data in memory whose writes fail while `failing` is set, as a full disk does.
class FlakyStore final : public engine::PrefsStore {
public:
    bool failing = false;

    bool HasKey(std::string_view key) const override { return _values.find(key) != _values.end(); }
    void DeleteKey(std::string_view key) override {
        if (!failing) {
            // Found first and erased by iterator, because erasing by a string_view key is only
            // possible from C++23.
            if (auto found = _values.find(key); found != _values.end()) {
                _values.erase(found);
            }
        }
        // A delete counts as a write, so its outcome is reported too, even when the key was
        // absent.
        NoteWriteOutcome(!failing);
    }
    void DeleteAll() override {
        if (!failing) {
            _values.clear();
        }
        NoteWriteOutcome(!failing);
    }

protected:
    bool Write(std::string_view key, const engine::PrefsValue& value) override {
        if (!failing) {
            _values.insert_or_assign(std::string(key), value);
        }
        NoteWriteOutcome(!failing);
        return !failing;
    }
    // Reads ignore `failing`, so values stored before the failure stay readable during it.
    std::optional<engine::PrefsValue> Read(std::string_view key) const override {
        auto found = _values.find(key);
        return found != _values.end() ? std::optional(found->second) : std::nullopt;
    }

private:
    // The transparent comparator lets find() take a string_view without building a std::string.
    std::map<std::string, engine::PrefsValue, std::less<>> _values;
};

// The game scene on a store that starts failing (or not) before the scene is built.
template <bool kFailingAtStart> class SaveFailureScene : public game_scene_test::GameSceneFixture {
protected:
    SaveFailureScene() : GameSceneFixture(MakeStore()) {}

    // Static because it runs as an argument to the base constructor, before this class's own part
    // exists.
    static std::unique_ptr<engine::PrefsStore> MakeStore() {
        auto store = std::make_unique<FlakyStore>();
        if (kFailingAtStart) {
            store->failing = true;
            // This write fails before the engine owns the store, so the failure is already on
            // record when the scene comes up.
            store->SetInt("a write that fails", 1);
        }
        return store;
    }

    FlakyStore& store() { return static_cast<FlakyStore&>(engine.prefs()); }
    prison::SaveFailureNotice* notice() { return Find<prison::SaveFailureNotice>("Interface"); }
    bool shown() {
        engine::GameObject* panel = FindObject("SaveNotice");
        return panel != nullptr && panel->activeInHierarchy();
    }
};

using SavingWorks = SaveFailureScene<false>;
using SavingFailsAtStart = SaveFailureScene<true>;

TEST_F(SavingWorks, TheNoticeShowsWhileTheWalletCannotBeSavedAndGoesWhenItCanAgain) {
    ASSERT_NE(notice(), nullptr);
    ASSERT_NE(wallet, nullptr);
    EXPECT_FALSE(shown());

    store().failing = true;
    wallet->AddMoney(5);
    engine.StepFrames(1, kFrame);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(notice()->isShown());
    wallet->AddMoney(5); // still failing: still shown
    EXPECT_TRUE(shown());

    store().failing = false;
    wallet->AddMoney(5);
    engine.StepFrames(1, kFrame);
    EXPECT_FALSE(shown());
    // The good write stores the whole balance, including the two additions whose writes failed.
    // The default of -1 keeps a missing key from passing.
    EXPECT_EQ(engine.prefs().GetInt(prison::MoneyManager::kMoneyKey, -1), wallet->Money());
}

TEST_F(SavingFailsAtStart, TheNoticeShowsFromTheFirstFrameAndGoesAtTheFirstGoodWrite) {
    EXPECT_TRUE(shown());
    store().failing = false;
    wallet->AddMoney(1);
    // No frame is stepped here, so the panel has to close during the write itself.
    EXPECT_FALSE(shown());
}

TEST_F(SavingWorks, AReloadedSceneLeavesNoSubscriptionOfItsOldNoticeBehind) {
    // Counted with one notice alive. The same count after the reload means the old notice's
    // subscription went as the new one's came.
    const std::size_t subscribers = engine.prefs().writeFailureChanged.subscriberCount();
    ASSERT_TRUE(engine.LoadScene(content::kGameScene));
    engine.StepFrames(2, kFrame);

    store().failing = true;
    // The wallet comes from the engine's container, not the scene's, so this pointer is still used
    // after the reload; `player` and `joystick` were resolved from the old scene.
    wallet->AddMoney(1);
    EXPECT_TRUE(shown());
    EXPECT_EQ(engine.prefs().writeFailureChanged.subscriberCount(), subscribers);
}

} // namespace
