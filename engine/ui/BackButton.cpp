/*
 * Keeps handlers in the order they were added and offers a back press from the newest to the
 * oldest, asking the engine to quit when none takes it.
 */
#include "engine/ui/BackButton.h"

#include "engine/core/Engine.h"

#include <algorithm>
#include <utility>

namespace engine {

void BackButton::Add(const void* owner, Handler handler) {
    // Dropping the old entry first keeps one handler per owner and moves a returning owner to the
    // end: after A, B, A the list is B, A, and A is asked first.
    Remove(owner);
    _handlers.push_back({owner, std::move(handler)});
}

void BackButton::Remove(const void* owner) {
    std::erase_if(_handlers, [owner](const Entry& entry) { return entry.owner == owner; });
}

bool BackButton::Press() {
    // A handler may add or remove handlers: walk a copy, skipping those removed meanwhile.
    const std::vector<Entry> handlers = _handlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        // Only owners are compared, so an owner that re-adds itself during the press still counts
        // as present, and its copied handler is the one called.
        const bool stillThere = std::any_of(_handlers.begin(), _handlers.end(),
                                            [&](const Entry& entry) { return entry.owner == it->owner; });
        if (stillThere && it->handler()) {
            return true;
        }
    }
    _engine->RequestQuit();
    return false;
}

} // namespace engine
