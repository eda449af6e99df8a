/*
 * Checks the functions that hand out prisoner templates against results worked out in the test
 * itself. NextTemplate is called over and over with one index variable, so the cycle is carried by
 * state the caller owns. ShuffleTemplates is compared with an order rebuilt from a second
 * generator that has the same seed.
 */
#include "game/prisoners/TemplateShuffle.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Handed out from the second of the order on, then round again.
TEST(TemplateShuffle, TheNextTemplateStartsFromTheSecondAndCycles) {
    struct Case {
        Names shuffled;
        Names expected;
    };
    const Case cases[] = {
        {{"A"}, {"A", "A", "A"}},
        {{"B", "A", "C"}, {"A", "C", "B", "A", "C", "B"}},
        {{"X", "Y"}, {"Y", "X", "Y", "X"}},
    };
    for (const Case& c : cases) {
        // Set once and passed back in unchanged: for B, A, C the calls must give A, C, and then
        // wrap to B.
        int index = 0;
        Names got;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const std::string* name = prison::NextTemplate(c.shuffled, index);
            ASSERT_NE(name, nullptr);
            got.push_back(*name);
        }
        EXPECT_EQ(got, c.expected);
    }
    int index = 0;
    EXPECT_EQ(prison::NextTemplate({}, index), nullptr);
}

// Ordered by keys from 0 to 99 drawn in scene order; equal keys keep their scene order.
TEST(TemplateShuffle, OrdersByKeysDrawnInSceneOrder) {
    const Names templates{"A", "B", "C", "D", "E", "F"};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random random(seed);
        // Twin generator: the comparison relies on ShuffleTemplates drawing its keys in list
        // order, as the loop below does.
        engine::Random keys(seed);
        std::vector<std::pair<int, std::string>> expected;
        for (const std::string& name : templates) {
            const int key = keys.Range(0, 100);
            ASSERT_GE(key, 0);
            ASSERT_LT(key, 100);
            expected.emplace_back(key, name);
        }
        // Equal keys can turn up among six draws, and std::sort would leave the order of tied
        // names open.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Names order;
        for (const auto& entry : expected) {
            order.push_back(entry.second);
        }
        EXPECT_EQ(prison::ShuffleTemplates(templates, random), order) << "seed " << seed;
    }
    engine::Random random(3);
    EXPECT_TRUE(prison::ShuffleTemplates({}, random).empty());
}

} // namespace
