// Every scene of the sandbox catalogue builds, runs 120 frames cleanly and shows its feature.

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/figure/FigurePose.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "sandbox/SandboxCatalog.h"
#include "sandbox/components/BurstTimer.h"
#include "sandbox/components/ColourBlinker.h"
#include "sandbox/components/ControllerWalker.h"
#include "sandbox/components/GestureTimer.h"
#include "sandbox/components/PlayerDriver.h"
#include "sandbox/components/ProximityGate.h"
#include "sandbox/components/SoundPulse.h"
#include "sandbox/components/TriggerLamp.h"
#include "sandbox/components/TweenPlayground.h"
#include "sandbox/components/WaypointPatrol.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Each catalogue scene is loaded into an engine of its own and tested twice, with the scene's name
// as the parameter. One test makes the same checks on every scene: clean log, live view, floor,
// something drawn, something moving. The other looks the name up in Invariants() and runs the
// function found there. Both step fixed 1/60 s frames through SandboxRun, so simulated time is
// counted in frames. The invariant functions read starting values first and then mostly watch the
// scene frame by frame, keeping peaks and sets, because a motion or gesture may be over again by
// the last frame.
constexpr float kDt = 1.0f / 60.0f;
// Two simulated seconds at kDt, so whatever a scene has to show must happen within that time.
constexpr int kFrames = 120;

// Feeds the test parameters at the end of the file, so a scene added to the catalogue is tested
// without a change to this list. Its feature test then fails until Invariants() has an entry of
// the same name.
std::vector<std::string> CatalogueNames() {
    std::vector<std::string> names;
    for (const auto& scene : sandbox::SandboxCatalog::Builtin().scenes()) {
        names.push_back(scene.name);
    }
    return names;
}

// An engine with the sandbox registered and one of its scenes loaded.
struct SandboxRun {
    // Registration comes first because the scene is loaded by its registered name. The result is
    // kept in `loaded`, since a gtest ASSERT cannot be used in a constructor; the tests assert it
    // before they touch the scene.
    explicit SandboxRun(const std::string& name) {
        sandbox::RegisterSandboxScenes(engine);
        loaded = engine.LoadScene(sandbox::SandboxSceneName(name));
    }
    engine::Scene& scene() { return engine.activeScene(); }
    void Frames(int n) { engine.StepFrames(n, kDt); }
    template <class T> T& Find() {
        T* found = scene().FindObjectOfType<T>();
        EXPECT_NE(found, nullptr) << "the scene should have one";
        return *found;
    }
    engine::GameObject& Named(const char* name) {
        engine::GameObject* found = scene().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    engine::Engine engine;
    bool loaded = false;
};

// World-space values copied out of the transform, so a snapshot keeps its numbers while the engine
// steps on.
struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};

// Keyed by instance id, so an object is matched between two snapshots wherever it sits in the
// hierarchy. World values make a child carried along by its parent count as moved too.
std::map<std::uint64_t, Pose> Poses(const engine::Scene& scene) {
    std::map<std::uint64_t, Pose> poses;
    for (const auto& root : scene.roots()) {
        root->VisitSubtree(false, [&](const engine::GameObject& o) {
            const engine::Transform& t = o.transform();
            poses[o.InstanceId()] = {t.position(), t.rotation(), t.lossyScale()};
            return true;
        });
    }
    return poses;
}

// Objects whose world pose changed by more than a hair.
int MovedCount(const std::map<std::uint64_t, Pose>& before, const std::map<std::uint64_t, Pose>& after) {
    int moved = 0;
    for (const auto& [id, pose] : after) {
        auto it = before.find(id);
        // An object created after the first snapshot has nothing to be compared with, and one
        // destroyed since is not in `after`, so neither counts as moved.
        if (it == before.end()) {
            continue;
        }
        const Pose& old = it->second;
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle between them, so 0.99999 lets through turns of
        // up to about half a degree.
        if (glm::distance(old.position, pose.position) > 1e-3f ||
            glm::distance(old.scale, pose.scale) > 1e-3f ||
            std::abs(glm::dot(old.rotation, pose.rotation)) < 0.99999f) {
            ++moved;
        }
    }
    return moved;
}

