#pragma once

#include "engine/core/Component.h"

namespace prison {

// Authoring tool placed above the saveable objects. Its operations are run by hand while a level
// is authored (on a level file: warden --rename-saveables, --check-level), never during play.
class SaveableObjectsHelper : public engine::Component {
public:
    // Names every ISaveable below this object, inactive ones included, in hierarchy order: its
    // tag followed by its number among the objects of the same tag, from 1.
    void RenameAllSaveableObjects();
    // Writes "Has identity key : {0}, count : {1}" for every object whose identity key another
    // saveable below shares, or "No objects with the same names were found", to the engine log.
    void CheckForSameNames();
};

} // namespace prison
