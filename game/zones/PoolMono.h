#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <typeinfo>
#include <vector>

namespace prison {

// Copies of one engine template, kept under a container. A copy is free while its object is not
// active in the hierarchy: users hand a copy back by deactivating it. Copies are never destroyed
// by the pool (the container owns them) and the list only grows.
template <class T> class PoolMono {
public:
    // Makes `count` inactive copies of `templateName` under `container`.
    PoolMono(std::string templateName, int count, engine::GameObject& container, bool autoExpannd)
        : _template(std::move(templateName)), _autoExpannd(autoExpannd), _container(container) {
        for (int i = 0; i < count; ++i) {
            CreateObject(false);
        }
    }

    // The first free copy in creation order, activated.
    bool HasFreeElement(T*& element) {
        element = nullptr;
        for (const engine::Ref<T>& copy : _pool) {
            T* candidate = copy.Get();
            if (candidate != nullptr && !candidate->gameObject().activeInHierarchy()) {
                element = candidate;
                candidate->gameObject().SetActive(true);
                return true;
            }
        }
        return false;
    }

    // A free copy, already active, or a new active one when the pool may grow. An exhausted pool
    // that may not grow logs an error and gives null, so the game goes on without the copy.
    T* GetFreeElement() {
        T* element = nullptr;
        if (HasFreeElement(element)) {
            return element;
        }
        if (_autoExpannd) {
            if (T* made = CreateObject(true)) {
                return made;
            }
        }
        engine::Log::Error("There is no free elements in pool on type " + TypeName());
        return nullptr;
    }

    std::size_t size() const { return _pool.size(); }

private:
    static std::string TypeName() {
        int status = 0;
        char* readable = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = (status == 0 && readable != nullptr) ? readable : typeid(T).name();
        std::free(readable);
        return name;
    }

    T* CreateObject(bool isActiveByDefault) {
        engine::GameObject* container = _container.Get();
        if (container == nullptr) {
            return nullptr;
        }
        engine::GameObject* made = container->engine().Instantiate(
            _template, container->transform().position(), container->transform().rotation(), container);
        if (made == nullptr) {
            return nullptr;
        }
        T* element = made->GetComponent<T>();
        if (element == nullptr) {
            engine::Log::Error("PoolMono: the template '" + _template + "' has no " + TypeName());
            container->engine().Destroy(*made);
            return nullptr;
        }
        made->SetActive(isActiveByDefault);
        _pool.emplace_back(element);
        return element;
    }

    std::string _template;
    bool _autoExpannd;
    engine::Ref<engine::GameObject> _container;
    std::vector<engine::Ref<T>> _pool;
};

} // namespace prison
