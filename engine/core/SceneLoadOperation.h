#pragma once

#include <functional>
#include <string>

namespace engine {

// A background scene load. Progress climbs to 0.9 while loading; the new scene replaces the
// active one once `allowSceneActivation` is true, and then progress is 1 and the load is done.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& sceneName() const { return _sceneName; }
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // True when the load could not start (unknown scene); such an operation is done at once.
    bool failed() const { return _failed; }
    const std::string& error() const { return _error; }
    bool allowSceneActivation = true;
    // Runs once when the scene has been activated.
    std::function<void()> completed;

private:
    friend class Engine;
    std::string _sceneName;
    std::string _error;
    float _progress = 0;
    int _framesLoaded = 0;
    bool _built = false;
    bool _done = false;
    bool _failed = false;
};

} // namespace engine
