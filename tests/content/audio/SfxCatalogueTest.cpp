/*
 * Checks the game's sound catalogue from its data through to audible output. The fixture registers
 * the catalogue with a fresh engine, and its tests then look at the ids, the sample data of the
 * clips, the loop points and the streams the player starts. The two id tables below drive these
 * checks, so a new sound has to be entered there, and in the loop set too if it repeats. The last
 * test has an engine of its own, with a loopback backend that records the mixed output.
 */
#include "content/audio/SfxCatalogue.h"

#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioStreamExtensions.h"
#include "app/audio/IdToSfxList.h"
#include "app/audio/SFXManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LoopbackAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/resources/ResourceStore.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Every id the game asks the sound-effect player for.
const std::vector<std::string> kRequestedIds = {"BackgroundMusic",
                                                "CrowdTalking",
                                                "InventoryAddItem",
                                                "InventoryGetItem",
                                                "PlayerVoiceThreaten",
                                                "TakeMoney",
                                                "GiveMoney",
                                                "UnlockZone",
                                                "Reception",
                                                "BuildComplete",
                                                "StaffHired",
                                                "CellObject_Base",
                                                "CellObject_Base_NeedFixing",
                                                "dw.settings.open",
                                                "dw.settings.close"};
// Ids listed here are held to different rules for length, ending, pitch and audio group, and must
// be the only ones still playing at the end of the playback test.
const std::set<std::string> kLoops = {"BackgroundMusic", "CrowdTalking"};

float Peak(const engine::AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.floatSamples()) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

double Rms(const engine::AudioClip& clip) {
    double sum = 0.0;
    for (float s : clip.floatSamples()) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(clip.frameCount()));
}

class Catalogue : public ::testing::Test {
protected:
    // The engine member is already built when this body runs, so the catalogue is in place before
    // a test first asks for the player.
    Catalogue() { list = content::RegisterSfxCatalogue(engine); }
    engine::Engine engine;
    std::shared_ptr<Marlin::IdToSfxList> list;
};

TEST_F(Catalogue, IsFoundByTypeAndHoldsEveryRequestedId) {
    const auto found = engine.resources().LoadAll<Marlin::IdToSfxList>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], list);
    EXPECT_EQ(engine.resources().Load<Marlin::IdToSfxList>(content::kSfxCatalogueName), list);
    const auto& combined = Marlin::SFXManager::Instance().IdToSfxCombinedDictionary();
    for (const std::string& id : kRequestedIds) {
        EXPECT_EQ(combined.count(id), 1u) << id;
    }
    // With each requested id found above, equal sizes mean the catalogue holds no extra ids. This
    // needs kRequestedIds to be free of duplicates.
    EXPECT_EQ(combined.size(), kRequestedIds.size());
}

TEST_F(Catalogue, ClipsHaveSaneLengthsAndLevels) {
    // Kept outside both loops, so a clip shared by two ids is caught as well as one repeated
    // within an id.
    std::set<const engine::AudioClip*> seen;
    for (const std::string& id : kRequestedIds) {
        SCOPED_TRACE(id);
        const Marlin::SfxClipSettings& entry = list->IdToSfxDictionary().at(id);
        ASSERT_FALSE(entry.SfxElements().empty());
        for (const Marlin::SfxElement& element : entry.SfxElements()) {
            const std::shared_ptr<engine::AudioClip>& clip = element.AudioClip();
            ASSERT_NE(clip, nullptr);
            EXPECT_TRUE(seen.insert(clip.get()).second) << "every sound has clips of its own";
            EXPECT_EQ(engine.resources().Load<engine::AudioClip>(clip->name()), clip); // in the store by name
            const double seconds = clip->lengthSeconds();
            // BackgroundMusic is also in kLoops, so its stricter minimum has to be tested first.
            if (id == "BackgroundMusic") {
                EXPECT_GE(seconds, 30.0);
            } else if (kLoops.count(id) != 0) {
                EXPECT_GE(seconds, 4.0);
            } else {
                EXPECT_GE(seconds, 0.02);
                EXPECT_LE(seconds, 2.5);
            }
            const float peak = Peak(*clip);
            EXPECT_GT(peak, 0.2f);  // clearly audible
            EXPECT_LT(peak, 0.95f); // headroom: nothing at or above full scale
            EXPECT_GT(Rms(*clip), 0.01);
            // One-shots die out to silence at the end instead of being cut off.
            if (kLoops.count(id) == 0) {
                EXPECT_LT(std::abs(clip->SampleAt(clip->frameCount() - 1)), 0.01f);
            }
        }
    }
}

