#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Scene;
} // namespace engine

// The sandbox: one small scene per engine feature, each a bright composition with a camera on it
// and something moving. The same scenes serve the executable (`warden --sandbox NAME`), the tests
// and the benchmarks.
namespace sandbox {

using SandboxBuilder = std::function<void(engine::Engine&, engine::Scene&)>;

struct SandboxScene {
    std::string name;        // "crowd"; the engine scene is "sandbox/crowd"
    std::string description; // one line
    SandboxBuilder build;
};

// A list of named scenes, in the order they are shown.
class SandboxCatalog {
public:
    // Every scene of the sandbox.
    static const SandboxCatalog& Builtin();

    // Refused with a warning (and false) when the name is empty, has a '/', is taken, or the
    // builder is empty.
    bool Add(SandboxScene scene);
    const std::vector<SandboxScene>& scenes() const { return _scenes; }
    // Null when there is no such scene.
    const SandboxScene* Find(std::string_view name) const;
    // "name  description" lines, the names padded to one column.
    std::string ListText() const;

private:
    std::vector<SandboxScene> _scenes;
};

// "sandbox/<name>": the name of a sandbox scene among the engine's scenes.
std::string SandboxSceneName(std::string_view name);

// Registers every scene of the catalogue with the engine as "sandbox/<name>".
void RegisterSandboxScenes(engine::Engine& engine, const SandboxCatalog& catalog = SandboxCatalog::Builtin());

} // namespace sandbox
