/*
 * Checks how saveable objects get their names, which also serve as keys for saved values. The
 * helper on the root object numbers the saveables below it, counting each tag separately, and can
 * then report shared names to the log. A saveable stores its integers in the preferences under its
 * key followed by the field name, so two objects with one key would share their values.
 */
#include "game/level/SaveableNames.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/SaveableObject.h"
#include "game/level/SaveableObjectsHelper.h"

#include <gtest/gtest.h>

namespace {

// A saveable of any tag, for the naming rules.
class TaggedSaveable : public prison::SaveableObject<engine::Component> {
public:
    explicit TaggedSaveable(std::string tag) : _tag(std::move(tag)) {}
    // The number is appended directly, so any separator belongs to the tag: "BuyingZone_" gives
    // BuyingZone_1, "PrisonCell" gives PrisonCell1.
    std::string PrefsBaseTag() const override { return _tag; }

private:
    std::string _tag;
};

TEST(SaveableNamesTest, RenamingNumbersEachTagInHierarchyOrderAndZonesShareTheirTag) {
    engine::Engine engine;
    auto& root = engine.activeScene().CreateObject("Prison");
    auto& helper = root.AddComponent<prison::SaveableObjectsHelper>();
    // Three buying zones, a need zone (same tag) and two cells, one of them inactive.
    const char* tags[] = {"BuyingZone_", "PrisonCell",  "BuyingZone_",
                          "BuyingZone_", "BuyingZone_", "PrisonCell"};
    std::vector<engine::GameObject*> objects;
    for (const char* tag : tags) {
        auto& object = engine.activeScene().CreateObject("unnamed", &root);
        object.AddComponent<TaggedSaveable>(tag);
        objects.push_back(&object);
    }
    // An inactive object must be numbered too, or its key could clash once it is switched on.
    objects[5]->SetActive(false);
    helper.RenameAllSaveableObjects();
    const char* expected[] = {"BuyingZone_1", "PrisonCell1",  "BuyingZone_2",
                              "BuyingZone_3", "BuyingZone_4", "PrisonCell2"};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->name(), expected[i]);
    }

    engine::LogCapture log;
    helper.CheckForSameNames();
    EXPECT_TRUE(log.Contains("No objects with the same names were found"));
    // This was BuyingZone_3; now the first and fourth objects share a key.
    objects[3]->SetName("BuyingZone_1");
    log.Clear();
    helper.CheckForSameNames();
    // Once for every object that bears the key.
    EXPECT_EQ(log.Count("Has identity key : BuyingZone_1, count : 2"), 2);
    EXPECT_FALSE(log.Contains("No objects with the same names"));
}

TEST(SaveableNamesTest, SavedValuesLiveUnderTheIdentityKeyAndMoveWithARename) {
    engine::Engine engine;
    auto& object = engine.activeScene().CreateObject("BuyingZone_3");
    auto& saveable = object.AddComponent<TaggedSaveable>("BuyingZone_");
    saveable.StoreSavedInt("_currentCost", 40);
    EXPECT_EQ(engine.prefs().GetInt("BuyingZone_3_currentCost"), 40);
    // Nothing is stored under the new key, so the load returns its fallback of 100, not the 40
    // saved before.
    saveable.SetSaveKey("BuyingZone_4");
    EXPECT_EQ(saveable.LoadSavedInt("_currentCost", 100), 100);
}

} // namespace
