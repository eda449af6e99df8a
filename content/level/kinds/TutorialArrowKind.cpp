#include "content/level/kinds/TutorialArrowKind.h"

#include "content/kit/Props.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/resources/ResourceStore.h"
#include "game/tutorial/TutorialArrow.h"

#include <glm/gtc/quaternion.hpp>

namespace content {

namespace {

// A three-sided prism: the arrow's head.
std::shared_ptr<const engine::Mesh> HeadMesh(engine::Engine& engine) {
    constexpr const char* kName = "prison/arrow-head";
    if (auto mesh = engine::FindMesh(engine.resources(), kName)) {
        return mesh;
    }
    engine::Mesh built = engine::MakeCylinder(0.5f, 1.0f, 3, engine::MeshOptions{.flatShaded = true});
    built.name = kName;
    auto mesh = engine::ShareMesh(std::move(built));
    engine::RegisterMesh(engine.resources(), kName, mesh);
    return mesh;
}

// The head, tip down, centred `centreY` above the arrow's point, `scale` times the unit prism.
void AddHead(engine::GameObject& parent, const std::string& name, const glm::vec4& colour, glm::vec3 scale,
             float centreY) {
    engine::GameObject& head = parent.scene().CreateObject(name, &parent);
    // The prism's axis turned toward the viewer, which leaves its first corner pointing down.
    head.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    head.transform().SetLocalPosition({0.0f, centreY, 0.0f});
    head.transform().SetLocalScale(scale);
    head.AddComponent<engine::MeshRenderer>(HeadMesh(parent.engine()), PropMaterial(parent.engine(), colour));
}

} // namespace

// "tutorialArrow": the arrow over the tutorial's goal (saveable: no); no fields. Red with a white
// rim, 0.8 m from the point to the top of the shaft, hidden until the tutorial shows it.
prison::LevelKind TutorialArrowKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader&) -> prison::LevelNodeBuilder {
                return [](prison::LevelBuild&, engine::GameObject& object) {
                    const glm::vec4 red = Hex("#FF5A5F");
                    const glm::vec4 white = Hex("#FFFFFF");
                    engine::GameObject& arrow = object.scene().CreateObject("Arrow", &object);
                    // A 0.53 scale makes a head 0.4 m tall and 0.46 m wide, its point at the origin.
                    constexpr float kHead = 0.533f;
                    constexpr float kHeadCentre = 0.5f * kHead;
                    AddHead(arrow, "Head", red, {kHead, 0.16f, kHead}, kHeadCentre);
                    AddProp(arrow, "Shaft",
                            {.position = {0.0f, 0.57f, 0.0f}, .size = {0.2f, 0.46f, 0.16f}, .colour = red});
                    // The rim: the same shapes a little larger and thinner, showing round the edge
                    // from the front and the back.
                    AddHead(arrow, "HeadRim", white, {kHead * 1.3f, 0.1f, kHead * 1.3f}, kHeadCentre - 0.03f);
                    AddProp(arrow, "ShaftRim",
                            {.position = {0.0f, 0.57f, 0.0f}, .size = {0.28f, 0.54f, 0.1f}, .colour = white});
                    auto& shown = object.AddComponent<prison::TutorialArrow>();
                    shown._arrow = &arrow;
                    object.SetActive(false);
                };
            }};
}

} // namespace content
