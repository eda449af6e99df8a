/*
 * Emits, moves and retires the particles of one emitter and turns them into sprites. Settings pass
 * through Corrected on their way into _def, and the later arithmetic relies on the ranges it
 * enforces. Play and Stop only set state; Simulate first ages and moves the live particles, then
 * runs the emission cycle, which creates new ones through Spawn. New particles are appended and
 * dead ones removed without reordering, so _particles stays oldest first. GetSprites then converts
 * the result to world space if needed.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Each cycle uses up at least about this much time, which lets the loop in Simulate finish when
// one step spans several cycles.
constexpr float kMinDuration = 0.01f;
// Keeps lifetimes above zero, because GetSprites divides by them.
constexpr float kMinLifetime = 0.001f;

void Warn(const std::string& what) {
    Log::Warning(LogTag::Render, "particle emitter: " + what);
}

float NonNegative(const char* field, float value, float fallback) {
    if (std::isfinite(value) && value >= 0.0f) {
        return value;
    }
    Warn(std::string(field) + " " + std::to_string(value) + " is not a non-negative number; using " +
         std::to_string(fallback));
    return fallback;
}

// Swapping comes before raising, so the minimum is applied to the true lower end: 5..-2 with
// minimum 0 becomes -2..5, then 0..5. For -3..-1 the upper end is raised too, giving 0..0, so min
// never exceeds max.
FloatRange OrderedRange(const char* field, FloatRange range, float minimum) {
    if (!std::isfinite(range.min) || !std::isfinite(range.max)) {
        Warn(std::string(field) + " is not finite; using 1..1");
        return FloatRange{1.0f, 1.0f};
    }
    if (range.min > range.max) {
        Warn(std::string(field) + " has min " + std::to_string(range.min) + " above max " +
             std::to_string(range.max) + "; swapped");
        std::swap(range.min, range.max);
    }
    if (range.min < minimum) {
        Warn(std::string(field) + " min " + std::to_string(range.min) + " is below " +
             std::to_string(minimum) + "; raised");
        range.min = minimum;
        range.max = std::max(range.max, minimum);
    }
    return range;
}

ParticleEmitterDef Corrected(ParticleEmitterDef d) {
    d.ratePerSecond = NonNegative("ratePerSecond", d.ratePerSecond, 0.0f);
    if (d.burstCount < 0) {
        Warn("burstCount " + std::to_string(d.burstCount) + " is negative; using 0");
        d.burstCount = 0;
    }
    if (d.maxParticles < 0) {
        Warn("maxParticles " + std::to_string(d.maxParticles) + " is negative; using 0");
        d.maxParticles = 0;
    }
    d.lifetimeSeconds = OrderedRange("lifetimeSeconds", d.lifetimeSeconds, kMinLifetime);
    d.startSpeed = OrderedRange("startSpeed", d.startSpeed, 0.0f);
    d.startSize = NonNegative("startSize", d.startSize, 0.1f);
    d.sizeOverLifeStart = NonNegative("sizeOverLifeStart", d.sizeOverLifeStart, 1.0f);
    d.sizeOverLifeEnd = NonNegative("sizeOverLifeEnd", d.sizeOverLifeEnd, 1.0f);
    d.shapeRadius = NonNegative("shapeRadius", d.shapeRadius, 0.0f);
    if (!std::isfinite(d.shapeAngleDegrees) || d.shapeAngleDegrees < 0.0f || d.shapeAngleDegrees > 180.0f) {
        // Finite angles go to the nearest limit, so -10 becomes 0 and 200 becomes 180. NaN and
        // infinity have no sensible nearest limit and become 25.
        const float fixed =
            std::isfinite(d.shapeAngleDegrees) ? std::clamp(d.shapeAngleDegrees, 0.0f, 180.0f) : 25.0f;
        Warn("shapeAngleDegrees " + std::to_string(d.shapeAngleDegrees) + " is outside 0..180; using " +
             std::to_string(fixed));
        d.shapeAngleDegrees = fixed;
    }
    if (!std::isfinite(d.durationSeconds) || d.durationSeconds < kMinDuration) {
        Warn("durationSeconds " + std::to_string(d.durationSeconds) + " is below " +
             std::to_string(kMinDuration) + "; using " + std::to_string(kMinDuration));
        d.durationSeconds = kMinDuration;
    }
    if (!std::isfinite(d.gravity.x) || !std::isfinite(d.gravity.y) || !std::isfinite(d.gravity.z)) {
        Warn("gravity is not finite; using none");
        d.gravity = glm::vec3(0.0f);
    }
    return d;
}

} // namespace

// Only a nonzero seed is applied here. A seed of 0 needs the engine's random source and waits for
// EnsureSeeded.
ParticleSystem::ParticleSystem(const ParticleEmitterDef& def) : _def(Corrected(def)) {
    if (_def.seed != 0) {
        _random.Seed(_def.seed);
        _seeded = true;
    }
}

void ParticleSystem::SetDef(const ParticleEmitterDef& def) {
    const std::uint64_t oldSeed = _def.seed;
    _def = Corrected(def);
    // Reseeds only for a new nonzero seed, so changing other settings does not restart the random
    // sequence.
    if (_def.seed != 0 && _def.seed != oldSeed) {
        _random.Seed(_def.seed);
        _seeded = true;
    }
    const auto cap = static_cast<std::size_t>(_def.maxParticles);
    if (_particles.size() > cap) {
        // The oldest particles are at the front: with 10 alive and a cap of 4, the first 6 go.
        _particles.erase(_particles.begin(), _particles.end() - static_cast<std::ptrdiff_t>(cap));
    }
}

void ParticleSystem::OnCreate() {
    // Taking the seed now ties the engine's random draws to the order of creation, not to when
    // each emitter first spawns.
    EnsureSeeded();
    if (_def.playOnCreate) {
        Play();
    }
}

void ParticleSystem::OnEnabled() {
    engine().System<RenderWorld>().Add(*this);
}

void ParticleSystem::OnDisabled() {
    if (auto* world = engine().FindSystem<RenderWorld>()) {
        world->Remove(*this);
    }
}

// Also called by Spawn, which covers an Emit before OnCreate. The flag limits each emitter to one
// draw from the engine's source.
void ParticleSystem::EnsureSeeded() {
    if (!_seeded) {
        _random.Seed(engine().random().NextBits());
        _seeded = true;
    }
}

void ParticleSystem::Play() {
    if (_playing) {
        return;
    }
    _playing = true;
    // The burst is only noted here; Simulate spawns it, even if that step is too short for the
    // rate to yield a particle.
    _burstPending = true;
    _cycleTime = 0.0f;
    _emitDebt = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _burstPending = false;
    _emitDebt = 0.0f;
    if (clear) {
        _particles.clear();
    }
}

void ParticleSystem::Emit(int count) {
    if (count > 0) {
        Spawn(count);
    }
}

void ParticleSystem::Spawn(int count) {
    const auto cap = static_cast<std::size_t>(_def.maxParticles);
    if (count <= 0 || _particles.size() >= cap) {
        return;
    }
    EnsureSeeded();
    // The early return above keeps this subtraction from wrapping. Particles over the cap are
    // dropped, not postponed: with a cap of 1000 and 990 alive, a count of 25 adds 10.
    const std::size_t n = std::min(cap - _particles.size(), static_cast<std::size_t>(count));
    const bool world = _def.simulationSpace == CoordinateSpace::World;
    const Transform& t = transform();
    // Local particles keep unrotated directions, since GetSprites applies the object's transform
    // to them later.
    const glm::quat rotation = world ? t.rotation() : glm::quat(1, 0, 0, 0);
    // Directions draw their cosine evenly between this value and 1. A 60 degree half-angle gives
    // 0.5..1, 0 gives straight up, and 180 gives -1..1, the whole sphere.
    const float cosAngle = std::cos(_def.shapeAngleDegrees * kPi / 180.0f);
    // The order of the random draws in this loop is part of a seeded effect; reordering them
    // changes how it looks.
    for (std::size_t i = 0; i < n; ++i) {
        glm::vec3 local(0.0f);
        glm::vec3 direction(0, 1, 0);
        if (_def.shape == ParticleShape::Cone) {
            const glm::vec2 disc = _random.InsideUnitCircle() * _def.shapeRadius;
            local = glm::vec3(disc.x, 0.0f, disc.y);
            // Even over the spherical cap around +Y.
            const float cosTheta = 1.0f - _random.Value() * (1.0f - cosAngle);
            // The max guards against rounding that makes the difference slightly negative, where
            // sqrt would return NaN.
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            const float phi = _random.Range(0.0f, 2.0f * kPi);
            direction = glm::vec3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        } else {
            local = _random.InsideUnitSphere() * _def.shapeRadius;
            direction = _random.OnUnitSphere();
        }
        Particle p;
        p.lifetimeSeconds = _random.Range(_def.lifetimeSeconds.min, _def.lifetimeSeconds.max);
        const float speed = _random.Range(_def.startSpeed.min, _def.startSpeed.max);
        p.position = world ? t.TransformPoint(local) : local;
        p.velocity = rotation * direction * speed;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaSeconds) {
    // Written as a negation so that NaN is rejected as well. On a zero step a pending burst stays
    // pending.
    if (!(deltaSeconds > 0.0f)) {
        return;
    }
    // Gravity is a world acceleration; local particles feel it turned into the object's frame.
    const glm::vec3 gravity = _def.simulationSpace == CoordinateSpace::World
                                  ? _def.gravity
                                  : glm::inverse(transform().rotation()) * _def.gravity;
    // Survivors are compacted in place. kept never runs ahead of the particle being read, so
    // nothing unread is overwritten and the order is preserved.
    std::size_t kept = 0;
    for (Particle& p : _particles) {
        p.ageSeconds += deltaSeconds;
        if (p.ageSeconds >= p.lifetimeSeconds) {
            continue;
        }
        p.velocity += gravity * deltaSeconds;
        p.position += p.velocity * deltaSeconds;
        _particles[kept++] = p;
    }
    _particles.resize(kept);

    // The step is split at cycle ends. With a duration of 1, a cycle time of 0.9 and a delta of
    // 0.3, a looping emitter uses 0.1 to finish, fires its burst and spends 0.2 in the next cycle.
    float remaining = deltaSeconds;
    while (_playing) {
        if (_burstPending) {
            _burstPending = false;
            Spawn(_def.burstCount);
        }
        // Tested after the burst, so a cycle ending exactly with the step still launches the next
        // burst now. It also guarantees a positive upper limit for the clamp below.
        if (remaining <= 0.0f) {
            break;
        }
        // A duration shortened under a running cycle ends that cycle now.
        const float step = std::clamp(_def.durationSeconds - _cycleTime, 0.0f, remaining);
        // The fraction is carried over, even into the next cycle: at 10 per second, a step of 0.25
        // owes 2.5 and spawns 2, and the next one owes 3 and spawns 3.
        _emitDebt += _def.ratePerSecond * step;
        const float whole = std::floor(_emitDebt);
        _emitDebt -= whole;
        Spawn(static_cast<int>(whole));
        _cycleTime += step;
        remaining -= step;
        // The tolerance ends a cycle whose summed float steps land just short of the duration.
        if (_cycleTime >= _def.durationSeconds - 1e-6f) {
            if (_def.looping) {
                _cycleTime = 0.0f;
                _burstPending = true;
            } else {
                _playing = false;
            }
        }
    }
}

float ParticleSystem::SizeAt(float lifeFraction) const {
    const float t = std::clamp(lifeFraction, 0.0f, 1.0f);
    // With startSize 0.1 and factors 1 to 0, a particle halfway through its life measures 0.05.
    return _def.startSize * (_def.sizeOverLifeStart + (_def.sizeOverLifeEnd - _def.sizeOverLifeStart) * t);
}

glm::vec4 ParticleSystem::ColourAt(float lifeFraction) const {
    return glm::mix(_def.colourStart, _def.colourEnd, std::clamp(lifeFraction, 0.0f, 1.0f));
}

void ParticleSystem::GetSprites(std::vector<ParticleSprite>& out) const {
    out.clear();
    out.reserve(_particles.size());
    const bool world = _def.simulationSpace == CoordinateSpace::World;
    const glm::mat4 toWorld = world ? glm::mat4(1.0f) : transform().localToWorldMatrix();
    for (const Particle& p : _particles) {
        // Stays below 1, because Simulate removes particles that reach their lifetime.
        const float life = p.ageSeconds / p.lifetimeSeconds;
        const glm::vec3 position = world ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        out.push_back(ParticleSprite{position, SizeAt(life), ColourAt(life)});
    }
}

} // namespace engine
