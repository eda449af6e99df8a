/*
 * Builds eight virtual cameras from one JSON node and hands them to a CameraManager. The order of
 * kCameraNames ties everything together: the reader fills `places` by that index, the builder
 * creates the cameras by it, and the rig's fields are then assigned from fixed positions in
 * `made`. Blend times go to the main camera's brain, and the finished rig to the GameInstaller,
 * where these exist.
 */
#include "content/level/kinds/CameraRigKind.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/level/GameInstaller.h"
#include "game/level/LevelBuild.h"
#include "game/presentation/CameraFraming.h"
#include "game/presentation/CameraManager.h"

#include <array>
#include <optional>
#include <string>

namespace content {

namespace {

// One camera's placement as read from JSON; the zero defaults stand for an entry that gives no
// values.
struct CameraPlace {
    glm::vec3 offset{0.0f};
    glm::vec3 lookAt{0.0f};
    glm::vec3 landscapeLookAt{0.0f};
};

// The cameras in the order of the "cameras" object's keys; Focus is not a view.
constexpr std::array<const char*, 8> kCameraNames{"Default",          "RightSide",     "LeftSide",
                                                  "LeftCorridor",     "RightCorridor", "LeftCellDefault",
                                                  "RightCellDefault", "Focus"};
// The seven views share one priority, so priority alone does not choose between them; the focus
// camera's 100 sets it apart from them.
constexpr int kViewPriority = 10;
constexpr int kFocusPriority = 100;

} // namespace

// "cameraRig" (saveable: no). Fields: "cameras", an object with one entry per view ("Default",
// "RightSide", "LeftSide", "LeftCorridor", "RightCorridor", "LeftCellDefault",
// "RightCellDefault") and the "Focus" camera, each {"offset": world offset from the followed
// target, "lookAt": world offset of the point looked at from the target on a portrait screen
// ([0, 0, 0]), "landscapeLookAt": the same on a landscape screen (as "lookAt")};
// "damping" (seconds, 0.2); "portraitHorizontalFov" (34), "landscapeVerticalFov" (40) degrees;
// "blendSeconds" (0.8) between views and "focusBlendSeconds" (0.6) into and out of the focus, set
// on the main camera's brain.
prison::LevelKind CameraRigKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                // Indexed like kCameraNames. An entry that yields no object leaves zero vectors in
                // its place, and the loop goes on to the next name.
                std::array<CameraPlace, kCameraNames.size()> places{};
                if (std::optional<prison::LevelJson> cameras = node.json.Object("cameras")) {
                    for (std::size_t i = 0; i < kCameraNames.size(); ++i) {
                        if (std::optional<prison::LevelJson> entry = cameras->Object(kCameraNames[i])) {
                            places[i].offset = entry->Vec3("offset");
                            places[i].lookAt = entry->Vec3("lookAt", glm::vec3(0.0f));
                            // Falls back to the portrait value, so "lookAt" has to be read first.
                            // With "lookAt" [0, 1, 0] and no landscape entry, both screens look at
                            // [0, 1, 0].
                            places[i].landscapeLookAt = entry->Vec3("landscapeLookAt", places[i].lookAt);
                        }
                    }
                }
                // One damping value serves all eight cameras and, below, all three axes of each.
                const float damping = node.json.Float("damping", 0.2f, prison::NumberRange{0.0, 10.0});
                // Both field-of-view ranges stop short of 0 and 180 degrees, where a perspective
                // projection breaks down.
                const float portraitFov =
                    node.json.Float("portraitHorizontalFov", 34.0f, prison::NumberRange{1.0, 179.0});
                const float landscapeFov =
                    node.json.Float("landscapeVerticalFov", 40.0f, prison::NumberRange{1.0, 179.0});
                const float blend = node.json.Float("blendSeconds", 0.8f, prison::NumberRange{0.0, 10.0});
                const float focusBlend =
                    node.json.Float("focusBlendSeconds", 0.6f, prison::NumberRange{0.0, 10.0});
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    std::array<engine::VirtualCamera*, kCameraNames.size()> made{};
                    for (std::size_t i = 0; i < kCameraNames.size(); ++i) {
                        engine::GameObject& child =
                            object.scene().CreateObject(std::string(kCameraNames[i]) + " Camera", &object);
                        // Starts the camera where it would stand for a target at the world origin;
                        // the follow offset below carries the same vector.
                        child.transform().SetPosition(places[i].offset);
                        auto& view = child.AddComponent<engine::VirtualCamera>();
                        view.followOffset() = {.offset = places[i].offset,
                                               .dampingSeconds = glm::vec3(damping)};
                        // True only for the last index, 7 + 1 == 8, which is Focus. A name added
                        // after it would take over the focus priority.
                        view.SetPriority(i + 1 == kCameraNames.size() ? kFocusPriority : kViewPriority);
                        auto& framing = child.AddComponent<prison::CameraFraming>(view);
                        framing.portraitHorizontalDegrees = portraitFov;
                        framing.landscapeVerticalDegrees = landscapeFov;
                        framing.portraitLookAtOffset = places[i].lookAt;
                        framing.landscapeLookAtOffset = places[i].landscapeLookAt;
                        made[i] = &view;
                    }
                    auto& rig = object.AddComponent<prison::CameraManager>();
                    // These indices repeat the order of kCameraNames by hand: 1 is "RightSide", 2
                    // is "LeftSide". Reordering the names without changing these lines would still
                    // compile but wire the wrong cameras.
                    rig._defaultVC = made[0];
                    rig._rightCellVC = made[1];
                    rig._leftCellVC = made[2];
                    rig._leftCorridorVC = made[3];
                    rig._rightCorridorVC = made[4];
                    rig._leftCellDefaultVC = made[5];
                    rig._rightCellDefaultVC = made[6];
                    rig._focusVC = made[7];

                    // The blend times are set only if the main camera and its brain already exist
                    // when this builder runs; otherwise the rig is built without them.
                    if (engine::Camera* camera = engine::Camera::Main(object.engine())) {
                        if (auto* brain = camera->gameObject().GetComponent<engine::CameraBrain>()) {
                            brain->SetDefaultBlendSeconds(blend);
                            // The focus camera is named once on each side, with nullptr opposite,
                            // to cover both leaving and entering it. Blends between two views keep
                            // the default time.
                            brain->SetBlendOverride(made[7], nullptr, focusBlend);
                            brain->SetBlendOverride(nullptr, made[7], focusBlend);
                        }
                    }
                    if (prison::GameInstaller* installer = build.installer.Get()) {
                        installer->cameraManager = &rig;
                    }
                };
            }};
}

} // namespace content
