#pragma once

#include "app/pools/CustomPooledObject.h"
#include "app/pools/PoolCopyMaker.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace Driftwood::Pooling {

// A simple pool of copies of one engine template (by its registered name), kept as children of
// the pool's object, each marked by a CustomPooledObject. Before its first frame it makes
// `preinstantiatedObjects` waiting (inactive) copies; Get takes the last waiting copy or makes a
// new one, without bound.
class CustomPool : public engine::Component {
public:
    explicit CustomPool(std::string prefab = {}, int preinstantiatedObjects = 4)
        : _prefab(std::move(prefab)), _preinstantiatedObjects(preinstantiatedObjects) {}

    const std::string& Prefab() const { return _prefab; }
    void SetPrefab(std::string prefab) { _prefab = std::move(prefab); }
    void SetPreinstantiatedObjects(int count) { _preinstantiatedObjects = count; }

    // A copy, activated and marked handed out: as it is; at a world position; at a world position
    // and rotation; or moved under `parent` at a local position and rotation. Null only when no
    // copy can be made (no template, or one the engine does not know).
    CustomPooledObject* Get();
    CustomPooledObject* Get(const glm::vec3& position);
    CustomPooledObject* Get(const glm::vec3& position, const glm::quat& rotation);
    CustomPooledObject* Get(const glm::vec3& position, const glm::quat& rotation, engine::Transform* parent);
    // Component T of the copy from the matching Get.
    template <class T, class... Args> T* Get(const Args&... args) {
        CustomPooledObject* pooled = Get(args...);
        return pooled != nullptr ? pooled->gameObject().template GetComponent<T>() : nullptr;
    }

    // When `activeObject` is handed out: starts its next life (every PooledRef to it reads as none
    // from now on), moves it to the waiting list, deactivates it and marks it waiting; otherwise
    // nothing.
    void Return(CustomPooledObject& activeObject);
    // Returns every handed-out copy.
    void ReturnAll();

    const std::vector<engine::Ref<CustomPooledObject>>& ActiveObjects() const { return _activeObjects; }
    const std::vector<engine::Ref<CustomPooledObject>>& InactiveObjects() const { return _inactiveObjects; }

protected:
    void OnBeforeFirstFrame() override;

private:
    // A new copy with its marker set to this pool and not handed out; active as made.
    CustomPooledObject* MakeCopy();
    // The last waiting copy or a new one, at the end of the active list, marked handed out.
    CustomPooledObject* Take();

    std::string _prefab;
    int _preinstantiatedObjects = 4;
    std::vector<engine::Ref<CustomPooledObject>> _activeObjects;
    std::vector<engine::Ref<CustomPooledObject>> _inactiveObjects;
    Marlin::PoolCopyMaker _copyMaker{"Driftwood -> Pooling -> CustomPool"};
};

} // namespace Driftwood::Pooling
