/*
 * Turns a sandbox name into a launch decision using the built-in catalogue, filling sceneName for
 * a scene and text for the other two outcomes.
 */
#include "frontends/common/SandboxLaunch.h"

#include "sandbox/SandboxCatalog.h"

namespace frontend {

SandboxLaunch ResolveSandbox(const std::string& name) {
    const sandbox::SandboxCatalog& catalog = sandbox::SandboxCatalog::Builtin();
    // Tested before the lookup, so "list" can't name a scene.
    if (name == "list") {
        return {SandboxLaunch::Kind::List,
                {},
                "Sandbox scenes (run one with --sandbox NAME):\n" + catalog.ListText()};
    }
    if (catalog.Find(name) == nullptr) {
        return {SandboxLaunch::Kind::Unknown,
                {},
                "no sandbox scene named '" + name + "'; 'warden --sandbox list' names them"};
    }
    return {SandboxLaunch::Kind::Scene, sandbox::SandboxSceneName(name), {}};
}

} // namespace frontend
