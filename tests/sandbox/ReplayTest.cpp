// A pinned replay of one seeded showcase session: the guard walks into the work zone, waits there
// while it pays, then walks in circles among the wandering prisoners. On the desktop build
// (clang 14) its state hash must equal the pinned one exactly; every build must replay the same
// events in the same order, with the same money and routines and every character within a few
// centimetres of the reference. The reference is tests/sandbox/reference/showcase-replay.txt;
// after a deliberate change of behaviour, WARDEN_UPDATE_REPLAY=1 rewrites it (and prints it).

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Joystick.h"
#include "sandbox/SandboxCatalog.h"
#include "sandbox/components/CashCounter.h"
#include "sandbox/components/PlayerDriver.h"
#include "sandbox/components/ZoneProgress.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 600;
// 600 frames give ten samples, taken after the steps of loop frames 59, 119 and so on up to 599.
constexpr int kSampleEvery = 60;
constexpr int kWaitUntilFrame = 360;
constexpr std::uint64_t kSeed = 7;
// How far a character may stray from the reference on a build with other maths or navigation.
constexpr float kPositionTolerance = 0.05f;
const char* const kReferencePath = WARDEN_SOURCE_DIR "/tests/sandbox/reference/showcase-replay.txt";

struct Position {
    std::string name;
    glm::vec3 at;
};

// PlayShowcase fills this by position in braces, so the order of the fields must match that list.
struct Sample {
    long long frame = 0;
    int cash = 0;
    int completions = 0;
    std::size_t routines = 0;
    std::vector<Position> characters;
};

struct Replay {
    std::uint64_t hash = 0;
    std::vector<std::string> events; // "<frame> <what>"
    std::vector<Sample> samples;
};

// 64-bit FNV-1a, fed piece by piece. The result depends on the order of the calls, and no lengths
// are mixed in: "ab" then "c" hashes like "abc".
class Fnv {
public:
    void Mix(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash = (_hash ^ bytes[i]) * 1099511628211ull;
        }
    }
    void Mix(const std::string& text) { Mix(text.data(), text.size()); }
    // Hashes the raw bytes of the object, so a change in a field's type or width changes the hash.
    // Text has to go through Mix, since the bytes of a std::string object are not its characters.
    template <class T> void MixValue(const T& value) { Mix(&value, sizeof value); }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 1469598103934665603ull;
};

// Plays the whole session on a fresh engine. Events are noted as they occur, a sample is taken
// every kSampleEvery frames, and the hash takes in the samples first and the events last.
Replay PlayShowcase(std::uint64_t seed) {
    engine::LogCapture quiet;
    engine::Engine engine{engine::EngineDef{.seed = seed}};
    sandbox::RegisterSandboxScenes(engine);
    EXPECT_TRUE(engine.LoadScene(sandbox::SandboxSceneName("showcase")));
    engine::Scene& scene = engine.activeScene();
    auto* stick = scene.FindObjectOfType<engine::Joystick>();
    auto* guard = scene.FindObjectOfType<sandbox::PlayerDriver>();
    auto* zone = scene.FindObjectOfType<sandbox::ZoneProgress>();
    auto* till = scene.FindObjectOfType<sandbox::CashCounter>();
    Replay replay;
    // ADD_FAILURE marks the test failed without leaving the function, so the return is needed
    // before the pointers are used. The caller then gets a replay with no samples.
    if (stick == nullptr || guard == nullptr || zone == nullptr || till == nullptr) {
        ADD_FAILURE() << "the showcase lacks its stick, guard, work zone or till";
        return replay;
    }
    auto note = [&](const std::string& what) {
        replay.events.push_back(std::to_string(engine.time().frameCount) + " " + what);
    };
    // The callback refers to locals of this function, which works because every step of the engine
    // is made here too.
    zone->completed.Subscribe([&] { note("paid, cash " + std::to_string(till->cash())); });

    Fnv hash;
    bool occupied = false;
    for (int frame = 0; frame < kFrames; ++frame) {
        const glm::vec3 guardAt = guard->transform().position();
        if (frame < kWaitUntilFrame) {
            // Walk straight at the zone until inside it, then let go.
            const glm::vec3 gap = zone->transform().position() - guardAt;
            // The ground plane's x and z become the stick's x and y; height is ignored. Once the
            // zone is occupied the normalize is not evaluated and the stick rests at zero.
            stick->SetExternalInput(zone->isOccupied() ? glm::vec2(0)
                                                       : glm::normalize(glm::vec2(gap.x, gap.z)));
        } else {
            // The angle comes from the absolute frame number, so circling does not start at zero:
            // frame 360 is 2.4 turns, which points the stick at 144 degrees. The remaining 240
            // frames make 1.6 rounds.
            const float angle = static_cast<float>(frame) * 6.2831853f / 150.0f;
            stick->SetExternalInput({std::cos(angle), std::sin(angle)});
        }
        engine.Step(kDt);
        // Compared with the state after the previous step, so only a change is noted, not every
        // frame spent inside.
        if (zone->isOccupied() != occupied) {
            occupied = zone->isOccupied();
            note(occupied ? "in the work zone" : "left the work zone");
        }
        if ((frame + 1) % kSampleEvery != 0) {
            continue;
        }
        Sample sample{engine.time().frameCount,
                      till->cash(),
                      zone->completions(),
                      engine.routines().runningCount(),
                      {}};
        // The order of these calls is part of the pinned hash; moving or adding one changes it
        // even if the scene behaves the same.
        hash.MixValue(sample.frame);
        hash.MixValue(sample.cash);
        hash.MixValue(sample.completions);
        hash.MixValue(sample.routines);
        for (const auto& root : scene.roots()) {
            // rfind with position 0 tests for a prefix. Only root objects with these names are
            // kept for the tolerance check, while the hash below covers the whole subtree of every
            // root.
            if (root->name() == "Guard" || root->name().rfind("Prisoner ", 0) == 0) {
                sample.characters.push_back({root->name(), root->transform().position()});
            }
            root->VisitSubtree(true, [&](const engine::GameObject& o) {
                hash.Mix(o.name());
                hash.MixValue(o.transform().position());
                hash.MixValue(o.transform().rotation());
                return true;
            });
        }
        replay.samples.push_back(std::move(sample));
    }
    for (const std::string& event : replay.events) {
        hash.Mix(event);
    }
    replay.hash = hash.value();
    return replay;
}

