#pragma once

#include <string>

namespace frontend {

// What `--sandbox NAME` comes to, decided before any engine is made.
struct SandboxLaunch {
    enum class Kind {
        List,    // print `text` (the catalogue) and exit 0
        Scene,   // run the engine scene `sceneName`
        Unknown, // print `text` (what is wrong) to stderr and exit 2
    };
    Kind kind = Kind::Unknown;
    std::string sceneName;
    std::string text;
};

// "list" lists the catalogue; a catalogue name runs its scene; anything else is unknown.
SandboxLaunch ResolveSandbox(const std::string& name);

} // namespace frontend