// Leaves y out, so rising or sinking does not pass for walking.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class SandboxScenes : public ::testing::TestWithParam<std::string> {};

TEST_P(SandboxScenes, BuildsAndRuns120FramesWithAViewAFloorAndSomethingMoving) {
    // Declared before the run so that it also catches what is logged while the scene loads, and is
    // destroyed after the engine.
    engine::LogCapture log;
    SandboxRun run(GetParam());
    ASSERT_TRUE(run.loaded);
    // One frame runs before the snapshot, so whatever the scene settles in its first update is not
    // taken for movement. The remaining 119 bring the total to kFrames.
    run.Frames(1);
    const auto before = Poses(run.scene());
    run.Frames(kFrames - 1);

    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
    EXPECT_EQ(run.engine.time().frameCount, kFrames);
    engine::Camera* camera = engine::Camera::Main(run.engine);
    ASSERT_NE(camera, nullptr);
    auto* brain = camera->gameObject().GetComponent<engine::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_NE(brain->activeCamera(), nullptr) << "the brain shows a view";
    EXPECT_NE(run.scene().Find("Floor"), nullptr);
    EXPECT_FALSE(run.engine.System<engine::RenderWorld>().drawables().empty());
    EXPECT_GT(MovedCount(before, Poses(run.scene())), 0) << "something moves";
}

// ---------------------------------------------------------------- one invariant per scene

void RoutinesDriveTheRoverTheGateAndTheLamps(SandboxRun& run) {
    auto& patrol = run.Find<sandbox::WaypointPatrol>();
    auto& gate = run.Find<sandbox::ProximityGate>();
    // Rest values are read before any frame runs, as the checks at the end measure against them.
    const glm::vec3 roverStart = patrol.transform().position();
    const float gateRest = gate.transform().position().y;
    float gateHighest = gateRest;
    // The distinct colours each blinker was drawn with. They are compared as exact floats, so a
    // gradual fade would add many entries, and a size of two means a hard switch between two
    // colours.
    std::map<const sandbox::ColourBlinker*, std::set<std::vector<float>>> colours;
    engine::Transform& ball = run.Named("Bouncing Ball").transform();
    engine::Transform& top = run.Named("Spinning Top").transform();
    engine::Transform& pillar = run.Named("Breathing Pillar").transform();
    const float ballRest = ball.position().y;
    const glm::quat topRest = top.rotation();
    const float pillarRest = pillar.localScale().y;
    float ballHighest = ballRest, topTurned = 0, pillarTallest = pillarRest;
    for (int i = 0; i < kFrames; ++i) {
        run.Frames(1);
        gateHighest = std::max(gateHighest, gate.transform().position().y);
        ballHighest = std::max(ballHighest, ball.position().y);
        // Angle in degrees between the rest rotation and the present one. A top that keeps turning
        // can end the run at any angle, so the largest one seen is kept.
        topTurned = std::max(topTurned, glm::degrees(glm::angle(glm::inverse(topRest) * top.rotation())));
        pillarTallest = std::max(pillarTallest, pillar.localScale().y);
        for (auto* blinker : run.scene().FindObjectsOfType<sandbox::ColourBlinker>()) {
            const glm::vec4 c =
                blinker->gameObject().GetComponent<engine::MeshRenderer>()->drawnMaterial()->baseColour();
            colours[blinker].insert({c.x, c.y, c.z});
        }
    }
    EXPECT_GE(patrol.pointsReached(), 1);
    EXPECT_GT(glm::distance(patrol.transform().position(), roverStart), 1.0f);
    EXPECT_GE(gate.openings(), 1) << "the rover passed the gate";
    EXPECT_GT(gateHighest - gateRest, 0.5f) << "and the bar lifted for it";
    EXPECT_GE(run.Find<sandbox::TweenPlayground>().sequenceLoops(), 1) << "the crate's sequence came round";
    EXPECT_GT(ballHighest - ballRest, 1.5f) << "the ball bounces";
    EXPECT_GT(topTurned, 150.0f) << "the top turns on, loop after loop";
    EXPECT_GT(pillarTallest / pillarRest, 1.5f) << "the pillar breathes";
    ASSERT_EQ(colours.size(), 3u);
    for (const auto& [blinker, seen] : colours) {
        EXPECT_EQ(seen.size(), 2u) << blinker->gameObject().name() << " shows both its colours";
        EXPECT_GE(blinker->blinks(), 2);
    }
}