// Writes the text that Parse reads back, so a change to a line's layout has to be made in both.
std::string Format(const Replay& replay) {
    std::ostringstream out;
    out << "# The showcase replay (tests/sandbox/ReplayTest.cpp): seed " << kSeed << ", " << kFrames
        << " frames of 1/60 s.\n"
        << "# Rewritten by WARDEN_UPDATE_REPLAY=1 after a deliberate change of behaviour, never to make a "
           "test pass.\n";
    char line[160];
    std::snprintf(line, sizeof line, "hash %016" PRIx64 "\n", replay.hash);
    out << line;
    for (const std::string& event : replay.events) {
        out << "event " << event << "\n";
    }
    for (const Sample& s : replay.samples) {
        out << "sample " << s.frame << " cash " << s.cash << " completions " << s.completions << " routines "
            << s.routines << "\n";
        for (const Position& p : s.characters) {
            // Five decimals round far below kPositionTolerance. The name comes last because it may
            // contain spaces.
            std::snprintf(line, sizeof line, "position %lld %.5f %.5f %.5f %s\n", s.frame, p.at.x, p.at.y,
                          p.at.z, p.name.c_str());
            out << line;
        }
    }
    return out.str();
}

// Adds to `replay`, so pass an empty one. False means only that the file could not be opened;
// lines of an unknown kind, such as the # header, are passed over.
bool Parse(const std::string& path, Replay& replay) {
    std::ifstream in(path);
    if (!in) {
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "hash") {
            std::string hex;
            words >> hex;
            replay.hash = std::strtoull(hex.c_str(), nullptr, 16);
        } else if (kind == "event") {
            // Drops the six characters of "event ", so "event 42 left the work zone" yields "42
            // left the work zone", the form PlayShowcase records.
            replay.events.push_back(line.substr(6));
        } else if (kind == "sample") {
            Sample s;
            std::string label;
            // `label` swallows the words cash, completions and routines between the numbers.
            words >> s.frame >> label >> s.cash >> label >> s.completions >> label >> s.routines;
            replay.samples.push_back(s);
        } else if (kind == "position" && !replay.samples.empty()) {
            // The frame is read only to get past it: a position belongs to the latest sample line
            // above it, so the order of lines matters.
            long long frame = 0;
            Position p;
            words >> frame >> p.at.x >> p.at.y >> p.at.z;
            std::getline(words >> std::ws, p.name);
            replay.samples.back().characters.push_back(p);
        }
    }
    return true;
}

