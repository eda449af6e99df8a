/*
 * Shuffles template names by sorting them on random keys, then hands them out in a cycle through
 * an index that the caller keeps.
 */
#include "game/prisoners/TemplateShuffle.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <utility>

namespace prison {

std::vector<std::string> ShuffleTemplates(const std::vector<std::string>& templates, engine::Random& random) {
    std::vector<std::pair<int, std::string>> keyed;
    keyed.reserve(templates.size());
    for (const std::string& name : templates) {
        keyed.emplace_back(random.Range(0, 100), name);
    }
    // Keys 40, 7 and 40 for A, B and C give B, A, C.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> shuffled;
    shuffled.reserve(keyed.size());
    for (auto& entry : keyed) {
        shuffled.push_back(std::move(entry.second));
    }
    return shuffled;
}

const std::string* NextTemplate(const std::vector<std::string>& shuffled, int& index) {
    if (shuffled.empty()) {
        return nullptr;
    }
    // With three templates the index runs 0, 1, 2, 0. The returned pointer refers into the
    // caller's vector and is valid only while that stays unchanged.
    ++index;
    if (index >= static_cast<int>(shuffled.size())) {
        index = 0;
    }
    return &shuffled[static_cast<std::size_t>(index)];
}

} // namespace prison