void TriggersLightWhileOccupiedAndTheControllerClimbs(SandboxRun& run) {
    engine::GameObject& walker = run.Named("Walker");
    // Both flags only go from false to true: wasLit on the first lit frame, darkAfterLit on the
    // first dark frame after that. A lamp that never lights leaves both false.
    struct Zone {
        sandbox::TriggerLamp* lamp;
        glm::vec3 centre;
        bool wasLit = false;
        bool darkAfterLit = false;
    };
    std::vector<Zone> zones;
    for (const char* name : {"Zone 1", "Zone 2", "Zone 3"}) {
        engine::GameObject& zone = run.Named(name);
        zones.push_back({zone.GetComponent<sandbox::TriggerLamp>(), zone.transform().position()});
        ASSERT_NE(zones.back().lamp, nullptr) << name;
    }
    auto& climber = run.Find<sandbox::ControllerWalker>();
    const glm::vec3 climbStart = climber.transform().position();
    constexpr float kHalfZone = 1.0f, kBodyRadius = 0.3f, kSlack = 0.35f; // a physics tick behind
    for (int frame = 0; frame < kFrames; ++frame) {
        run.Frames(1);
        const float x = walker.transform().position().x;
        for (Zone& z : zones) {
            // Negative while walker and zone overlap along x, which begins 1.3 from the centre.
            // The lamp may lag behind by a physics tick, so nothing is checked within kSlack of
            // that edge. At 0.5 from the centre the gap is -0.8 and the lamp must be lit; at 1.5
            // it is 0.2 and either state passes; at 2.0 it is 0.7 and the lamp must be dark.
            const float gap = std::abs(x - z.centre.x) - (kHalfZone + kBodyRadius);
            if (gap < -kSlack) {
                EXPECT_TRUE(z.lamp->isLit())
                    << z.lamp->gameObject().name() << " with the walker well inside, frame " << frame;
            } else if (gap > kSlack) {
                EXPECT_FALSE(z.lamp->isLit())
                    << z.lamp->gameObject().name() << " with the walker away, frame " << frame;
            }
            z.darkAfterLit = z.darkAfterLit || (z.wasLit && !z.lamp->isLit());
            z.wasLit = z.wasLit || z.lamp->isLit();
        }
    }
    // Only the first zone has to be left again within the run. The second must have been entered
    // once, and the third is held to the frame-by-frame checks alone.
    EXPECT_TRUE(zones[0].wasLit && zones[0].darkAfterLit)
        << "the first zone lit up and went dark behind the walker";
    EXPECT_EQ(zones[0].lamp->enters(), 1);
    EXPECT_EQ(zones[1].lamp->enters(), 1) << "the second zone is entered on the way";
    EXPECT_GT(climber.highestFeet() - climbStart.y, 1.0f) << "the controller climbed the 1.2 m ramp";
    EXPECT_GT(climber.transform().position().z - climbStart.z, 4.5f);
}

void CrowdAgentsWalk(SandboxRun& run) {
    const auto agents = run.scene().FindObjectsOfType<engine::NavAgent>();
    ASSERT_EQ(agents.size(), 40u);
    std::vector<glm::vec3> starts;
    for (auto* agent : agents) {
        // Checked before any frame has run, so the agents must stand on the navigation mesh as
        // soon as the scene is loaded.
        EXPECT_TRUE(agent->isOnNavMesh()) << agent->gameObject().name();
        starts.push_back(agent->transform().position());
    }
    run.Frames(kFrames);
    int walked = 0;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        walked += Horizontal(starts[i], agents[i]->transform().position()) > 1.5f ? 1 : 0;
    }
    // Four of the 40 may cover 1.5 units or less, for instance when held up in the crowd, without
    // failing the test.
    EXPECT_GE(walked, 36) << "nearly every agent is on its way";
}

