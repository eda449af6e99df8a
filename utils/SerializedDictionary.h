#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace Driftwood::Utils {

// A dictionary that saved data can hold: it is stored as two parallel lists, `keyData[i]`
// belonging to `valueData[i]`, and converts to and from them around each save and load.
// `Map` is the dictionary it is (an ordered map by default, so the stored lists come out in key
// order and saved files do not change from one save to the next).
template <class TKey, class TValue, class Map = std::map<TKey, TValue>>
class SerializedDictionary : public Map {
public:
    using Map::Map;

    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Before saving: refills both lists from the dictionary in its enumeration order.
    void BeforeSave() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : static_cast<const Map&>(*this)) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }
    // After loading: rebuilds the dictionary from the pairs of the lists. A key that repeats takes
    // its last value; the surplus of the longer list is ignored.
    void AfterLoad() {
        Map::clear();
        const std::size_t count = std::min(keyData.size(), valueData.size());
        for (std::size_t i = 0; i < count; ++i) {
            (*this)[keyData[i]] = valueData[i];
        }
    }
};

} // namespace Driftwood::Utils
