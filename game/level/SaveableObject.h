#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefsStore.h"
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
        return this->engine().prefs().GetInt(SavedValueKey(suffix), defaultValue);
    }
    void StoreSavedInt(std::string_view suffix, int value) const {
        this->engine().prefs().SetInt(SavedValueKey(suffix), value);
    }
};

} // namespace prison
