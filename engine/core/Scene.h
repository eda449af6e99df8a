#pragma once

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// A set of root objects that load and unload together, with its own dependency container
// whose parent is the application's.
class Scene {
public:
    Scene(Engine& engine, std::string name, di::Container* parentContainer);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    Engine& engine() const { return *_engine; }
    di::Container& container() { return _container; }

    // A new active object under `parent` (null: a root of this scene).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    // Depth first by name; inactive objects included.
    GameObject* Find(std::string_view name) const;

    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : _roots) {
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& root : _roots) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) {
                found.push_back(t);
            }
        }
        return found;
    }

private:
    friend class GameObject;
    friend class Engine;
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);
    void AdoptRoot(std::unique_ptr<GameObject> object);

    Engine* _engine;
    std::string _name;
    di::Container _container;
    std::vector<std::unique_ptr<GameObject>> _roots;
    // Creation batch: components whose creation waits for the batch to end.
    int _batchDepth = 0;
    std::vector<Ref<Component>> _batchQueue;
};

} // namespace engine
