#pragma once

#include "engine/core/EngineSystem.h"

#include <functional>
#include <vector>

namespace engine {

class Engine;

// The platform's "back": Escape on the desktop, Escape or the browser's back in the page. The
// front end calls Press; the handler added last that takes it (an open panel closing) ends it,
// and when none does the game is asked to quit.
class BackButton : public EngineSystem {
public:
    // True when it took the press.
    using Handler = std::function<bool()>;

    explicit BackButton(Engine& engine) : _engine(&engine) {}

    // `owner` names the handler for Remove (a component adds itself while enabled).
    void Add(const void* owner, Handler handler);
    void Remove(const void* owner);
    // Offers the press to the handlers, latest first; true when one took it, else the engine's
    // quit is requested and it returns false.
    bool Press();

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    Engine* _engine;
    std::vector<Entry> _handlers;
};

} // namespace engine
