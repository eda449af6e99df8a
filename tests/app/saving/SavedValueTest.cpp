/*
 * Checks typed views of single entries in the engine's preference store. A view joins an identity
 * and a suffix into its key and goes to the store on each use, so the tests write through the view
 * and read the raw store, or the other way round. They cover defaults, ranges, entries of another
 * type and the warnings that unusable entries cause. Each test makes its own engine, so no stored
 * value carries over.
 */
#include "app/saving/SavedValue.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Marlin::SavedBool;
using Marlin::SavedFloat;
using Marlin::SavedInt;
using Marlin::SavedString;

TEST(SavedValue, TheKeyIsTheIdentityFollowedByTheSuffix) {
    engine::Engine engine;
    SavedInt cost(engine, "BuyingZone_3", "_currentCost", 500);
    EXPECT_EQ(cost.key(), "BuyingZone_3_currentCost");
    EXPECT_EQ(SavedInt(engine, "KitchenCounter_1", "").key(), "KitchenCounter_1"); // bare identity
    EXPECT_EQ(cost.Get(), 500);
    // Get has just returned the default of 500, and the key must still be absent: reading a
    // default does not store it.
    EXPECT_FALSE(cost.Has());
    cost.Set(120);
    // The fallback of -1 differs from the expected 120, so a missing key cannot pass for a stored
    // one.
    EXPECT_EQ(engine.prefs().GetInt("BuyingZone_3_currentCost", -1), 120);
}

TEST(SavedValue, ReadsAndWritesTheStoreAtTheMomentOfUse) {
    engine::Engine engine;
    SavedInt money(engine, "MoneyKeeper_1", "_Money");
    // Two views of one key, to show that neither keeps a copy: what one writes, the other reads.
    SavedInt sameKey(engine, "MoneyKeeper_1", "_Money");
    money.Set(40);
    EXPECT_EQ(sameKey.Get(), 40);
    engine.prefs().SetInt("MoneyKeeper_1_Money", 7); // written by someone else
    EXPECT_EQ(money.Get(), 7);
    money.Delete();
    EXPECT_FALSE(money.Has());
    // No default was given, so a deleted key reads as 0.
    EXPECT_EQ(money.Get(), 0);
}

TEST(SavedValue, ARangeClampsWhatIsWrittenAndWhatIsRead) {
    engine::Engine engine;
    SavedInt money(engine, "Pile", "_Money");
    // The range applies in both directions: 5000 is stored as 1000, while a raw -40 stays in the
    // store and reads as 0.
    money.Clamp(0, 1000);
    const struct {
        int written;
        int stored;
    } writes[] = {{-5, 0}, {0, 0}, {999, 999}, {5000, 1000}};
    for (const auto& c : writes) {
        money.Set(c.written);
        EXPECT_EQ(engine.prefs().GetInt("Pile_Money", -1), c.stored) << c.written;
    }
    engine.prefs().SetInt("Pile_Money", -40); // an older build or a hand-edited store
    EXPECT_EQ(money.Get(), 0);
    EXPECT_EQ(engine.prefs().GetInt("Pile_Money", 1), -40); // reading does not write

    SavedFloat volume(engine, "Audio", ".Volume", 1.0f);
    // The bounds are put in order, so this means 0 to 1: 1.5 is stored as 1, and a stored -0.5
    // reads as 0.
    volume.Clamp(1.0f, 0.0f); // given the wrong way round
    volume.Set(1.5f);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat("Audio.Volume", -1.0f), 1.0f);
    engine.prefs().SetFloat("Audio.Volume", -0.5f);
    EXPECT_FLOAT_EQ(volume.Get(), 0.0f);
}

TEST(SavedValue, ABoolIsTheIntOneOrZeroAndOnlyOneReadsAsTrue) {
    engine::Engine engine;
    SavedBool enabled(engine, "Marlin.VibroManager", ".Enabled", true);
    EXPECT_TRUE(enabled.Get()); // absent: the default
    enabled.Set(false);
    EXPECT_EQ(engine.prefs().GetInt("Marlin.VibroManager.Enabled", -1), 0);
    enabled.Set(true);
    EXPECT_EQ(engine.prefs().GetInt("Marlin.VibroManager.Enabled", -1), 1);
    // The default is true, so reading false here shows that the 2 itself was judged and not
    // replaced by the default.
    engine.prefs().SetInt("Marlin.VibroManager.Enabled", 2);
    EXPECT_FALSE(enabled.Get());
}

