/*
 * Drives particle emitters through an engine with a fixed seed and checks how many particles
 * exist, where they are and how they look. A test fills in an emitter definition, Make attaches it
 * to a new object, and stepping the engine emits, ages and moves the particles. The first step
 * emits a burst at age 0, so tests that measure time take that step on its own and count from
 * there. Most counts follow from rate times scaled seconds, limited by the cap. The last test
 * needs no engine, because settings are corrected on construction.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::ParticleEmitterDef;
using engine::ParticleSystem;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kPi = 3.14159265358979f;

// Long-lived particles, nothing emitted unless a test asks.
ParticleEmitterDef Quiet() {
    // The longest run here is 4 seconds, so a life of 100 means counts change only through
    // emission, stopping or the cap. Zero speed keeps particles where they start unless gravity
    // pulls them.
    return ParticleEmitterDef{.ratePerSecond = 0, .lifetimeSeconds = {100, 100}, .startSpeed = {0, 0}};
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // A fixed seed makes the random lifetimes and directions repeat from run to run.
    engine::Engine engine{engine::EngineDef{.seed = 42}};

    ParticleSystem& Make(const ParticleEmitterDef& def, const glm::vec3& position = glm::vec3(0)) {
        engine::GameObject& o = engine.activeScene().CreateObject("effect");
        o.transform().SetPosition(position);
        return o.AddComponent<ParticleSystem>(def);
    }
};

TEST_F(ParticleSystemTest, BurstEmitsItsExactCountUpToTheCap) {
    struct Case {
        int burst;
        int maxParticles;
        std::size_t expected;
    };
    for (const Case& c : {Case{25, 1000, 25}, Case{25, 10, 10}, Case{0, 1000, 0}, Case{1, 1, 1}}) {
        SCOPED_TRACE("burst " + std::to_string(c.burst) + " max " + std::to_string(c.maxParticles));
        ParticleEmitterDef def = Quiet();
        def.burstCount = c.burst;
        def.maxParticles = c.maxParticles;
        ParticleSystem& p = Make(def);
        // The emitter plays as soon as it is added, but its burst comes with the first step.
        EXPECT_TRUE(p.isPlaying());
        engine.Step(kDt);
        EXPECT_EQ(p.particleCount(), c.expected);
        // Half a second more, in which no second burst may appear.
        engine.StepFrames(30, kDt);
        EXPECT_EQ(p.particleCount(), c.expected) << "one burst per cycle";
        // Removed before the next case, so that earlier emitters do not go on simulating beside
        // it.
        engine.DestroyImmediate(p.gameObject());
    }
}

TEST_F(ParticleSystemTest, RateOverTimeGivesRateTimesSeconds) {
    struct Case {
        float rate;
        double seconds;
        float dt;
    };
    for (const Case& c :
         {Case{10, 2.0, 1.0f / 60}, Case{50, 1.0, 1.0f / 30}, Case{3, 4.0, 0.1f}, Case{7, 3.0, 0.25f}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " dt " + std::to_string(c.dt));
        ParticleEmitterDef def = Quiet();
        def.ratePerSecond = c.rate;
        ParticleSystem& p = Make(def);
        engine.StepSeconds(c.seconds, c.dt);
        // Expects 20, 50, 12 and 21 particles. The fraction left after each frame has to carry
        // over: 7 per second at 0.25 s is 1.75 a frame, and dropping the 0.75 would give 12 over
        // twelve frames, not 21. The tolerance of one allows for a particle that falls on the last
        // frame's edge.
        EXPECT_NEAR(static_cast<double>(p.particleCount()), c.rate * c.seconds, 1.0);
        engine.DestroyImmediate(p.gameObject());
    }
}

TEST_F(ParticleSystemTest, EmissionFollowsScaledTime) {
    ParticleEmitterDef def = Quiet();
    def.ratePerSecond = 10;
    ParticleSystem& p = Make(def);
    engine.time().timeScale = 0.5f;
    // Two seconds at half speed are one scaled second, hence 10 particles at 10 per second.
    engine.StepSeconds(2.0, kDt);
    EXPECT_NEAR(static_cast<double>(p.particleCount()), 10.0, 1.0);

    engine.time().timeScale = 0.0f;
    const std::size_t frozen = p.particleCount();
    // At scale zero the frames still run, but no emitter time passes.
    engine.StepSeconds(1.0, kDt);
    EXPECT_EQ(p.particleCount(), frozen);
}

TEST_F(ParticleSystemTest, ParticlesExpireAtTheEndOfTheirLifetime) {
    ParticleEmitterDef def = Quiet();
    def.burstCount = 40;
    def.lifetimeSeconds = {0.2f, 0.8f};
    ParticleSystem& p = Make(def);
    engine.Step(kDt);
    for (const engine::Particle& particle : p.particles()) {
        EXPECT_GE(particle.lifetimeSeconds, 0.2f);
        EXPECT_LE(particle.lifetimeSeconds, 0.8f);
    }
    // The ages reached are about 0.15, 0.65 and 0.85 s, set against lifetimes from 0.2 to 0.8:
    // before the earliest end, between the two, and past the latest.
    engine.StepSeconds(0.15, kDt);
    EXPECT_EQ(p.particleCount(), 40u) << "none is due yet";
    engine.StepSeconds(0.5, kDt);
    EXPECT_GT(p.particleCount(), 0u);
    EXPECT_LT(p.particleCount(), 40u);
    engine.StepSeconds(0.2, kDt);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_TRUE(p.isPlaying()) << "a looping emitter keeps playing with no particles";
}

TEST_F(ParticleSystemTest, StopWithClearRemovesParticlesAndWithoutLetsThemLiveOut) {
    ParticleEmitterDef def = Quiet();
    def.ratePerSecond = 100;
    def.lifetimeSeconds = {0.5f, 0.5f};

    // Two equal emitters, so that only the argument to Stop makes the difference.
    ParticleSystem& cleared = Make(def);
    ParticleSystem& fading = Make(def);
    engine.StepSeconds(0.3, kDt);
    // About 30 particles are expected after 0.3 s at 100 per second; the check makes sure there is
    // something to clear.
    ASSERT_GT(cleared.particleCount(), 20u);
    const std::size_t before = fading.particleCount();

    cleared.Stop(true);
    fading.Stop(false);
    EXPECT_EQ(cleared.particleCount(), 0u);
    EXPECT_FALSE(cleared.isPlaying());
    EXPECT_FALSE(cleared.isAlive());
    EXPECT_EQ(fading.particleCount(), before);
    EXPECT_FALSE(fading.isPlaying());
    EXPECT_TRUE(fading.isAlive());

    engine.StepSeconds(0.1, kDt);
    EXPECT_EQ(cleared.particleCount(), 0u);
    EXPECT_LE(fading.particleCount(), before) << "no new particles after Stop";
    // Now 0.6 s after Stop, longer than the 0.5 s lifetime, so the last particle has run out and
    // the system is no longer alive.
    engine.StepSeconds(0.5, kDt);
    EXPECT_FALSE(fading.isAlive());

    fading.Play();
    engine.StepSeconds(0.2, kDt);
    // Play after Stop starts emission afresh: 0.2 s at 100 per second gives 20, with nothing made
    // up for the time it stood still.
    EXPECT_NEAR(static_cast<double>(fading.particleCount()), 20.0, 1.0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleEmitterDef def = Quiet();
    def.ratePerSecond = 1000;
    def.maxParticles = 50;
    ParticleSystem& p = Make(def);
    engine.StepSeconds(1.0, kDt);
    EXPECT_EQ(p.particleCount(), 50u);
    // Emit by hand obeys the same cap as the rate.
    p.Emit(10);
    EXPECT_EQ(p.particleCount(), 50u);

    def.maxParticles = 20;
    // Editing the local def has no effect until it is passed in here. The lower cap then trims the
    // existing particles at once, without a step.
    p.SetDef(def);
    EXPECT_EQ(p.particleCount(), 20u);
}

TEST_F(ParticleSystemTest, CyclesEndOrLoopWithTheirBurst) {
    ParticleEmitterDef once = Quiet();
    once.ratePerSecond = 10;
    once.durationSeconds = 1.0f;
    once.looping = false;
    ParticleSystem& single = Make(once);

    ParticleEmitterDef loop = Quiet();
    loop.burstCount = 5;
    loop.durationSeconds = 1.0f;
    ParticleSystem& looping = Make(loop);

    engine.StepSeconds(2.5, kDt);
    // Emission ends with the one-second cycle, so 10 per second gives 10. They outlive it by far,
    // which is why the system is alive but not playing.
    EXPECT_NEAR(static_cast<double>(single.particleCount()), 10.0, 1.0);
    EXPECT_FALSE(single.isPlaying());
    EXPECT_TRUE(single.isAlive());
    EXPECT_EQ(looping.particleCount(), 15u) << "bursts at 0, 1 and 2 seconds";
}

TEST_F(ParticleSystemTest, PlayOnCreateOffWaitsForPlay) {
    ParticleEmitterDef def = Quiet();
    def.burstCount = 3;
    def.playOnCreate = false;
    ParticleSystem& p = Make(def);
    engine.StepFrames(5, kDt);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 0u);
    p.Play();
    engine.Step(kDt);
    EXPECT_EQ(p.particleCount(), 3u);
}

TEST_F(ParticleSystemTest, SwitchedOffSystemsNeitherSimulateNorShow) {
    ParticleEmitterDef def = Quiet();
    def.burstCount = 4;
    // Needs some speed, or a frozen particle could not be told from a resting one.
    def.startSpeed = {1, 1};
    ParticleSystem& p = Make(def);
    engine.Step(kDt);
    const glm::vec3 before = p.particles()[0].position;

    p.SetEnabled(false);
    engine.StepFrames(10, kDt);
    EXPECT_EQ(p.particles()[0].position, before);
    // The particle still exists, but the system has left the render list, so it is not shown.
    EXPECT_TRUE(engine.System<engine::RenderWorld>().particleSystems().empty());

    p.SetEnabled(true);
    engine.Step(kDt);
    // Moving again from the kept state: being switched off pauses the particles and does not clear
    // them.
    EXPECT_NE(p.particles()[0].position, before);
    EXPECT_EQ(engine.System<engine::RenderWorld>().particleSystems().size(), 1u);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    // Each call builds its own engine, so nothing carries over between runs. The result holds four
    // floats per living particle, position and lifetime, in emission storage order; the
    // comparisons are exact, so the same seed has to give identical floats.
    auto run = [](std::uint64_t engineSeed, std::uint64_t emitterSeed) {
        engine::Engine e(engine::EngineDef{.seed = engineSeed});
        ParticleEmitterDef def{.ratePerSecond = 30,
                               .lifetimeSeconds = {0.5f, 2.0f},
                               .startSpeed = {1.0f, 3.0f},
                               .gravity = {0, -9.81f, 0},
                               .shapeRadius = 0.5f,
                               .seed = emitterSeed};
        auto& p = e.activeScene().CreateObject("effect").AddComponent<ParticleSystem>(def);
        e.StepSeconds(1.5, kDt);
        std::vector<float> state;
        for (const engine::Particle& particle : p.particles()) {
            state.insert(state.end(), {particle.position.x, particle.position.y, particle.position.z,
                                       particle.lifetimeSeconds});
        }
        return state;
    };
    const auto first = run(7, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run(7, 0)) << "engine seed";
    // With emitter seed 0 the engine's seed decides, so 7 and 8 differ. With 99 the emitter's own
    // seed takes over and the engine's no longer matters.
    EXPECT_NE(first, run(8, 0));
    EXPECT_EQ(run(7, 99), run(8, 99)) << "an emitter seed does not depend on the engine's";
    EXPECT_NE(run(7, 99), run(7, 100));
}

TEST_F(ParticleSystemTest, ConeEmitsWithinItsAngleAroundTheObjectsUp) {
    ParticleEmitterDef def = Quiet();
    def.burstCount = 200;
    def.startSpeed = {2, 2};
    def.shapeAngleDegrees = 20;
    def.shapeRadius = 0.3f;
    ParticleSystem& p = Make(def, {1, 2, 3});
    // Lay the emitter on its side: its up now points along world +Z.
    p.transform().SetRotation(glm::angleAxis(kPi / 2, glm::vec3(1, 0, 0)));
    engine.Step(kDt);
    ASSERT_EQ(p.particleCount(), 200u);
    const glm::vec3 axis = p.transform().up();
    // The cosine falls as the angle grows, so staying within 20 degrees means a cosine of at least
    // about 0.94.
    const float cosLimit = std::cos(20.0f * kPi / 180.0f);
    float widest = 1.0f;
    for (const engine::Particle& particle : p.particles()) {
        EXPECT_NEAR(glm::length(particle.velocity), 2.0f, 1e-4f);
        const float c = glm::dot(glm::normalize(particle.velocity), axis);
        EXPECT_GE(c, cosLimit - 1e-5f);
        // Keeps the smallest cosine, which belongs to the particle furthest from the axis.
        widest = std::min(widest, c);
        // Just emitted (age 0): still on the base disc, across the axis through the object.
        const glm::vec3 offset = particle.position - glm::vec3(1, 2, 3);
        // Splits the offset into a part along the axis, which must be zero on the disc, and a part
        // across it, which must be within the radius.
        const float along = glm::dot(offset, axis);
        EXPECT_NEAR(along, 0.0f, 1e-5f);
        EXPECT_LE(glm::length(offset - along * axis), 0.3f + 1e-5f);
    }
    // At least one of the 200 particles has to lie more than 10 degrees off the axis.
    EXPECT_LT(widest, std::cos(10.0f * kPi / 180.0f)) << "the cone is filled, not a single ray";
}

TEST_F(ParticleSystemTest, SphereEmitsFromInsideItsRadius) {
    ParticleEmitterDef def = Quiet();
    def.burstCount = 200;
    def.shape = engine::ParticleShape::Sphere;
    def.shapeRadius = 0.5f;
    ParticleSystem& p = Make(def, {0, 5, 0});
    engine.Step(kDt);
    glm::vec3 mean(0.0f);
    for (const engine::Particle& particle : p.particles()) {
        EXPECT_LE(glm::length(particle.position - glm::vec3(0, 5, 0)), 0.5f + 1e-5f);
        mean += particle.position;
    }
    // If the particles filled only one side of the sphere, their average would be pulled off the
    // centre.
    mean /= 200.0f;
    EXPECT_NEAR(glm::length(mean - glm::vec3(0, 5, 0)), 0.0f, 0.1f) << "spread around the centre";
}

TEST_F(ParticleSystemTest, WorldParticlesStayAndLocalOnesFollowTheObject) {
    ParticleEmitterDef def = Quiet();
    def.burstCount = 1;
    ParticleSystem& world = Make(def, {2, 0, 0});
    // Only the definition for the second emitter changes; the first one stays in world space.
    def.simulationSpace = engine::CoordinateSpace::Local;
    ParticleSystem& local = Make(def, {2, 0, 0});
    engine.Step(kDt);

    // Both objects move 3 units after their particle was emitted. The world particle stays at x =
    // 2, and the local one is drawn at x = 5.
    world.transform().SetPosition({5, 0, 0});
    local.transform().SetPosition({5, 0, 0});
    engine.Step(kDt);
    std::vector<engine::ParticleSprite> sprites;
    world.GetSprites(sprites);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(glm::length(sprites[0].worldPosition - glm::vec3(2, 0, 0)), 0.0f, 1e-5f);
    local.GetSprites(sprites);
    // The same vector is passed again, so a size of one also shows that GetSprites replaces the
    // contents and does not append.
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NEAR(glm::length(sprites[0].worldPosition - glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, GravityAcceleratesParticles) {
    ParticleEmitterDef def = Quiet();
    def.burstCount = 1;
    def.gravity = {0, -10, 0};
    ParticleSystem& p = Make(def);
    engine.Step(kDt);
    engine.StepSeconds(1.0, kDt);
    ASSERT_EQ(p.particleCount(), 1u);
    EXPECT_NEAR(p.particles()[0].velocity.y, -10.0f, 0.2f);
    // Half of 10 times one second squared is 5. Adding up frame by frame can land slightly off
    // that, for example near -5.08, hence the tolerance.
    EXPECT_NEAR(p.particles()[0].position.y, -5.0f, 0.2f);
}

TEST_F(ParticleSystemTest, SpritesBlendSizeAndColourOverLife) {
    ParticleEmitterDef def = Quiet();
    def.burstCount = 1;
    def.lifetimeSeconds = {1, 1};
    def.startSize = 2.0f;
    def.sizeOverLifeStart = 1.0f;
    def.sizeOverLifeEnd = 0.0f;
    def.colourStart = {1, 1, 1, 1};
    def.colourEnd = {0, 0, 0, 0};
    ParticleSystem& p = Make(def);
    engine.Step(kDt);
    engine.StepSeconds(0.5, kDt);
    std::vector<engine::ParticleSprite> sprites;
    p.GetSprites(sprites);
    ASSERT_EQ(sprites.size(), 1u);
    // With a lifetime of exactly 1 s, the age is also the fraction of life used. Size and alpha
    // are worked out from this real age and not from 0.5, which allows the tight tolerance.
    const float life = p.particles()[0].ageSeconds;
    EXPECT_NEAR(life, 0.5f, 0.02f);
    EXPECT_NEAR(sprites[0].size, 2.0f * (1.0f - life), 1e-4f);
    EXPECT_NEAR(sprites[0].colour.w, 1.0f - life, 1e-4f);
}

TEST(ParticleEmitterDefCorrection, BadSettingsAreLoggedAndCorrected) {
    // Must exist before the emitter, since the warnings are logged while it is being constructed.
    engine::LogCapture log;
    ParticleSystem p(ParticleEmitterDef{.ratePerSecond = -5,
                                        .burstCount = -1,
                                        .lifetimeSeconds = {3, 1},
                                        .maxParticles = -10,
                                        .durationSeconds = 0});
    const ParticleEmitterDef& d = p.def();
    EXPECT_EQ(d.ratePerSecond, 0.0f);
    EXPECT_EQ(d.burstCount, 0);
    // The reversed range 3 to 1 is put in order; the negative settings become 0, and a duration of
    // 0 becomes some positive value.
    EXPECT_EQ(d.lifetimeSeconds.min, 1.0f);
    EXPECT_EQ(d.lifetimeSeconds.max, 3.0f);
    EXPECT_EQ(d.maxParticles, 0);
    EXPECT_GT(d.durationSeconds, 0.0f);
    for (const char* field :
         {"ratePerSecond", "burstCount", "lifetimeSeconds", "maxParticles", "durationSeconds"}) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, field)) << field;
    }
}

} // namespace
