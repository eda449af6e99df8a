#pragma once

namespace Marlin {

class Initializer;

// A piece of start-up work that may take several frames (a data asset of the settings).
class ServiceInitializer {
public:
    virtual ~ServiceInitializer() = default;
    // Begins the work; `caller` may run routines for it. Called at most once, at start-up.
    virtual void StartLoad(Initializer& caller) = 0;
    // True once the work is done; polled once per frame until it is.
    virtual bool IsLoaded() = 0;
};

// A service that loads itself, with the same two steps. No service of the game needs it.
class ILoadableService {
public:
    virtual ~ILoadableService() = default;
    virtual void StartLoad(Initializer& caller) = 0;
    virtual bool IsLoaded() = 0;
};

} // namespace Marlin