void CharactersHoldTheirPoses(SandboxRun& run) {
    struct Actor {
        const char* name;
        engine::FigurePose* pose = nullptr;
        glm::vec3 start{0.0f};
        engine::FigurePoseWeights peak;
        std::set<std::string> clips;
    };
    std::vector<Actor> actors;
    // The checks after the loop pick actors by index, 0 for the guard up to 5 for the worker, so
    // this order must stay in step with them.
    for (const char* name : {"Guard", "Porter", "Prisoner", "Helper", "Escort", "Worker"}) {
        engine::GameObject& o = run.Named(name);
        actors.push_back({name, o.GetComponent<engine::FigurePose>(), o.transform().position()});
        ASSERT_NE(actors.back().pose, nullptr) << name;
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        run.Frames(1);
        for (Actor& a : actors) {
            // Walking and gestures come and go, so their weights are kept as peaks and the clips
            // as a set. Carrying, sleeping and interacting are meant to last, so they are read
            // once, after the final frame.
            const engine::FigurePoseWeights& w = a.pose->weights();
            a.peak.move = std::max(a.peak.move, w.move);
            a.peak.threaten = std::max(a.peak.threaten, w.threaten);
            a.peak.pointing = std::max(a.peak.pointing, w.pointing);
            a.peak.crying = std::max(a.peak.crying, w.crying);
            a.clips.insert(std::string(a.pose->gameObject().GetComponent<engine::Animator>()->currentClip()));
        }
    }
    const auto& guard = actors[0];
    EXPECT_GT(Horizontal(guard.start, guard.pose->transform().position()), 1.0f);
    EXPECT_GT(guard.peak.move, 0.5f) << "the guard walks";
    EXPECT_GT(actors[1].pose->weights().carrying, 0.9f) << "the porter carries";
    EXPECT_GT(actors[1].peak.move, 0.3f) << "while walking";
    EXPECT_GT(actors[2].pose->weights().sleeping, 0.9f) << "the prisoner sleeps";
    EXPECT_GT(actors[3].pose->weights().interacting, 0.9f) << "the helper works";
    EXPECT_EQ(actors[4].clips.count("Threaten"), 1u);
    EXPECT_EQ(actors[4].clips.count("Pointing"), 1u);
    EXPECT_GT(actors[4].peak.threaten, 0.5f) << "the escort threatens";
    EXPECT_GT(actors[4].peak.pointing, 0.5f) << "then points";
    EXPECT_GE(actors[4].pose->gameObject().GetComponent<sandbox::GestureTimer>()->gestureEnds(), 1)
        << "the threat ended";
    EXPECT_EQ(actors[5].clips.count("Crying"), 1u);
    EXPECT_GT(actors[5].peak.crying, 0.5f) << "the worker cries";
}

void CamerasHandTheShotOver(SandboxRun& run) {
    auto& brain = run.Find<engine::CameraBrain>();
    // The views in the order they went live, with repeats on consecutive frames dropped: A, A, B,
    // B, A is kept as A, B, A. A frame without a live view would enter as nullptr, which the
    // checks on the first two entries rule out.
    std::vector<const engine::VirtualCamera*> shown;
    bool blended = false;
    for (int i = 0; i < kFrames; ++i) {
        run.Frames(1);
        if (shown.empty() || shown.back() != brain.activeCamera()) {
            shown.push_back(brain.activeCamera());
        }
        // Latched, because a blend may have finished long before the run ends.
        blended = blended || brain.isBlending();
    }
    ASSERT_GE(shown.size(), 2u) << "the live camera changed";
    EXPECT_NE(shown[0], nullptr);
    EXPECT_NE(shown[1], nullptr);
    EXPECT_TRUE(blended) << "by a blend, not a cut";
}

