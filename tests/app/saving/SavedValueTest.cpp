#include "app/saving/SavedValue.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(cost.Has());
    cost.Set(120);
    EXPECT_EQ(engine.prefs().GetInt("BuyingZone_3_currentCost", -1), 120);
}

TEST(SavedValue, ReadsAndWritesTheStoreAtTheMomentOfUse) {
    engine::Engine engine;
    SavedInt money(engine, "MoneyKeeper_1", "_Money");
    SavedInt sameKey(engine, "MoneyKeeper_1", "_Money");
    money.Set(40);
    EXPECT_EQ(sameKey.Get(), 40);
    engine.prefs().SetInt("MoneyKeeper_1_Money", 7); // written by someone else
    EXPECT_EQ(money.Get(), 7);
    money.Delete();
    EXPECT_FALSE(money.Has());
    EXPECT_EQ(money.Get(), 0);
}

TEST(SavedValue, ARangeClampsWhatIsWrittenAndWhatIsRead) {
    engine::Engine engine;
    SavedInt money(engine, "Pile", "_Money");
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
    engine.prefs().SetInt("Marlin.VibroManager.Enabled", 2);
    EXPECT_FALSE(enabled.Get());
}

TEST(SavedValue, AKeyOfAnotherTypeReadsAsTheDefault) {
    engine::Engine engine;
    engine.prefs().SetString("Cell_savedState", "Busy");
    EXPECT_EQ(SavedInt(engine, "Cell", "_savedState", 3).Get(), 3);
    SavedString name(engine, "Cell", "_savedState", "none");
    EXPECT_EQ(name.Get(), "Busy");
    name.Set("Free");
    EXPECT_EQ(engine.prefs().GetString("Cell_savedState"), "Free");
}

} // namespace
