/*
 * Gathers the saveables below this object, reduces them to plain names or keys, and lets the
 * shared naming functions do the work. Renaming writes the results back to the scene objects; the
 * duplicate check only logs.
 */
#include "game/level/SaveableObjectsHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/ISaveable.h"
#include "game/level/SaveableNames.h"

namespace prison {

void SaveableObjectsHelper::RenameAllSaveableObjects() {
    const std::vector<ISaveable*> saveables = gameObject().GetComponentsInChildren<ISaveable>(true);
    std::vector<SaveableName> names;
    names.reserve(saveables.size());
    for (ISaveable* saveable : saveables) {
        names.push_back({saveable->PrefsBaseTag(), saveable->GetSaveKey()});
    }
    RenameAll(names);
    // Entries are matched by index, so the saveable list and the names must keep the same length
    // and order. For a SaveableObject the new key also becomes the prefix of its stored values.
    for (std::size_t i = 0; i < saveables.size(); ++i) {
        saveables[i]->SetSaveKey(names[i].key);
    }
}

void SaveableObjectsHelper::CheckForSameNames() {
    std::vector<std::string> keys;
    for (ISaveable* saveable : gameObject().GetComponentsInChildren<ISaveable>(true)) {
        keys.push_back(saveable->GetSaveKey());
    }
    for (const std::string& line : SameNameLines(keys)) {
        engine::Log::Info(line);
    }
}

} // namespace prison
