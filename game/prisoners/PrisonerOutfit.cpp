/*
 * Colours the joints of a figure rig and switches their renderers as outfit components are enabled
 * and disabled. Enabling an outfit paints the shared body and shows it; disabling one hides the
 * body unless another outfit under the same rig is still active. The outfits of a figure therefore
 * share one set of renderers, and the outfit enabled last decides the colours. Without a rig,
 * painting and showing do nothing.
 */
#include "game/prisoners/PrisonerOutfit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/figure/FigureRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ResourceStore.h"

#include <cstdio>
#include <initializer_list>

namespace prison {

namespace {

using engine::FigureJoint;

// Lower arms and hands are in neither colour list, nor are the feet, so Paint leaves their
// material alone.
constexpr FigureJoint kShirtJoints[] = {FigureJoint::Torso, FigureJoint::LeftUpperArm,
                                        FigureJoint::RightUpperArm};
constexpr FigureJoint kTrousersJoints[] = {FigureJoint::Pelvis, FigureJoint::LeftUpperLeg,
                                           FigureJoint::LeftLowerLeg, FigureJoint::RightUpperLeg,
                                           FigureJoint::RightLowerLeg};
constexpr FigureJoint kBodyJoints[] = {
    FigureJoint::Pelvis,        FigureJoint::Torso,     FigureJoint::LeftUpperArm,
    FigureJoint::LeftLowerArm,  FigureJoint::LeftHand,  FigureJoint::RightUpperArm,
    FigureJoint::RightLowerArm, FigureJoint::RightHand, FigureJoint::LeftUpperLeg,
    FigureJoint::LeftLowerLeg,  FigureJoint::LeftFoot,  FigureJoint::RightUpperLeg,
    FigureJoint::RightLowerLeg, FigureJoint::RightFoot};

// Outfits of one colour share one material, so alike prisoners still batch.
std::shared_ptr<engine::Material> OutfitMaterial(engine::Engine& engine, const glm::vec4& colour) {
    char name[80];
    // The name is the cache key: white gives "prisoner/outfit/1.000-1.000-1.000-1.000", 39
    // characters. Colours that agree to three decimals map to the same key and get the material of
    // whichever was asked for first.
    std::snprintf(name, sizeof name, "prisoner/outfit/%.3f-%.3f-%.3f-%.3f", static_cast<double>(colour[0]),
                  static_cast<double>(colour[1]), static_cast<double>(colour[2]),
                  static_cast<double>(colour[3]));
    if (auto found = engine.resources().Load<engine::Material>(name)) {
        return found;
    }
    auto material = std::make_shared<engine::Material>(name, colour);
    engine.resources().Add<engine::Material>(name, material);
    return material;
}

engine::MeshRenderer* RendererOf(engine::GameObject* object) {
    return object != nullptr ? object->GetComponent<engine::MeshRenderer>() : nullptr;
}

} // namespace

void PrisonerOutfit::OnCreate() {
    _rig = gameObject().GetComponentInParent<engine::FigureRig>(true);
}

void PrisonerOutfit::OnEnabled() {
    Paint();
    ShowBody(true);
}

void PrisonerOutfit::OnDisabled() {
    // In a change of outfit the new one should be enabled before the old one is disabled. The old
    // one then finds it active here and leaves the body visible; in the reverse order the body is
    // hidden until the new outfit is enabled.
    if (!AnotherOutfitActive()) {
        ShowBody(false);
    }
}

bool PrisonerOutfit::AnotherOutfitActive() const {
    const engine::FigureRig* rig = _rig.Get();
    if (rig == nullptr) {
        return false;
    }
    for (const PrisonerOutfit* outfit : rig->gameObject().GetComponentsInChildren<PrisonerOutfit>()) {
        if (outfit != this && outfit->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

void PrisonerOutfit::Paint() const {
    const engine::FigureRig* rig = _rig.Get();
    if (rig == nullptr) {
        return;
    }
    engine::Engine& e = engine();
    const auto paint = [&](engine::GameObject* part, const glm::vec4& colour) {
        if (engine::MeshRenderer* renderer = RendererOf(part)) {
            renderer->SetSharedMaterial(OutfitMaterial(e, colour));
        }
    };
    for (FigureJoint joint : kShirtJoints) {
        paint(rig->joint(joint), shirtColour);
    }
    for (FigureJoint joint : kTrousersJoints) {
        paint(rig->joint(joint), trousersColour);
    }
    // Both accent names are looked up under both joints, so either joint may carry them; a lookup
    // that yields null is skipped in RendererOf.
    for (const char* accent : {"Belt", "Badge"}) {
        for (FigureJoint joint : {FigureJoint::Pelvis, FigureJoint::Torso}) {
            if (engine::GameObject* part = rig->joint(joint)) {
                paint(part->FindChild(accent), accentColour);
            }
        }
    }
}

void PrisonerOutfit::ShowBody(bool shown) const {
    const engine::FigureRig* rig = _rig.Get();
    if (rig == nullptr) {
        return;
    }
    // Only the renderer is switched, not the object, so the joints stay active. Belt and Badge
    // have renderers of their own and must be switched separately.
    const auto show = [shown](engine::GameObject* part) {
        if (engine::MeshRenderer* renderer = RendererOf(part)) {
            renderer->SetEnabled(shown);
        }
    };
    for (FigureJoint joint : kBodyJoints) {
        engine::GameObject* part = rig->joint(joint);
        show(part);
        if (part != nullptr) {
            show(part->FindChild("Belt"));
            show(part->FindChild("Badge"));
        }
    }
}

} // namespace prison
