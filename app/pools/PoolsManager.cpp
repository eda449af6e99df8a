/*
 * Builds a table from type string to Pool at creation and routes later calls through it. Calls
 * with a string go to FindPool, calls with an object to PoolOf, which reads the string from the
 * object first. The chosen Pool does the actual work and keeps the copies.
 */
#include "app/pools/PoolsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Marlin {

void PoolsManager::OnCreate() {
    // This has to run before the loop, since the pools themselves become children of this object.
    // After the early return the table is empty, so Get gives null and Return gives false.
    if (gameObject().childCount() > 0) {
        SetEnabled(false);
        engine::Log::Error("Remove all children from this game object: " + gameObject().name());
        return;
    }
    for (const std::string& name : _gameObjectsForPooling) {
        if (name.empty()) {
            continue;
        }
        if (FindPool(name) != nullptr) {
            engine::Log::Error("GameObject duplicate detected '" + name + "'");
            continue;
        }
        Pool& pool = Pool::Create(name, _initialCountPerType, "Pool", &gameObject());
        std::optional<std::string> type = ReadTemplateType(name);
        if (!type.has_value() || FindPool(*type) != nullptr) {
            engine::Log::Error("No type found on prefab '" + name + "'");
            continue;
        }
        _pools.emplace_back(*type, pool);
    }
}

std::optional<std::string> PoolsManager::ReadTemplateType(const std::string& templateName) {
    if (!engine().HasTemplate(templateName)) {
        return std::nullopt;
    }
    engine::GameObject& holder = gameObject().scene().CreateObject("TemplateProbe", &gameObject());
    // The holder must be inactive before the copy is built under it, or the copy's components
    // would be created.
    holder.SetActive(false);
    std::optional<std::string> type;
    if (engine::GameObject* probe = engine().Instantiate(templateName, {}, {1, 0, 0, 0}, &holder)) {
        if (const auto* typed = probe->GetComponent<ITypedElement>()) {
            type = typed->TypeAsString();
        }
    }
    // Reached whether or not a type was found, so the holder does not stay behind. The type string
    // is already copied out.
    engine().Destroy(holder);
    return type;
}

// Null means either an unknown type or a pool that has been destroyed since.
Pool* PoolsManager::FindPool(const std::string& typeAsString) const {
    for (const auto& [type, pool] : _pools) {
        if (type == typeAsString) {
            return pool.Get();
        }
    }
    return nullptr;
}

// The type is read afresh on each call, so an object must still report the type its pool was
// stored under. An object of the same type that the pool did not make is refused by the pool
// itself.
Pool* PoolsManager::PoolOf(const engine::GameObject& go) const {
    const auto* typed = go.GetComponent<ITypedElement>();
    return typed != nullptr ? FindPool(typed->TypeAsString()) : nullptr;
}

std::vector<std::string> PoolsManager::AvailableTypes() const {
    std::vector<std::string> types;
    for (const auto& entry : _pools) {
        types.push_back(entry.first);
    }
    return types;
}

engine::GameObject* PoolsManager::Get(const std::string& typeAsString) {
    Pool* pool = FindPool(typeAsString);
    return pool != nullptr ? pool->Get() : nullptr;
}

std::string PoolsManager::GetPrefab(const std::string& typeAsString) const {
    Pool* pool = FindPool(typeAsString);
    return pool != nullptr ? pool->Prefab() : std::string();
}

bool PoolsManager::Return(engine::GameObject& go) {
    Pool* pool = PoolOf(go);
    return pool != nullptr && pool->Return(go);
}

void PoolsManager::ReturnAll() {
    for (const auto& entry : _pools) {
        // A pool destroyed on its own is skipped, and the others are still handled.
        if (Pool* pool = entry.second.Get()) {
            pool->ReturnAll();
        }
    }
}

bool PoolsManager::Remove(engine::GameObject& go) {
    Pool* pool = PoolOf(go);
    return pool != nullptr && pool->Remove(go);
}

void PoolsManager::RemoveAll() {
    for (const auto& entry : _pools) {
        if (Pool* pool = entry.second.Get()) {
            pool->RemoveAll();
        }
    }
}

} // namespace Marlin