TEST(SavedValue, AKeyOfAnotherTypeReadsAsTheDefault) {
    engine::Engine engine;
    engine.prefs().SetString("Cell_savedState", "Busy");
    EXPECT_EQ(SavedInt(engine, "Cell", "_savedState", 3).Get(), 3);
    SavedString name(engine, "Cell", "_savedState", "none");
    // The int view of this key returned its default and left the text as it was.
    EXPECT_EQ(name.Get(), "Busy");
    name.Set("Free");
    EXPECT_EQ(engine.prefs().GetString("Cell_savedState"), "Free");
}

// Each case seeds the raw store, reads through a view as text, and compares the value and the log.
// An out-of-range number becomes the nearer bound, while an entry of the wrong type gives the
// default.
TEST(SavedValue, WhatNoPlayProducesReadsAsTheNearestSoundValueWithOneWarningAKey) {
    struct Case {
        const char* name;
        std::function<void(engine::PrefsStore&)> seed;
        std::function<std::string(engine::Engine&)> read; // the value read, as text
        std::string value;
        const char* warning; // empty: no warning
    };
    // Clamp returns something Get can be called on, so view, range and read fit in one expression.
    auto clampedInt = [](engine::Engine& e) {
        return std::to_string(SavedInt(e, "Pile", "_Money", 0).Clamp(0, 1000).Get());
    };
    const Case cases[] = {
        {"below the range", [](engine::PrefsStore& p) { p.SetInt("Pile_Money", -40); }, clampedInt, "0",
         "Marlin -> SavedValue -> 'Pile_Money' holds -40, outside 0..1000; using 0 until the game saves it"},
        {"above the range", [](engine::PrefsStore& p) { p.SetInt("Pile_Money", 5000); }, clampedInt, "1000",
         "'Pile_Money' holds 5000, outside 0..1000; using 1000"},
        {"on the bound", [](engine::PrefsStore& p) { p.SetInt("Pile_Money", 1000); }, clampedInt, "1000", ""},
        {"a text where an int is kept", [](engine::PrefsStore& p) { p.SetString("Pile_Money", "lots"); },
         clampedInt, "0", "'Pile_Money' holds a text (\"lots\") where an int is kept; using 0"},
        {"a float where a bool is kept", [](engine::PrefsStore& p) { p.SetFloat("Vibro", 1.0f); },
         [](engine::Engine& e) { return std::to_string(SavedBool(e, "Vibro", "", true).Get()); }, "1",
         "'Vibro' holds a float (1) where an int is kept; using 1"},
        {"a bool's 2 is a sound false", [](engine::PrefsStore& p) { p.SetInt("Vibro", 2); },
         [](engine::Engine& e) { return std::to_string(SavedBool(e, "Vibro", "", true).Get()); }, "0", ""},
        {"a float above its range", [](engine::PrefsStore& p) { p.SetFloat("Volume", 1.5f); },
         [](engine::Engine& e) {
             return std::to_string(SavedFloat(e, "Volume", "", 1.0f).Clamp(0, 1).Get());
         },
         std::to_string(1.0f), "'Volume' holds 1.5, outside 0..1; using 1"},
        {"an int where a text is kept", [](engine::PrefsStore& p) { p.SetInt("Name", 3); },
         [](engine::Engine& e) { return SavedString(e, "Name", "", "none").Get(); }, "none",
         "'Name' holds an int (3) where a text is kept; using \"none\""},
        {"without a range anything goes", [](engine::PrefsStore& p) { p.SetInt("Pile_Money", -40); },
         [](engine::Engine& e) { return std::to_string(SavedInt(e, "Pile", "_Money").Get()); }, "-40", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases use the key Pile_Money, so each needs a store of its own.
        engine::Engine engine;
        c.seed(engine.prefs());
        // Capture starts after seeding, so only messages from the reads are counted.
        engine::LogCapture log;
        EXPECT_EQ(c.read(engine), c.value);
        // The reader builds a new view on each call, so the single warning must hold across views
        // of a key, not just within one.
        EXPECT_EQ(c.read(engine), c.value) << "read again";
        const std::string warning = c.warning;
        if (warning.empty()) {
            // The streamed message is evaluated only when the check fails, that is when there is a
            // line, so front() is never called on an empty log.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        } else {
            // ASSERT guards the front() calls below. When it fails it leaves the whole test, so
            // later cases do not run.
            ASSERT_EQ(log.Lines().size(), 1u) << "one warning, however often it is read";
            EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Warning);
            EXPECT_NE(log.Lines().front().text.find(warning), std::string::npos) << log.Lines().front().text;
        }
    }
}

} // namespace
