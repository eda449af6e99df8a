#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>
#include <utility>

namespace Marlin {

// Makes the copies of one pool: instances of a template under the pool's object, at the pool's
// world pose, each carrying one marker component (the template's own when it has one, else
// added). Pool and CustomPool make their copies through it; so should any other pool.
class PoolCopyMaker {
public:
    // `logName` starts the maker's warnings, e.g. "Marlin -> Pooling -> Pool".
    explicit PoolCopyMaker(std::string logName) : _logName(std::move(logName)) {}

    // A new, active copy of `prefab` under `pool`'s object, and its Marker. Null when no copy can
    // be made: no template (warned once per maker) or one the engine does not know (the engine
    // reports that).
    template <class Marker> Marker* Make(engine::Component& pool, const std::string& prefab) {
        engine::GameObject* copy = Instantiate(pool, prefab);
        if (copy == nullptr) {
            return nullptr;
        }
        auto* marker = copy->GetComponent<Marker>();
        return marker != nullptr ? marker : &copy->AddComponent<Marker>();
    }

private:
    engine::GameObject* Instantiate(engine::Component& pool, const std::string& prefab);

    std::string _logName;
    bool _reportedNoTemplate = false;
};

} // namespace Marlin
