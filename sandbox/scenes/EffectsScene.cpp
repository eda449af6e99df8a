/*
 * Shows particles, decals and a line renderer side by side on one floor. Each helper takes the
 * scene, and where it builds upwards from a spot it also takes a floor point and offsets its parts
 * from that. The fountain emits continuously, the fireworks emit only when a timer component asks,
 * the decals stay still, and the chain follows two orbiting weights. The helpers share no objects,
 * so one can be moved or dropped without touching the others.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "sandbox/components/BurstTimer.h"
#include "sandbox/components/ChainLink.h"
#include "sandbox/components/Orbiter.h"
#include "sandbox/kit/SceneKit.h"
#include "sandbox/scenes/SandboxScenes.h"

namespace sandbox {
namespace {

// The parts stack upwards from the floor point: the basin fills heights 0 to 0.4, the spout 0.2 to
// 1.0, and the emitter sits exactly at the spout's top. Changing the spout's height means moving
// the nozzle with it.
void AddFountain(engine::Scene& scene, const glm::vec3& at) {
    AddProp(scene, "Basin",
            {.shape = Shape::Cylinder,
             .position = at + glm::vec3(0, 0.2f, 0),
             .size = {2.4f, 0.4f, 2.4f},
             .colour = palette::kWall});
    AddProp(scene, "Spout",
            {.shape = Shape::Cylinder,
             .position = at + glm::vec3(0, 0.6f, 0),
             .size = {0.35f, 0.8f, 0.35f},
             .colour = palette::kWallTrim});
    engine::GameObject& nozzle = scene.CreateObject("Fountain");
    nozzle.transform().SetPosition(at + glm::vec3(0, 1.0f, 0));
    // A drop shot straight up at 6.2 climbs about 2 metres (6.2 squared over twice 9.81) and is
    // back at nozzle height after about 1.26 seconds. The shortest life is 1.3 seconds, so drops
    // are already falling past the nozzle when they fade out. At 90 a second and at most 1.7
    // seconds each, about 153 are alive at once, well under the cap of 600.
    auto& water = nozzle.AddComponent<engine::ParticleSystem>(
        engine::ParticleEmitterDef{.ratePerSecond = 90.0f,
                                   .lifetimeSeconds = {1.3f, 1.7f},
                                   .startSpeed = {5.0f, 6.2f},
                                   .startSize = 0.16f,
                                   .sizeOverLifeStart = 1.0f,
                                   .sizeOverLifeEnd = 0.4f,
                                   .colourStart = palette::WithAlpha(palette::kSky, 0.95f),
                                   .colourEnd = palette::WithAlpha(palette::kWhite, 0.0f),
                                   .gravity = {0.0f, -9.81f, 0.0f},
                                   .shape = engine::ParticleShape::Cone,
                                   .shapeAngleDegrees = 12.0f,
                                   .shapeRadius = 0.1f,
                                   .maxParticles = 600});
    water.SetMaterial(ColourMaterial(scene.engine(), "effects-water", palette::kSky));
}

void AddFireworks(engine::Scene& scene, const glm::vec3& at) {
    AddProp(scene, "Launcher",
            {.shape = Shape::RoundedBox,
             .position = at + glm::vec3(0, 0.3f, 0),
             .size = {0.8f, 0.6f, 0.8f},
             .colour = palette::kCoral});
    engine::GameObject& shell = scene.CreateObject("Fireworks");
    shell.transform().SetPosition(at + glm::vec3(0, 2.6f, 0));
    // A zero rate together with playOnCreate off means this emitter produces nothing by itself;
    // the BurstTimer added below is what sets it off. The weak gravity of -3 lets the sparks hang
    // and droop instead of dropping like the fountain's water.
    shell.AddComponent<engine::ParticleSystem>(
        engine::ParticleEmitterDef{.ratePerSecond = 0.0f,
                                   .lifetimeSeconds = {0.9f, 1.4f},
                                   .startSpeed = {2.5f, 4.5f},
                                   .startSize = 0.2f,
                                   .sizeOverLifeStart = 1.0f,
                                   .sizeOverLifeEnd = 0.2f,
                                   .colourStart = palette::kGold,
                                   .colourEnd = palette::WithAlpha(palette::kCoral, 0.0f),
                                   .gravity = {0.0f, -3.0f, 0.0f},
                                   .shape = engine::ParticleShape::Sphere,
                                   .shapeRadius = 0.2f,
                                   .maxParticles = 400,
                                   .playOnCreate = false});
    // Sparks live up to 1.4 seconds and bursts come 1.2 seconds apart, so two bursts can overlap.
    // That is 2 x 70 = 140 particles against a cap of 400; a larger or faster burst needs that cap
    // checked again.
    shell.AddComponent<BurstTimer>(70, 1.2f, 0.4f);
}

// Zone markings on the floor, the way the game marks its work zones.
void AddDecals(engine::Scene& scene) {
    // The centre is a point on the floor, the size is the footprint along X and Z, and the turn is
    // about the vertical axis.
    struct Marking {
        const char* name;
        glm::vec3 centre;
        glm::vec2 size;
        float turnDegrees;
        glm::vec4 colour;
    };
    const Marking markings[] = {
        {"Zone Mint", {-4.5f, 0, -2.5f}, {3.0f, 3.0f}, 0.0f, palette::kMint},
        {"Zone Gold", {0.0f, 0, -3.5f}, {4.0f, 0.8f}, 0.0f, palette::kGold},
        {"Zone Lilac", {4.5f, 0, -2.5f}, {2.4f, 2.4f}, 45.0f, palette::kLilac},
    };
    for (const Marking& m : markings) {
        // Colour and transparency belong to the material and not to the projector, so each marking
        // asks for one under its own name. Reusing a name for two markings would tie their looks
        // together.
        auto material = ColourMaterial(scene.engine(), std::string("effects-") + m.name,
                                       palette::WithAlpha(m.colour, 0.85f));
        material->SetTransparent(true);
        engine::GameObject& decal = scene.CreateObject(m.name);
        // The projector's box is 0.5 tall, so it is raised by half of that above the marking's
        // floor point.
        decal.transform().SetPosition(m.centre + glm::vec3(0, 0.25f, 0));
        // Only the lilac zone is turned: at 45 degrees its 2.4 square becomes a diamond reaching
        // about 1.7 from its centre. Its outer corner lands at x = 4.5 + 1.7 = 6.2, the edge of
        // the framed width.
        decal.transform().SetEulerAngles({0, m.turnDegrees, 0});
        decal.AddComponent<engine::DecalProjector>(glm::vec3(m.size.x, 0.5f, m.size.y), material);
    }
}

// Two weights circling out of step, a chain slung between them.
void AddChain(engine::Scene& scene, const glm::vec3& at) {
    // Both weights are remembered here because the chain needs the pair, and it can be made only
    // once the loop has created them.
    engine::GameObject* ends[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& end = AddProp(scene, i == 0 ? "Chain Start" : "Chain End",
                                          {.shape = Shape::Sphere,
                                           .size = glm::vec3(0.4f),
                                           .colour = i == 0 ? palette::kGuard : palette::kPrisoner});
        // The orbit centres are 3.2 apart and each radius is 1.1, so seen from above the weights
        // come as near as 1.0 and as far apart as 5.4. The periods differ in length and sign,
        // which sends the weights round in opposite directions and keeps the chain's span
        // changing.
        end.AddComponent<Orbiter>(OrbitDef{.centre = at + glm::vec3(i == 0 ? -1.6f : 1.6f, 2.0f, 0),
                                           .radius = 1.1f,
                                           .periodSeconds = i == 0 ? 2.6f : -3.4f,
                                           .bobHeight = 0.5f});
        ends[i] = &end;
    }
    engine::GameObject& chain = scene.CreateObject("Chain");
    auto& line = chain.AddComponent<engine::LineRenderer>();
    line.SetWidth(0.09f, 0.09f);
    line.SetColours(palette::kGold, palette::kCoral);
    // ChainLink is given the two weights but not the line, so the LineRenderer is put on the same
    // object first.
    chain.AddComponent<ChainLink>(*ends[0], *ends[1], 14, 0.9f);
}

} // namespace

void BuildEffectsScene(engine::Engine&, engine::Scene& scene) {
    AddCameraFraming(scene, {0.0f, 7.5f, -11.0f},
                     {.centre = {0, 1.8f, 0.2f}, .halfExtents = {6.2f, 2.0f, 3.8f}});
    AddFloor(scene, {18.0f, 12.0f});
    AddFountain(scene, {-4.0f, 0.0f, 2.0f});
    AddFireworks(scene, {4.5f, 0.0f, 2.5f});
    AddDecals(scene);
    AddChain(scene, {0.0f, 0.0f, 1.5f});
}

} // namespace sandbox