void UiRingsAndBarFill(SandboxRun& run) {
    std::vector<engine::Image*> filled;
    for (auto* image : run.scene().FindObjectsOfType<engine::Image>()) {
        if (image->type() == engine::ImageType::Filled) {
            filled.push_back(image);
        }
    }
    const auto rings = std::count_if(filled.begin(), filled.end(), [](auto* i) {
        return i->fillMethod() == engine::FillMethod::Radial360;
    });
    EXPECT_EQ(rings, 3);
    EXPECT_EQ(filled.size(), 4u) << "three rings and a bar";
    // Each starts at the opposite end of the 0 to 1 fill range, so the first frame's value
    // replaces both. A fill that runs between 0.2 and 0.9 ends with a span of 0.7 and passes,
    // while one that stands still has a span of 0.
    std::vector<float> lowest(filled.size(), 1.0f), highest(filled.size(), 0.0f);
    for (int frame = 0; frame < kFrames; ++frame) {
        run.Frames(1);
        for (std::size_t i = 0; i < filled.size(); ++i) {
            lowest[i] = std::min(lowest[i], filled[i]->fillAmount());
            highest[i] = std::max(highest[i], filled[i]->fillAmount());
        }
    }
    for (std::size_t i = 0; i < filled.size(); ++i) {
        EXPECT_GT(highest[i] - lowest[i], 0.5f) << filled[i]->gameObject().name() << " fills and empties";
    }
}

void EffectsEmitAndTheChainSwings(SandboxRun& run) {
    auto& fountain = *run.Named("Fountain").GetComponent<engine::ParticleSystem>();
    auto& fireworks = *run.Named("Fireworks").GetComponent<engine::ParticleSystem>();
    auto& line = run.Find<engine::LineRenderer>();
    // The line is first read after one frame, so that its points have been through an update. The
    // loop below starts at 1 to keep the total at kFrames.
    run.Frames(1);
    const glm::vec3 middleBefore = line.GetPosition(line.positionCount() / 2);
    std::size_t mostSparks = 0;
    for (int i = 1; i < kFrames; ++i) {
        run.Frames(1);
        // Sparks die out after a burst, so the count on the last frame could be low; the peak
        // shows how many were alive together.
        mostSparks = std::max(mostSparks, fireworks.particleCount());
    }
    EXPECT_GT(fountain.particleCount(), 50u);
    EXPECT_GE(run.Find<sandbox::BurstTimer>().bursts(), 1);
    EXPECT_GE(mostSparks, 60u) << "a burst throws its sparks at once";
    // With three points or more, the index count / 2 falls between the two ends; with two it would
    // be the last point itself.
    ASSERT_GE(line.positionCount(), 3u);
    const glm::vec3 middle = line.GetPosition(line.positionCount() / 2);
    EXPECT_GT(glm::distance(middle, middleBefore), 0.3f) << "the chain follows its ends";
    // Halfway along the straight line between the two ends. If both ends hang at y = 3, the
    // chain's middle point must be below 2.7 to count as sagging.
    const glm::vec3 straight = (line.GetPosition(0) + line.GetPosition(line.positionCount() - 1)) * 0.5f;
    EXPECT_LT(middle.y, straight.y - 0.3f) << "and sags between them";
}

void AudioPadsPlayAndSwell(SandboxRun& run) {
    const auto pulses = run.scene().FindObjectsOfType<sandbox::SoundPulse>();
    ASSERT_EQ(pulses.size(), 4u);
    std::map<const sandbox::SoundPulse*, glm::vec3> rest;
    for (auto* p : pulses) {
        rest[p] = p->transform().localScale();
    }
    // Sets, because the pads may sound and swell on different frames, and a pad counts once
    // however often it does so.
    std::set<const sandbox::SoundPulse*> heard, swelled;
    for (int i = 0; i < kFrames; ++i) {
        run.Frames(1);
        for (auto* p : pulses) {
            if (p->gameObject().GetComponent<engine::AudioSource>()->isPlaying()) {
                heard.insert(p);
            }
            // More than a tenth above its own rest size: a pad at rest scale 2 has to pass 2.2.
            if (p->transform().localScale().x > rest[p].x * 1.1f) {
                swelled.insert(p);
            }
        }
    }
    for (auto* p : pulses) {
        EXPECT_GE(p->plays(), 1) << p->gameObject().name();
    }
    EXPECT_EQ(heard.size(), 4u) << "every pad's source played";
    EXPECT_EQ(swelled.size(), 4u) << "and every pad swelled with it";
}

