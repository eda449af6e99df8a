#pragma once

// Templates and components shared by the pool tests.

#include "app/pools/IPool.h"
#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace pool_test {

// Writes every activation notification it gets, with its object's name and active state.
struct Journal {
    std::vector<std::string> lines;
};

class Notified : public engine::Component, public Marlin::IPoolControl {
public:
    explicit Notified(Journal* journal = nullptr) : _journal(journal) {}
    void CallOnActivated() override { Write("on"); }
    void CallOnDeactivated() override { Write("off"); }

private:
    void Write(const char* what) {
        if (_journal != nullptr) {
            _journal->lines.push_back(std::string(what) + " " + gameObject().name() +
                                      (gameObject().activeSelf() ? " active" : " inactive"));
        }
    }
    Journal* _journal;
};

class Typed : public engine::Component, public Marlin::ITypedElement {
public:
    explicit Typed(std::string type) : _type(std::move(type)) {}
    std::string TypeAsString() const override { return _type; }

private:
    std::string _type;
};

// Counts creations, to show which copies really came to life.
struct Lively : engine::Component {
    static inline int created = 0;
    void OnCreate() override { ++created; }
};

} // namespace pool_test
