#pragma once

#include "app/saving/SavedValue.h"
#include "engine/core/GameObject.h"
#include "game/level/ISaveable.h"

#include <string>
#include <string_view>

namespace prison {

// Gives a component kind (`Base` derives from engine::Component) its saved identity: the name
// of its scene object, and int values stored under that name followed by a suffix. Every read
// and write goes to the preferences store at once; nothing is cached.
//     class MoneyKeeper : public SaveableObject<InteractableZone> { ... };
template <class Base> class SaveableObject : public Base, public ISaveable {
public:
    using Base::Base;

    std::string GetSaveKey() const override { return this->gameObject().name(); }
    void SetSaveKey(const std::string& key) override { this->gameObject().SetName(key); }

    // The preferences key of one saved value: identity key + suffix ("" for the bare key).
    std::string SavedValueKey(std::string_view suffix) const { return GetSaveKey() + std::string(suffix); }
    int LoadSavedInt(std::string_view suffix, int defaultValue) const {
        return Marlin::SavedInt(this->engine(), GetSaveKey(), suffix, defaultValue).Get();
    }
    // The same, kept within [min, max]: a stored value outside it (one no play produces) reads as
    // the nearest bound, with one warning a run, and stays in the store until the next write.
    int LoadSavedInt(std::string_view suffix, int defaultValue, int min, int max) const {
        return Marlin::SavedInt(this->engine(), GetSaveKey(), suffix, defaultValue).Clamp(min, max).Get();
    }
    void StoreSavedInt(std::string_view suffix, int value) const {
        Marlin::SavedInt(this->engine(), GetSaveKey(), suffix).Set(value);
    }
};

} // namespace prison
