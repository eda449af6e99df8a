/*
 * Supplies the part of copy making that needs no marker type: Make calls Instantiate, then finds
 * or adds the marker on the result.
 */
#include "app/pools/PoolCopyMaker.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Marlin {

engine::GameObject* PoolCopyMaker::Instantiate(engine::Component& pool, const std::string& prefab) {
    if (prefab.empty()) {
        // Never cleared, so emptying the template again later gives no second warning.
        if (!_reportedNoTemplate) {
            _reportedNoTemplate = true;
            engine::Log::Warning(_logName + " -> '" + pool.gameObject().name() +
                                 "' has no template and cannot make copies");
        }
        return nullptr;
    }
    const engine::Transform& here = pool.transform();
    return pool.engine().Instantiate(prefab, here.position(), here.rotation(), &pool.gameObject());
}

} // namespace Marlin
