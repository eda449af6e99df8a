/*
 * Keeps a checked list of named scenes and registers their builders with an engine. The built-in
 * catalogue is filled through Add, so its scenes pass the same checks as others.
 */
#include "sandbox/SandboxCatalog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sandbox/scenes/SandboxScenes.h"

#include <algorithm>

namespace sandbox {
namespace {

SandboxCatalog MakeBuiltin() {
    SandboxCatalog catalog;
    for (SandboxScene& scene : BuiltinScenes()) {
        catalog.Add(std::move(scene));
    }
    return catalog;
}

} // namespace

const SandboxCatalog& SandboxCatalog::Builtin() {
    // Built on the first call and shared by later ones; C++ makes this initialisation happen once
    // even with several threads.
    static const SandboxCatalog catalog = MakeBuiltin();
    return catalog;
}

bool SandboxCatalog::Add(SandboxScene scene) {
    std::string problem;
    // The first matching test decides the message. With a duplicate name the scene added earlier
    // stays.
    if (scene.name.empty()) {
        problem = "it has no name";
    } else if (scene.name.find('/') != std::string::npos) {
        problem = "its name has a '/'";
    } else if (Find(scene.name) != nullptr) {
        problem = "the name is taken";
    } else if (!scene.build) {
        problem = "it has no builder";
    }
    if (!problem.empty()) {
        engine::Log::Warning("Sandbox: scene '" + scene.name + "' not added: " + problem);
        return false;
    }
    _scenes.push_back(std::move(scene));
    return true;
}

const SandboxScene* SandboxCatalog::Find(std::string_view name) const {
    for (const SandboxScene& scene : _scenes) {
        if (scene.name == name) {
            // Points into the vector, so a later Add may leave the pointer dangling.
            return &scene;
        }
    }
    return nullptr;
}

std::string SandboxCatalog::ListText() const {
    std::size_t width = 0;
    for (const SandboxScene& scene : _scenes) {
        width = std::max(width, scene.name.size());
    }
    std::string text;
    for (const SandboxScene& scene : _scenes) {
        // With the names "crowd" and "ui" the width is 5, so "ui" is followed by 5 - 2 + 2 = 5
        // blanks.
        text +=
            "  " + scene.name + std::string(width - scene.name.size() + 2, ' ') + scene.description + "\n";
    }
    return text;
}

std::string SandboxSceneName(std::string_view name) {
    return "sandbox/" + std::string(name);
}

void RegisterSandboxScenes(engine::Engine& engine, const SandboxCatalog& catalog) {
    for (const SandboxScene& scene : catalog.scenes()) {
        // The lambda copies the builder and does not need the catalogue afterwards, but it refers
        // to the engine, which must outlive it.
        engine.RegisterScene(
            SandboxSceneName(scene.name),
            [&engine, build = scene.build](engine::Scene& target) { build(engine, target); });
    }
}

} // namespace sandbox