TEST_F(Catalogue, LoopsJoinTheirEndToTheirStart) {
    for (const std::string& id : kLoops) {
        SCOPED_TRACE(id);
        const engine::AudioClip& clip = *list->IdToSfxDictionary().at(id).SfxElements()[0].AudioClip();
        const std::vector<float>& s = clip.floatSamples();
        // The step across the loop point is no bigger than the steps inside the sound.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) {
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        }
        // For samples 0, 0.2, 0.1 the largest inner step is 0.2 and the jump from the end back to
        // the start is 0.1, so the loop passes. A larger jump could be heard as a click.
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        if (id == "CrowdTalking") {
            // A steady murmur: the level just before the loop point matches the level after it.
            const std::size_t window = 4410;
            double head = 0.0, tail = 0.0;
            for (std::size_t i = 0; i < window; ++i) {
                head += std::abs(s[i]);
                // Walks backwards from the last sample, so both sums cover the same number of
                // samples on either side of the loop point.
                tail += std::abs(s[s.size() - 1 - i]);
            }
            // With equal counts the ratio of the sums is the ratio of the average levels; 0.5 to
            // 1.5 passes.
            EXPECT_NEAR(head / tail, 1.0, 0.5);
        }
    }
}

TEST_F(Catalogue, LoopsPlayInMusicAndOneShotsAreSingletonsInDefault) {
    Marlin::SFXManager& player = Marlin::SFXManager::Instance();
    Marlin::IAudioGroupManager& groups = Marlin::AudioGroupManager::Instance();
    for (const std::string& id : kRequestedIds) {
        SCOPED_TRACE(id);
        const Marlin::SfxClipSettings& entry = *player.IdToSfxCombinedDictionary().at(id);
        const bool loop = kLoops.count(id) != 0;
        EXPECT_TRUE(entry.AdvancedSettings());
        EXPECT_TRUE(entry.IsValidSingletone());
        EXPECT_EQ(entry.IsLoop(), loop);
        if (!loop) {
            EXPECT_TRUE(entry.UseRandomPitch());
            // The strict comparison rules out a range of a single pitch, which would make the
            // random pitch constant.
            EXPECT_LT(entry.MinMaxPitch().min, entry.MinMaxPitch().max);
            EXPECT_GE(entry.MinMaxPitch().min, 0.9f);
            EXPECT_LE(entry.MinMaxPitch().max, 1.1f);
        }
        Marlin::IAudioStream* stream = player.Play(id, true).Get();
        ASSERT_NE(stream, nullptr);
        ASSERT_NE(stream->Clip(), nullptr);
        EXPECT_EQ(stream->Group(), loop ? groups.MusicGroup() : groups.DefaultGroup());
        EXPECT_EQ(stream->Loop(), loop);
        EXPECT_EQ(stream->ID(), id);
        EXPECT_TRUE(stream->Source()->isPlaying());
        // A second request cuts the first: one copy of each sounds.
        player.Play(id, true);
        // The stream from the first request must be gone from the list at once, with no engine
        // step in between.
        EXPECT_EQ(groups.GetStreams(id).size(), 1u);
    }
    // After a while only the loops are left.
    engine.StepSeconds(3.0, 1.0f / 60.0f);
    std::set<std::string> still;
    for (const std::string& id : kRequestedIds) {
        if (!groups.GetStreams(id).empty()) {
            still.insert(id);
        }
    }
    // Comparing whole sets catches both a one-shot that lingers and a loop that has stopped.
    EXPECT_EQ(still, kLoops);
}

TEST(CatalogueLoopback, ARequestIsHeard) {
    engine::Engine engine;
    auto backend = engine::LoopbackAudioBackend::Open();
    ASSERT_NE(backend, nullptr);
    // Taken before the move below, which hands the backend to the audio system and leaves the
    // local pointer empty.
    engine::LoopbackAudioBackend* loopback = backend.get();
    engine.System<engine::AudioSystem>().SetBackend(std::move(backend));
    content::RegisterSfxCatalogue(engine);
    Marlin::SFXManager::Instance();
    engine.StepFrames(2, 1.0f / 60.0f);
    // Drops what the first two frames produced, so the silence check covers only the next 30
    // frames, half a second.
    loopback->ClearCaptured();
    engine.StepFrames(30, 1.0f / 60.0f);
    float silence = 0.0f;
    for (float s : loopback->captured()) {
        silence = std::max(silence, std::abs(s));
    }
    // Exact zero is meant: without a request the mix must contain no signal at all.
    EXPECT_EQ(silence, 0.0f);
    Marlin::SFXManager::Instance().Play("Reception", true);
    // Cleared after the request and before stepping, so the peak below comes only from the frames
    // that follow it.
    loopback->ClearCaptured();
    engine.StepFrames(30, 1.0f / 60.0f);
    float heard = 0.0f;
    for (float s : loopback->captured()) {
        heard = std::max(heard, std::abs(s));
    }
    EXPECT_GT(heard, 0.1f);
}

} // namespace
