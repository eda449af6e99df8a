/*
 * Keeps the list of enabled animators and advances each one per frame. An animator stores its own
 * slot number, so leaving takes no search: the slot is nulled and counted as a hole, and holes are
 * closed up later. While the list is being walked nothing is moved, since handlers can add or
 * remove animators from inside Advance.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine {

void AnimationSystem::Animate(const Time& time) {
    _walking = true;
    // Handlers may enable (appended, next frame) or disable (slot cleared) animators meanwhile.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* a = _animators[i]) {
            a->Advance(time.deltaTime);
        }
    }
    _walking = false;
    Compact();
}

void AnimationSystem::Add(Animator& animator) {
    // An index of 0 or more means already listed; a second entry would advance the animator twice
    // a frame.
    if (animator._systemIndex >= 0) {
        return;
    }
    animator._systemIndex = static_cast<int>(_animators.size());
    _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator._systemIndex < 0) {
        return;
    }
    _animators[static_cast<std::size_t>(animator._systemIndex)] = nullptr;
    animator._systemIndex = -1;
    ++_holes;
    // Amortised: a scene unload disables many animators in a row.
    if (!_walking && _holes * 2 > _animators.size()) {
        Compact();
    }
}

void AnimationSystem::Compact() {
    if (_holes == 0) {
        return;
    }
    // Closes the gaps in place and keeps the order. Writing is safe for the walk because `out`
    // does not pass the slot being read.
    std::size_t out = 0;
    for (Animator* a : _animators) {
        if (a != nullptr) {
            a->_systemIndex = static_cast<int>(out);
            _animators[out++] = a;
        }
    }
    _animators.resize(out);
    _holes = 0;
}

} // namespace engine
