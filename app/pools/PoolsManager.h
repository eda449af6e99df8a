#pragma once

#include "app/pools/IPoolsManager.h"
#include "app/pools/Pool.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Marlin {

// Makes one Pool per template at creation, each on a child object "Pool" of the manager's object,
// and hands out copies by the type string of the template's ITypedElement component. Its own
// object must have no children of its own: otherwise it logs the error "Remove all children from
// this game object: <name>", disables itself and makes no pools. Two more errors skip a template:
// "GameObject duplicate detected '<name>'" when a pool is already stored under a key equal to
// the template's name, and "No type found on prefab '<name>'" when the template has no
// ITypedElement, or its type already has a pool (that pool keeps its copies but is unreachable).
class PoolsManager : public engine::Component, public IPoolsManager {
public:
    // `gameObjectsForPooling`: template names, in order (empty entries are skipped).
    explicit PoolsManager(std::vector<std::string> gameObjectsForPooling = {}, int initialCountPerType = 4)
        : _gameObjectsForPooling(std::move(gameObjectsForPooling)),
          _initialCountPerType(initialCountPerType) {}

    void SetGameObjectsForPooling(std::vector<std::string> templates) {
        _gameObjectsForPooling = std::move(templates);
    }
    void SetInitialCountPerType(int count) { _initialCountPerType = count; }

    std::vector<std::string> AvailableTypes() const override;
    using IPoolsManager::Get;
    engine::GameObject* Get(const std::string& typeAsString) override;
    std::string GetPrefab(const std::string& typeAsString) const override;
    bool Return(engine::GameObject& go) override;
    // Every pool, in the order they were made.
    void ReturnAll() override;
    bool Remove(engine::GameObject& go) override;
    void RemoveAll() override;

    // The type's pool, or null.
    Pool* FindPool(const std::string& typeAsString) const;

protected:
    void OnCreate() override;

private:
    // The TypeAsString of the template's own ITypedElement, read from a copy built under an
    // inactive holder (so none of its components is created) that is destroyed at the end of the
    // frame; none when the template is unknown or has no such component.
    std::optional<std::string> ReadTemplateType(const std::string& templateName);
    // The pool of `go`'s type, or null.
    Pool* PoolOf(const engine::GameObject& go) const;

    std::vector<std::string> _gameObjectsForPooling;
    int _initialCountPerType = 4;
    std::vector<std::pair<std::string, engine::Ref<Pool>>> _pools;
};

} // namespace Marlin