void ShowcaseGuardWalksWhereTheJoystickPoints(SandboxRun& run) {
    auto& stick = run.Find<engine::Joystick>();
    engine::GameObject& guard = run.Find<sandbox::PlayerDriver>().gameObject();
    const auto prisoners = run.scene().FindObjectsOfType<engine::NavAgent>();
    ASSERT_FALSE(prisoners.empty());
    std::vector<glm::vec3> prisonerStarts;
    for (auto* p : prisoners) {
        prisonerStarts.push_back(p->transform().position());
    }
    run.Frames(1);
    const glm::vec3 start = guard.transform().position();
    const glm::vec3 cameraStart = engine::Camera::Main(run.engine)->transform().position();

    // The stick's x moves the guard along world x and its y along world z, so a push of {1, 0}
    // must leave z as it was.
    stick.SetExternalInput({1, 0});
    run.Frames(60);
    const glm::vec3 end = guard.transform().position();
    EXPECT_GT(end.x - start.x, 3.0f) << "a second at full tilt";
    EXPECT_NEAR(end.z, start.z, 0.01f);
    // The forward vector has length one, so an x above 0.95 means facing within about 18 degrees
    // of the x axis.
    EXPECT_GT(guard.transform().forward().x, 0.95f) << "facing the way it walks";
    EXPECT_GT(engine::Camera::Main(run.engine)->transform().position().x - cameraStart.x, 2.0f)
        << "the camera follows";

    stick.SetExternalInput({0, 0});
    // 1 + 60 + 59 frames make up kFrames. The guard has to stay where the push left it, so there
    // is no room for coasting to a halt.
    run.Frames(kFrames - 61);
    EXPECT_NEAR(guard.transform().position().x, end.x, 1e-4f) << "no input, no walking";
    int wandered = 0;
    for (std::size_t i = 0; i < prisoners.size(); ++i) {
        wandered += Horizontal(prisonerStarts[i], prisoners[i]->transform().position()) > 0.5f ? 1 : 0;
    }
    // One prisoner may stay put, and the distance is measured over the whole run, not just the
    // part without input.
    EXPECT_GE(wandered, static_cast<int>(prisoners.size()) - 1) << "the prisoners wander";
}

// The keys must match the catalogue's scene names exactly. A name missing here fails
// ShowsItsFeature, while a key without a scene is simply not looked up.
const std::map<std::string, std::function<void(SandboxRun&)>>& Invariants() {
    static const std::map<std::string, std::function<void(SandboxRun&)>> invariants = {
        {"routines", RoutinesDriveTheRoverTheGateAndTheLamps},
        {"triggers", TriggersLightWhileOccupiedAndTheControllerClimbs},
        {"crowd", CrowdAgentsWalk},
        {"characters", CharactersHoldTheirPoses},
        {"cameras", CamerasHandTheShotOver},
        {"ui", UiRingsAndBarFill},
        {"effects", EffectsEmitAndTheChainSwings},
        {"audio", AudioPadsPlayAndSwell},
        {"showcase", ShowcaseGuardWalksWhereTheJoystickPoints},
    };
    return invariants;
}

TEST_P(SandboxScenes, ShowsItsFeature) {
    auto it = Invariants().find(GetParam());
    ASSERT_NE(it, Invariants().end()) << "every catalogue scene needs an invariant here";
    // Keeps the log captured without checking it, as the levels are judged in the other test.
    engine::LogCapture quiet;
    SandboxRun run(GetParam());
    ASSERT_TRUE(run.loaded);
    // A failed ASSERT inside the invariant only returns from that function, so this call stays
    // last and nothing runs on after it.
    it->second(run);
}

// The scene name becomes the end of the test name, as in
// Catalogue/SandboxScenes.ShowsItsFeature/crowd. gtest accepts only letters, digits and
// underscores there and needs each name to be unique, which binds the catalogue's names too.
INSTANTIATE_TEST_SUITE_P(Catalogue, SandboxScenes, ::testing::ValuesIn(CatalogueNames()),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

} // namespace
