/*
 * Holds the mesh and material choice of one drawable component and keeps the RenderWorld informed
 * of it. Enabling and disabling add and remove the component there; changes in between go through
 * MarkDrawChanged, which does nothing while _renderSlot is negative. The constructor can therefore
 * reuse SetMesh, and its validation, before the component is listed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

#include <utility>

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : _sharedMaterial(std::move(material)) {
    SetMesh(std::move(mesh));
}

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    if (mesh != nullptr) {
        WARDEN_FAIL_IF(std::string problem = mesh->Validate();
                       !problem.empty(), Error, Render,
                       "MeshRenderer: mesh '" + mesh->name + "' refused: " + problem);
    }
    _mesh = std::move(mesh);
    MarkDrawChanged();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _sharedMaterial = std::move(material);
    // Without this reset drawnMaterial would go on returning the old instance.
    _instance.reset();
    MarkDrawChanged();
}

void MeshRenderer::SetCastsShadow(bool castsShadow) {
    if (castsShadow != _castsShadow) {
        _castsShadow = castsShadow;
        MarkDrawChanged();
    }
}

void MeshRenderer::MarkDrawChanged() {
    if (_renderSlot >= 0) {
        if (auto* world = engine().FindSystem<RenderWorld>()) {
            world->MarkChanged();
        }
    }
}

Material& MeshRenderer::material() {
    if (_instance == nullptr) {
        _instance =
            _sharedMaterial != nullptr ? _sharedMaterial->Clone() : std::make_shared<Material>("Default");
        _instance->SetName(_instance->name() + " (Instance)");
        // The drawn material is now a different object, so the draw list has to be rebuilt.
        MarkDrawChanged();
    }
    return *_instance;
}

Bounds MeshRenderer::localBounds() const {
    // Reads the stored bounds, so positions edited without RecalculateBounds give outdated results
    // here.
    return _mesh != nullptr ? _mesh->bounds : Bounds{};
}

Bounds MeshRenderer::worldBounds() const {
    return localBounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnabled() {
    engine().System<RenderWorld>().Add(*this);
}

void MeshRenderer::OnDisabled() {
    if (auto* world = engine().FindSystem<RenderWorld>()) {
        world->Remove(*this);
    }
}

} // namespace engine
