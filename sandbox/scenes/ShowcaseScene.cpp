/*
 * Builds a walled prison yard as a small playable scene: a guard driven by the on-screen joystick,
 * wandering prisoners, a cash pile and a work zone that pays into a cash label. YardBuilder turns
 * each solid part into a prop, a box collider and a navmesh obstacle, so the three agree on where
 * things stand. The build order matters: all solids go in before the navmesh is built, and the
 * joystick exists before the guard that reads it. The guard in turn comes before the camera and
 * the zone that refer to it. The zone's progress then links the guard to the ring and the cash
 * label.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/UiShapeProperties.h"
#include "engine/ui/Canvas.h"
#include "sandbox/components/CashCounter.h"
#include "sandbox/components/NavWanderer.h"
#include "sandbox/components/PlayerDriver.h"
#include "sandbox/components/ScreenAnchor.h"
#include "sandbox/components/ZoneProgress.h"
#include "sandbox/kit/CharacterKit.h"
#include "sandbox/kit/ExampleFigures.h"
#include "sandbox/kit/SceneKit.h"
#include "sandbox/kit/UiKit.h"
#include "sandbox/scenes/SandboxScenes.h"

#include <string>

namespace sandbox {
namespace {

// The yard: 20 x 16 m inside its walls, x -10..10, z -8..8; the cells line the north wall.
constexpr glm::vec2 kYardHalf{10.0f, 8.0f};
constexpr float kWallHeight = 2.2f;
constexpr float kWallThickness = 0.4f;
// Besides placing the bars, this limits how far north the guard may walk, so moving the cells
// moves that limit too.
constexpr float kCellFront = 4.6f; // z of the cells' bars
constexpr int kPrisonerCount = 5;

// Builds the solid parts once for the eye, once for the navmesh and once for the character controller.
class YardBuilder {
public:
    explicit YardBuilder(engine::Scene& scene) : _scene(scene) {}

    // A solid box between two corners (world): drawn, carved out of the navmesh, and a static
    // collider (the unit box collider scales with the prop).
    engine::GameObject& Solid(const std::string& name, glm::vec3 min, glm::vec3 max, glm::vec4 colour,
                              Shape shape = Shape::Box) {
        // The obstacle starts half a metre lower than the visible box, so the floor plane passes
        // through it instead of touching its bottom face. The lowest cash block is drawn from y
        // 0.05 but carved from y -0.45.
        _geometry.AddObstacle(min - glm::vec3(0, 0.5f, 0), max);
        // Unit shapes are centred on the origin, so the midpoint and the difference of the corners
        // place them exactly. The south wall, from (-10.4, 0, -8.4) to (10.4, 2.2, -8), becomes a
        // prop at (0, 1.1, -8.2) sized (20.8, 2.2, 0.4).
        engine::GameObject& prop =
            AddProp(_scene, name,
                    {.shape = shape, .position = (min + max) * 0.5f, .size = max - min, .colour = colour});
        // Every shape gets a box, so the round cell bars collide as square posts 0.1 m wide.
        prop.AddComponent<engine::BoxCollider>();
        return prop;
    }
    // Handed out by reference so the scene can add the walkable floor to the same geometry. A
    // solid added after the navmesh is built is still drawn and collides, but agents don't know of
    // it.
    engine::NavMeshGeometry& geometry() { return _geometry; }

private:
    engine::Scene& _scene;
    engine::NavMeshGeometry _geometry;
};

void AddWallsAndCells(YardBuilder& yard) {
    const float x = kYardHalf.x;
    const float z = kYardHalf.y;
    const float t = kWallThickness;
    // The south and north walls run one thickness past the yard at both ends and so fill the
    // corners; the west and east walls fit between them.
    yard.Solid("Wall South", {-x - t, 0, -z - t}, {x + t, kWallHeight, -z}, palette::kWall);
    yard.Solid("Wall North", {-x - t, 0, z}, {x + t, kWallHeight, z + t}, palette::kWall);
    yard.Solid("Wall West", {-x - t, 0, -z}, {-x, kWallHeight, z}, palette::kWall);
    yard.Solid("Wall East", {x, 0, -z}, {x + t, kWallHeight, z}, palette::kWall);

    // Three cells against the north wall, each with a bunk and barred fronts beside a doorway.
    const float cellWidth = 4.0f;
    // The left edges fall at x -6, -2 and 2. Each pass builds only the left side wall of its cell,
    // as the next cell's wall closes the right.
    for (int i = 0; i < 3; ++i) {
        const float left = -6.0f + cellWidth * static_cast<float>(i);
        const std::string name = "Cell " + std::to_string(i + 1);
        yard.Solid(name + " Side", {left - 0.15f, 0, kCellFront}, {left + 0.15f, kWallHeight, z},
                   palette::kWallTrim);
        yard.Solid(name + " Bunk", {left + 0.5f, 0, z - 1.2f}, {left + 2.3f, 0.6f, z - 0.2f}, palette::kWood);
        // Five bars stand at 0.45 to 2.25 m from the left edge; the next, at 2.7, is past the 2.6
        // limit. That leaves a doorway of about 1.55 m before the next side wall. The gaps between
        // bars are 0.35 m, narrower than a prisoner's 0.8 m agent.
        for (float bar = left + 0.45f; bar < left + cellWidth - 1.4f; bar += 0.45f) {
            yard.Solid(name + " Bar", {bar - 0.05f, 0, kCellFront - 0.05f},
                       {bar + 0.05f, kWallHeight, kCellFront + 0.05f}, palette::kBars, Shape::Cylinder);
        }
    }
    // The last cell has no neighbour to close it, so its right wall is added here, centred on x 6
    // where a fourth cell would begin.
    yard.Solid("Cell 3 Side", {5.85f, 0, kCellFront}, {6.15f, kWallHeight, z}, palette::kWallTrim);
}

engine::GameObject& AddGuard(engine::Scene& scene, engine::Joystick& stick) {
    engine::GameObject& guard =
        AddCharacter(scene, "Guard",
                     {.figure = GuardFigure(), .position = {0.0f, 0.0f, -3.0f}, .fullWalkSpeed = 4.5f})
            .gameObject();
    auto& controller = guard.AddComponent<engine::CharacterController>();
    controller.radius = 0.35f;
    controller.height = 1.85f;
    // Half the height, which puts the bottom of the controller at the character's feet; change the
    // two together.
    controller.centre = {0, 0.925f, 0};
    const float margin = 0.6f;
    // The guard is kept within x -9.4 to 9.4 and z -7.4 to 4.0. The northern limit is taken from
    // the cell fronts, not the wall, so the guard stays out of the cells.
    guard.AddComponent<PlayerDriver>(
        stick, PlayerDriverDef{.boundsMin = -kYardHalf + margin,
                               .boundsMax = {kYardHalf.x - margin, kCellFront - margin}});
    return guard;
}

// Needs the navmesh to be built already. The prisoners start in a row at x -7, -3.5, 0, 3.5 and 7,
// and their wander area ends at z 3.5, short of the bars at 4.6.
void AddPrisoners(engine::Scene& scene, engine::Random& random) {
    for (int i = 0; i < kPrisonerCount; ++i) {
        engine::GameObject& prisoner =
            AddCharacter(scene, "Prisoner " + std::to_string(i + 1),
                         {.figure = PrisonerFigure(),
                          .position = {-7.0f + 3.5f * static_cast<float>(i), 0.0f, 1.5f},
                          .fullWalkSpeed = 2.2f})
                .gameObject();
        prisoner.AddComponent<engine::NavAgent>(
            engine::NavAgentDef{.speed = random.Range(1.4f, 2.2f), .radius = 0.4f, .height = 1.8f});
        prisoner.AddComponent<NavWanderer>(WanderDef{.areaMin = {-8.5f, -6.5f}, .areaMax = {8.5f, 3.5f}});
    }
}

} // namespace

void BuildShowcaseScene(engine::Engine& engine, engine::Scene& scene) {
    // The rig first: its brain places the camera before the interface anchors read it.
    AddCameraRig(scene);
    AddFloor(scene, kYardHalf * 2.0f + glm::vec2(2.0f)).AddComponent<engine::BoxCollider>();
    YardBuilder yard(scene);
    // Only the 20 x 16 m inside the walls is offered as walkable, while the drawn floor reaches 1
    // m further on each side to pass under them.
    yard.geometry().AddQuad({-kYardHalf.x, 0, -kYardHalf.y}, {-kYardHalf.x, 0, kYardHalf.y},
                            {kYardHalf.x, 0, kYardHalf.y}, {kYardHalf.x, 0, -kYardHalf.y});
    AddWallsAndCells(yard);

    // The cash pile: stacked notes with sparkles over them.
    const glm::vec3 cashAt(-6.5f, 0.0f, -5.0f);
    // Each layer is 0.3 m thick and sits 0.3 m above the last, so the four stack without gaps from
    // y 0.05 to 1.25, every other one shifted 0.35 m sideways.
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 offset(0.35f * static_cast<float>(i % 2), 0.2f + 0.3f * static_cast<float>(i), 0.0f);
        yard.Solid("Cash", cashAt + offset - glm::vec3(0.5f, 0.15f, 0.3f),
                   cashAt + offset + glm::vec3(0.5f, 0.15f, 0.3f), palette::kCash);
    }
    engine::GameObject& sparkle = scene.CreateObject("Cash Sparkle");
    sparkle.transform().SetPosition(cashAt + glm::vec3(0.2f, 1.4f, 0));
    sparkle.AddComponent<engine::ParticleSystem>(
        engine::ParticleEmitterDef{.ratePerSecond = 14.0f,
                                   .lifetimeSeconds = {0.6f, 1.1f},
                                   .startSpeed = {0.8f, 1.6f},
                                   .startSize = 0.14f,
                                   .sizeOverLifeEnd = 0.0f,
                                   .colourStart = palette::kGold,
                                   .colourEnd = glm::vec4(1.0f, 1.0f, 0.8f, 0.0f),
                                   .gravity = {0, -1.0f, 0},
                                   .shape = engine::ParticleShape::Sphere,
                                   .shapeRadius = 0.5f,
                                   .maxParticles = 200});

    // Must come after the last Solid call and before the prisoners, whose agents need a mesh to
    // stand on.
    engine.System<engine::NavigationSystem>().BuildNavMesh(yard.geometry());

    // The interface: the cash on top, the joystick over the lower part of the screen.
    engine::Canvas& canvas = engine::CreateCanvas(scene, "HUD");
    engine::GameObject& hud = canvas.gameObject();
    engine::Image& cashPanel = AddImage(
        hud, "Cash Panel", {.anchor = {0.5f, 1}, .position = {0, -60}, .size = {360, 110}}, palette::kPanel);
    RoundShape(cashPanel, 40.0f);
    engine::Text& cashLabel = AddLabel(cashPanel.gameObject(), "Cash", "$0", 64.0f);
    cashLabel.material().SetFloat(engine::ui_shape::kBold, 1.0f);
    engine::Joystick& stick = AddJoystick(hud, {.anchor = {0.5f, 0}, .size = {1080, 700}});

    engine::GameObject& guard = AddGuard(scene, stick);
    engine::VirtualCamera& follow = AddFixedView(scene, "Follow Camera", {0, 11, -12}, {0, 0, -3}, 10, 50.0f);
    // The starting view at (0, 11, -12) is the guard's start (0, 0, -3) plus the follow offset (0,
    // 11, -9), so the damping has no distance to catch up at the start. Change the three together.
    follow.SetFollow(&guard);
    follow.SetLookAt(&guard);
    follow.followOffset() = {.offset = {0.0f, 11.0f, -9.0f}, .dampingSeconds = glm::vec3(0.35f)};

    // The work zone: a marking on the floor and a ring over it that fills while the guard stands in.
    engine::GameObject& zone = scene.CreateObject("Work Zone");
    zone.transform().SetPosition({6.0f, 0.0f, -4.5f});
    auto zoneMarking = ColourMaterial(engine, "showcase-zone", palette::WithAlpha(palette::kSky, 0.55f));
    // The colour's 0.55 alpha needs blending. The material is shared by name, so this affects
    // every user of "showcase-zone".
    zoneMarking->SetTransparent(true);
    zone.AddComponent<engine::DecalProjector>(glm::vec3(3.0f, 0.5f, 3.0f), zoneMarking);
    engine::Image& ring =
        AddProgressRing(hud, "Zone Ring", {.anchor = {0, 0}, .size = {150, 150}}, palette::kCash);
    // The returned image is only the filled part; moving its parent carries the whole ring. The
    // pivot starts at the anchor, the lower left corner, and is centred here so that the ring sits
    // centred on the point it tracks.
    engine::GameObject& ringHolder = *ring.gameObject().parent();
    ringHolder.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    ringHolder.AddComponent<ScreenAnchor>(zone, glm::vec3(0, 2.2f, 0));
    // The 1.5 m radius is half the 3 m marking, so the area that counts matches the one drawn;
    // resize both together.
    auto& progress = zone.AddComponent<ZoneProgress>(guard, ring, ZoneProgressDef{.radius = 1.5f});
    zone.AddComponent<CashCounter>(progress, cashLabel, 50, &sparkle);

    AddPrisoners(scene, engine.random());
}

} // namespace sandbox
