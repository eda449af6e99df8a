#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine::di {

namespace detail {
// The readable name of a type ("prison::Cell"), for log lines.
std::string TypeName(const std::type_info& type);
// The one line about a target whose required collaborators are not bound.
void ReportMissing(const std::string& target, const std::vector<const std::type_info*>& missing);
} // namespace detail

// The dependency container: single-instance bindings by type, looked up here first and then
// in the parent (the application's container is the parent of every scene's).
class Container {
public:
    explicit Container(Container* parent = nullptr) : _parent(parent) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Container* parent() const { return _parent; }
    void SetParent(Container* parent) { _parent = parent; }

    // Binds an instance the container does not own. An engine object (a component, or an
    // interface one implements) is held by its life, like a Ref: once it is destroyed the binding
    // no longer counts, and look-ups go on to the parent. Anything else must outlive the binding.
    template <class T> void BindInstance(T& instance) {
        Binding binding{std::shared_ptr<void>(std::shared_ptr<void>{}, &instance), {}, nullptr};
        if constexpr (std::is_base_of_v<Object, T> || std::is_polymorphic_v<T>) {
            binding.life = engine::detail::LifeOf(&instance);
        }
        _bindings[typeid(T)] = std::move(binding);
    }
    // Binds an instance the container owns.
    template <class T> void BindShared(std::shared_ptr<T> instance) {
        _bindings[typeid(T)] = Binding{std::static_pointer_cast<void>(std::move(instance)), {}, nullptr};
    }
    // Binds a factory run on the first request; the result is kept as the single instance.
    template <class T> void BindLazy(std::function<std::shared_ptr<T>()> factory) {
        _bindings[typeid(T)] =
            Binding{nullptr, [f = std::move(factory)]() -> std::shared_ptr<void> { return f(); }, nullptr};
    }
    template <class T> bool HasBinding() const { return Find(typeid(T)) != nullptr; }
    void Unbind(std::type_index type) { _bindings.erase(type); }

    // The bound instance, or null when nothing here or above binds T.
    template <class T> T* Resolve() {
        Binding* binding = Find(typeid(T));
        if (binding == nullptr) {
            return nullptr;
        }
        if (binding->instance == nullptr && binding->factory) {
            auto factory = std::move(binding->factory);
            binding->factory = nullptr;
            binding->instance = factory();
        }
        return static_cast<T*>(binding->instance.get());
    }

    // Calls `method` on `target` with every parameter resolved from the container; a parameter
    // is `T&` (required) or `T*` (optional, may be null). When a required one is not bound the
    // call is skipped, false returned, and one error line names the target (its type, and its
    // object for a component) and the missing types.
    template <class Target, class... Params> bool Call(Target& target, void (Target::*method)(Params...)) {
        std::tuple<Bare<Params>*...> found{Resolve<Bare<Params>>()...};
        if (!AllOptional<Params...>(found)) {
            ReportMissing<Target, Params...>(target, found);
            return false;
        }
#if defined(__GNUC__) && !defined(__clang__)
// g++ 12 at -O3 warns, wrongly, that a member-function-pointer call on a target smaller than a
// pointer reads past it (the test for a virtual member happens on a branch it cannot rule out).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
        std::apply([&](auto*... p) { (target.*method)(Pass<Params>(p)...); }, found);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        return true;
    }

private:
    struct Binding {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> factory;
        // The life of a bound engine object; null for anything else.
        std::shared_ptr<LifeBlock> life;
    };

    // The nearest binding of `type` whose engine object, if any, is still alive.
    Binding* Find(std::type_index type) const {
        for (const Container* c = this; c != nullptr; c = c->_parent) {
            auto it = c->_bindings.find(type);
            if (it != c->_bindings.end() &&
                (it->second.life == nullptr || it->second.life->object != nullptr)) {
                return const_cast<Binding*>(&it->second);
            }
        }
        return nullptr;
    }

    template <class Target, class... Params, class Tuple>
    static void ReportMissing(const Target& target, const Tuple& found) {
        std::vector<const std::type_info*> missing;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((!std::is_pointer_v<Params> && std::get<I>(found) == nullptr
                  ? missing.push_back(&typeid(Bare<Params>))
                  : void()),
             ...);
        }
        (std::index_sequence_for<Params...>{});
        std::string name = detail::TypeName(typeid(Target));
        if constexpr (requires { target.gameObject().name(); }) {
            name += " on '" + target.gameObject().name() + "'";
        }
        detail::ReportMissing(name, missing);
    }

    template <class P> using Bare = std::remove_cv_t<std::remove_pointer_t<std::remove_reference_t<P>>>;

    template <class P> static P Pass(Bare<P>* p) {
        if constexpr (std::is_pointer_v<P>) {
            return p;
        } else {
            static_assert(std::is_lvalue_reference_v<P>, "inject parameters as T& or T*");
            return *p;
        }
    }

    // True when every null entry belongs to a pointer (optional) parameter.
    template <class... Params, class Tuple> static bool AllOptional(const Tuple& found) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (true && ... && (std::is_pointer_v<Params> || std::get<I>(found) != nullptr));
        }
        (std::index_sequence_for<Params...>{});
    }

    Container* _parent;
    std::unordered_map<std::type_index, Binding> _bindings;
};

} // namespace engine::di
