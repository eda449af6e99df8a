#pragma once

#include <string>

namespace prison {

// A scene object with saved state. Its identity key is its scene object's name; its saved
// values live under that key followed by a suffix ("BuyingZone_3_currentCost").
class ISaveable {
public:
    virtual ~ISaveable() = default;
    // The kind's tag ("BuyingZone_", "MoneyKeeper_", "PrisonCell"): used to build names only.
    virtual std::string PrefsBaseTag() const = 0;
    virtual std::string GetSaveKey() const = 0;
    // Renames the scene object, which moves every saved value to the new key.
    virtual void SetSaveKey(const std::string& key) = 0;
};

} // namespace prison
