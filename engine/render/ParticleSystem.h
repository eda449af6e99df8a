#pragma once

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/CoordinateSpace.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

// A value drawn evenly from [min, max] for each particle.
struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
};

enum class ParticleShape {
    Cone,   // from a disc of shapeRadius in the local XZ plane, within shapeAngleDegrees of local +Y
    Sphere, // from inside a ball of shapeRadius, in every direction
};

// Settings of an emitter. Values out of range are logged and corrected when applied.
struct ParticleEmitterDef {
    // Particles per second while playing (0: bursts only).
    float ratePerSecond = 10.0f;
    // Particles emitted at once at the start of each cycle.
    int burstCount = 0;
    FloatRange lifetimeSeconds{1.0f, 1.0f};
    // Metres per second along the emission direction.
    FloatRange startSpeed{1.0f, 1.0f};
    // Metres; multiplied over each particle's life from sizeOverLifeStart to sizeOverLifeEnd.
    float startSize = 0.1f;
    float sizeOverLifeStart = 1.0f;
    float sizeOverLifeEnd = 1.0f;
    // Linear RGBA at birth and at death, blended over the life.
    glm::vec4 colourStart{1.0f};
    glm::vec4 colourEnd{1.0f};
    // Acceleration in world space, metres per second squared (e.g. {0, -9.81, 0}).
    glm::vec3 gravity{0.0f};
    ParticleShape shape = ParticleShape::Cone;
    // Half-angle of the cone, 0..180 degrees.
    float shapeAngleDegrees = 25.0f;
    float shapeRadius = 0.0f;
    // Particles beyond this many are not emitted.
    int maxParticles = 1000;
    // A cycle lasts durationSeconds; a looping emitter starts the next one (with its burst).
    bool looping = true;
    float durationSeconds = 5.0f;
    // Play as soon as the component is created.
    bool playOnCreate = true;
    // World: particles stay where they were emitted when the object moves. Local: they move with it.
    CoordinateSpace simulationSpace = CoordinateSpace::World;
    // Seed of the emitter's own random source; 0 takes one from the engine's random source at
    // creation, so a seeded engine gives the same effects run after run.
    std::uint64_t seed = 0;
};

// A live particle, in the emitter's simulation space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float ageSeconds = 0.0f;
    float lifetimeSeconds = 1.0f;
};

// What a renderer needs to draw one particle: a camera-facing quad.
struct ParticleSprite {
    glm::vec3 worldPosition{0.0f};
    float size = 0.0f;
    glm::vec4 colour{1.0f};
};

// A particle effect. The RenderWorld simulates it each frame with scaled time while it is
// live; switched off or on an inactive object it neither moves nor shows, and resumes when
// switched back on. Pass the settings to the constructor for playOnCreate to see them.
class ParticleSystem : public Component {
public:
    explicit ParticleSystem(const ParticleEmitterDef& def = {});

    const ParticleEmitterDef& def() const { return _def; }
    // Takes effect at once; particles beyond a lowered maxParticles are removed, oldest first.
    void SetDef(const ParticleEmitterDef& def);

    // Starts a cycle: its burst leaves on the next simulation step, then the rate applies.
    // No effect while already playing.
    void Play();
    // Stops emitting; with `clear` the live particles go too, else they live out their lives.
    void Stop(bool clear = false);
    // Emits `count` particles now (still capped by maxParticles), playing or not.
    void Emit(int count);
    // Removes every live particle.
    void Clear() { _particles.clear(); }

    // Emitting: from Play until Stop, or until a non-looping cycle ends.
    bool isPlaying() const { return _playing; }
    // Playing or with particles still alive.
    bool isAlive() const { return _playing || !_particles.empty(); }
    std::size_t particleCount() const { return _particles.size(); }
    // Oldest first, in simulation space.
    const std::vector<Particle>& particles() const { return _particles; }
    // Seconds into the current cycle.
    float cycleTimeSeconds() const { return _cycleTime; }

    // Fills `out` with one sprite per live particle, in world space, oldest first.
    void GetSprites(std::vector<ParticleSprite>& out) const;
    // Size and colour of a particle at a fraction 0..1 of its life.
    float SizeAt(float lifeFraction) const;
    glm::vec4 ColourAt(float lifeFraction) const;

    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // Advances particles and emission by `deltaSeconds`. The RenderWorld calls it each frame.
    void Simulate(float deltaSeconds);

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderWorld;
    void EnsureSeeded();
    void Spawn(int count);

    ParticleEmitterDef _def;
    std::vector<Particle> _particles;
    std::shared_ptr<Material> _material;
    Random _random;
    bool _seeded = false;
    bool _playing = false;
    bool _burstPending = false;
    float _cycleTime = 0.0f;
    float _emitDebt = 0.0f; // fraction of a particle owed by the rate
    int _renderSlot = -1;
};

} // namespace engine
