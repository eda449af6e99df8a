/*
 * Checks a map that is saved as two parallel lists, one of keys and one of values. Before a save
 * the entries are written out to the lists, and after a load the map is rebuilt from them; the
 * tests call both hooks by hand.
 */
#include "utils/SerializedDictionary.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Dictionary = Driftwood::Utils::SerializedDictionary<std::string, int>;

TEST(SerializedDictionary, LoadingPairsTheListsAndTheLastRepeatWins) {
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        std::vector<int> values;
        std::map<std::string, int> expected;
    };
    // Pairs are taken up to the end of the shorter list. In the first case the third pair
    // overwrites a's 1 with 3.
    const Case cases[] = {
        {"repeated key", {"a", "b", "a"}, {1, 2, 3}, {{"a", 3}, {"b", 2}}},
        {"more keys", {"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {"more values", {"a"}, {1, 2, 3}, {{"a", 1}}},
        {"empty", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dictionary dictionary;
        dictionary["stale"] = 9; // loading replaces what was there
        dictionary.keyData = c.keys;
        dictionary.valueData = c.values;
        dictionary.AfterLoad();
        // Viewed as a plain map so that the comparison covers the entries and not the two lists.
        const std::map<std::string, int>& asMap = dictionary;
        EXPECT_EQ(asMap, c.expected);
    }
}

TEST(SerializedDictionary, SavingWritesBothListsInEnumerationOrder) {
    Dictionary dictionary;
    dictionary.keyData = {"old"};
    // Old lists of unequal length show that saving replaces their content instead of appending to
    // it.
    dictionary.valueData = {0, 0};
    dictionary["kitchen"] = 2;
    dictionary["cell"] = 1;
    dictionary.BeforeSave();
    // "kitchen" was inserted first, but the map enumerates by key, so "cell" leads.
    EXPECT_EQ(dictionary.keyData, (std::vector<std::string>{"cell", "kitchen"}));
    EXPECT_EQ(dictionary.valueData, (std::vector<int>{1, 2}));

    Dictionary loaded;
    loaded.keyData = dictionary.keyData;
    loaded.valueData = dictionary.valueData;
    loaded.AfterLoad();
    EXPECT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.at("kitchen"), 2);
}

} // namespace