// What differs beyond the tolerance, one line each; empty when the run holds to the reference.
std::vector<std::string> Differences(const Replay& reference, const Replay& run) {
    std::vector<std::string> found;
    if (run.events != reference.events) {
        found.push_back("the events differ");
    }
    if (run.samples.size() != reference.samples.size()) {
        found.push_back("the number of samples differs");
        // The loop below indexes both lists together, so unequal lengths have to end the
        // comparison here.
        return found;
    }
    for (std::size_t i = 0; i < run.samples.size(); ++i) {
        const Sample& want = reference.samples[i];
        const Sample& got = run.samples[i];
        const std::string at = "frame " + std::to_string(want.frame) + ": ";
        if (got.frame != want.frame || got.cash != want.cash || got.completions != want.completions ||
            got.routines != want.routines) {
            found.push_back(at + "cash " + std::to_string(got.cash) + " (want " + std::to_string(want.cash) +
                            "), completions " + std::to_string(got.completions) + " (want " +
                            std::to_string(want.completions) + "), routines " + std::to_string(got.routines) +
                            " (want " + std::to_string(want.routines) + ")");
        }
        if (got.characters.size() != want.characters.size()) {
            found.push_back(at + "other characters");
            // Characters are paired by index, which needs equal counts; later samples are still
            // compared.
            continue;
        }
        for (std::size_t c = 0; c < got.characters.size(); ++c) {
            const float off = glm::distance(got.characters[c].at, want.characters[c].at);
            // Names must match in order as well as places. A character off by 0.06 in x and 0.08
            // in z is 0.1 away and is reported, one off by 0.03 is not.
            if (got.characters[c].name != want.characters[c].name || off > kPositionTolerance) {
                found.push_back(at + got.characters[c].name + " is " + std::to_string(off) + " m away");
            }
        }
    }
    return found;
}

bool UpdateRequested() {
    const char* update = std::getenv("WARDEN_UPDATE_REPLAY");
    // Only the exact value 1 counts; 0, an empty value or "true" leave the reference alone.
    return update != nullptr && std::string(update) == "1";
}

// The build the hash is pinned for: the desktop one, compiled by clang 14.
constexpr bool kPinnedBuild =
#if defined(__clang__) && __clang_major__ == 14 && !defined(__EMSCRIPTEN__)
    true;
#else
    // Emscripten lands here too, although its compiler also defines __clang__.
    false;
#endif

TEST(Replay, TheShowcaseSessionMatchesItsReference) {
    const Replay run = PlayShowcase(kSeed);
    // Comes before the update branch, so a run that failed to start cannot overwrite the
    // reference.
    ASSERT_FALSE(run.samples.empty());
    if (UpdateRequested()) {
        std::ofstream(kReferencePath) << Format(run);
        std::printf("%s", Format(run).c_str());
        // GTEST_SKIP returns from the test, so a rewriting run is reported as skipped and compares
        // nothing.
        GTEST_SKIP() << "rewrote " << kReferencePath;
    }
    Replay reference;
    ASSERT_TRUE(Parse(kReferencePath, reference)) << "no reference at " << kReferencePath;
    // The session does what it is meant to: the guard earns money and the prisoners move.
    EXPECT_GT(run.samples.back().cash, 0);
    EXPECT_FALSE(run.events.empty());

    const std::vector<std::string> differences = Differences(reference, run);
    for (const std::string& d : differences) {
        ADD_FAILURE() << d;
    }
    // The hash takes in exact float bits, which other maths may change in the last place; other
    // builds rely on the differences above alone.
    if (kPinnedBuild) {
        char got[32];
        std::snprintf(got, sizeof got, "%016" PRIx64, run.hash);
        EXPECT_EQ(run.hash, reference.hash)
            << "the replay's state hash is now " << got
            << "; if the change of behaviour is deliberate, rerun with WARDEN_UPDATE_REPLAY=1";
    }
}

// The tolerance check can fail: another seed sends the prisoners other ways.
TEST(Replay, AnotherSeedFailsTheToleranceCheck) {
    Replay reference;
    ASSERT_TRUE(Parse(kReferencePath, reference)) << "no reference at " << kReferencePath;
    // Seed 8 against the reference recorded with seed 7, with the same stick script.
    const Replay other = PlayShowcase(kSeed + 1);
    EXPECT_FALSE(Differences(reference, other).empty());
    EXPECT_NE(other.hash, reference.hash);
}

} // namespace
