/*
 * Checks sounds that are requested by id. Catalogues of entries go into the engine's resource
 * store, the player merges them into one dictionary, and a request picks a clip, volume and pitch
 * from the entry and plays them on a stream from the pool. The dictionary is built once, so a test
 * has to add its lists before the player first reads them. Singletons rely on the ID a stream
 * carries: a new request can cut an earlier copy only if it finds it under the requested id.
 * Random picks come from the engine's generator, which a test can seed and replay.
 */
#include "app/audio/SFXManager.h"

#include "app/audio/AudioStackTestSupport.h"
#include "app/audio/AudioStreamExtensions.h"
#include "app/audio/IdToSfxList.h"
#include "engine/core/Random.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using audiostack_test::AudioStack;
using audiostack_test::Clip;
using Marlin::IAudioStream;
using Marlin::IdToSfxDictionary;
using Marlin::IdToSfxList;
using Marlin::MinMax;
using Marlin::SfxClipSettings;
using Marlin::SfxElement;
using Marlin::SFXManager;

// Leaves the element's advanced settings off, so a volume set on it has no effect until a test
// switches them on.
SfxElement Element(std::shared_ptr<engine::AudioClip> clip) {
    return SfxElement().SetAudioClip(std::move(clip));
}

// An entry of one clip of `seconds`.
SfxClipSettings Entry(const std::string& clipName, double seconds = 1.0) {
    return SfxClipSettings().SetSfxElements({Element(Clip(clipName, seconds))});
}

class Sfx : public AudioStack {
protected:
    // Adds a catalogue asset under `name`; SFXManager() makes the player that reads them all.
    void AddList(const std::string& name, IdToSfxDictionary dictionary) {
        engine.resources().Add<IdToSfxList>(name, std::make_shared<IdToSfxList>(std::move(dictionary)));
    }
    // Looks for a registered player before making one, so repeated calls in a test reach the same
    // player and the same merged dictionary.
    SFXManager& Player() {
        if (SFXManager* registered = SFXManager::Registered()) {
            return *registered;
        }
        return engine.activeScene().CreateObject("SFXManager").AddComponent<SFXManager>();
    }
    // Streams are found by the ID they carry, which is not necessarily the key they were requested
    // with, and those whose source is silent or paused are left out.
    std::vector<IAudioStream*> Playing(const std::string& id) {
        std::vector<IAudioStream*> playing;
        for (IAudioStream* s : groups().GetStreams(id)) {
            if (s->Source()->isPlaying()) {
                playing.push_back(s);
            }
        }
        return playing;
    }
};

TEST_F(Sfx, ASingletonCutsTheCopyStillPlaying) {
    IdToSfxDictionary d;
    d.emplace("Single", Entry("single").SetAdvancedSettings(true).SetSingletone(true));
    AddList("list", std::move(d));
    int firstCompleted = 0;
    // Goes through the builder instead of Play, because the test needs to attach its own
    // completion callback to the first copy.
    auto builder = Player().GetStreamBuilder("Single", true);
    ASSERT_TRUE(builder.has_value());
    builder->SetOnComplete([&] { ++firstCompleted; }).Play();
    Frames(3);
    // The entry is a singleton and auto-stop is on, so the first copy is stopped before the new
    // one sounds. Its callback has run by the time this returns, and its stream is back in the
    // pool, hence one active item.
    Player().Play("Single", true);
    EXPECT_EQ(firstCompleted, 1);
    EXPECT_EQ(Playing("Single").size(), 1u);
    EXPECT_EQ(pool().ActiveItems().size(), 1u);

    // Without auto-stop both sound.
    Player().Play("Single", false);
    EXPECT_EQ(Playing("Single").size(), 2u);
}

TEST(SFXManagerSingletons, OnlyValidSingletonsCarryingTheRequestedIdAreCut) {
    struct Case {
        const char* name;
        SfxClipSettings entry;
        std::optional<std::string> streamId; // what the streams carry
        std::size_t playing;                 // copies sounding after two requests
        bool invalidSingleton;
    };
    // Cutting needs three things: a singleton, advanced settings, and a stream ID equal to the
    // requested key. Without advanced settings the stream carries no ID; with a custom one it
    // carries "Other" while "Id" is looked for. In both cases the first copy is not found and two
    // sound. An ID of blanks alone makes the singleton invalid.
    const Case cases[] = {
        {"not a singleton", Entry("a").SetAdvancedSettings(true), "Id", 2, false},
        {"valid singleton", Entry("b").SetAdvancedSettings(true).SetSingletone(true), "Id", 1, false},
        {"singleton without advanced settings", Entry("c").SetSingletone(true), std::nullopt, 2, false},
        {"custom id other than the key",
         Entry("d").SetAdvancedSettings(true).SetSingletone(true).SetUseCustomId(true).SetId("Other"),
         "Other", 2, false},
        {"blank custom id",
         Entry("e").SetAdvancedSettings(true).SetSingletone(true).SetUseCustomId(true).SetId(" \t"), " \t", 2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, because the player reads its catalogues once and would
        // otherwise keep the first case's entry.
        engine::Engine engine;
        IdToSfxDictionary d;
        d.emplace("Id", c.entry);
        engine.resources().Add<IdToSfxList>("list", std::make_shared<IdToSfxList>(std::move(d)));
        SFXManager& player = SFXManager::Instance();
        ASSERT_NE(player.Play("Id", true), nullptr);
        engine.StepFrames(2, audiostack_test::kFrame);
        IAudioStream* second = player.Play("Id", true).Get();
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->ID(), c.streamId);
        std::size_t playing = 0;
        // Counts over the pool's active objects rather than by ID, since some cases play streams
        // with no ID or with one other than the key.
        for (const auto& copy : Marlin::AudioStreamManager::Registered()->StreamPool()->ActiveItems()) {
            playing += copy->GetComponent<engine::AudioSource>()->isPlaying() ? 1 : 0;
        }
        EXPECT_EQ(playing, c.playing);
        EXPECT_EQ(player.IdToSfxCombinedDictionary().at("Id")->IsInvalidSingletone(), c.invalidSingleton);
        // Valid and invalid divide the singletons between them; an ordinary entry is neither. The
        // singleton without advanced settings counts as valid here even though its copies are not
        // cut.
        EXPECT_EQ(player.IdToSfxCombinedDictionary().at("Id")->IsValidSingletone(),
                  c.entry.IsSingletone() && !c.invalidSingleton);
    }
}

TEST_F(Sfx, AnUnknownIdPlaysASilentStreamThatReturnsAtItsFirstTick) {
    AddList("list", {});
    engine::LogCapture log;
    IAudioStream* silent = Player().Play("Nothing", true).Get();
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->Clip(), nullptr);
    EXPECT_EQ(pool().ActiveItems().size(), 1u);
    Frames(1);
    EXPECT_TRUE(pool().ActiveItems().empty());
    EXPECT_TRUE(log.Lines().empty());
    // Ids compare exactly.
    EXPECT_TRUE(Player().IdToSfxCombinedDictionary().empty());
}

TEST_F(Sfx, AnEntryWithoutVariantsYieldsNoneAndTakesNoStream) {
    IdToSfxDictionary d;
    d.emplace("Empty", SfxClipSettings().SetSfxElements({}));
    AddList("list", std::move(d));
    // Differs from an unknown id, which plays a silent stream. An entry that exists but has no
    // variants answers none and leaves the pool alone, so callers have to expect an empty result
    // here.
    EXPECT_FALSE(Player().GetStreamBuilder("Empty", true).has_value());
    EXPECT_EQ(Player().Play("Empty", true), nullptr);
    EXPECT_TRUE(pool().ActiveItems().empty());
}

TEST_F(Sfx, CataloguesMergeInStoreOrderAndTheFirstDefinitionWins) {
    IdToSfxDictionary b;
    b.emplace("Shared", Entry("from b"));
    b.emplace("OnlyB", Entry("only b"));
    IdToSfxDictionary a;
    a.emplace("Shared", Entry("from a"));
    // Added first on purpose: if the order of adding decided, "from b" would win below.
    AddList("b_list", std::move(b));
    AddList("a_list", std::move(a)); // the store returns assets by name: a_list first
    // A reference into the player, taken before the late catalogue is added, so the checks at the
    // end look at the same dictionary.
    const auto& combined = Player().IdToSfxCombinedDictionary();
    ASSERT_EQ(combined.size(), 2u);
    EXPECT_EQ(combined.at("Shared")->SfxElements()[0].AudioClip()->name(), "from a");
    EXPECT_EQ(combined.at("Shared")->DictionaryId(), "Shared");
    // This entry was given no custom ID, so its Id() falls back to the key it is stored under.
    EXPECT_EQ(combined.at("OnlyB")->Id(), "OnlyB");
    EXPECT_EQ(Player().Play("Shared", true)->Clip()->name(), "from a");
    EXPECT_EQ(Player().Play("shared", true)->Clip(), nullptr); // case-sensitive

    // Built once: a catalogue added later is not seen.
    IdToSfxDictionary late;
    late.emplace("Late", Entry("late"));
    AddList("c_list", std::move(late));
    EXPECT_EQ(combined.count("Late"), 0u);
    EXPECT_EQ(Player().Play("Late", true)->Clip(), nullptr);
}

TEST_F(Sfx, PlainEntriesPickEveryVariantAtFullVolumeAndPitch) {
    IdToSfxDictionary d;
    d.emplace("Three",
              SfxClipSettings()
                  .SetSfxElements({Element(Clip("one")), Element(Clip("two")), Element(Clip("three"))})
                  .SetVolume(0.2f) // ignored without advanced settings
                  .SetIsLoop(true));
    AddList("list", std::move(d));
    std::set<std::string> picked;
    // If the three variants are equally likely, one given variant stays away for 60 draws with a
    // chance of (2/3)^60, about 1 in 37 billion, so the set below is complete for practical
    // purposes.
    for (int i = 0; i < 60; ++i) {
        IAudioStream* stream = Player().Play("Three", true).Get();
        picked.insert(stream->Clip()->name());
        EXPECT_FLOAT_EQ(stream->Settings().Volume(), 1.0f);
        EXPECT_FLOAT_EQ(stream->Settings().Pitch(), 1.0f);
        EXPECT_FALSE(stream->Loop());
        // Without advanced settings the key is not passed on as an ID, so such a stream cannot be
        // found by the id it was requested with.
        EXPECT_EQ(stream->ID(), std::nullopt);
        EXPECT_EQ(stream->Group(), groups().DefaultGroup());
        // No frames are stepped in this loop, so nothing would end by itself; stopping the stream
        // here lets the pool hand it out again.
        Marlin::AudioStreamExtensions::Stop(stream);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"one", "two", "three"}));
}

TEST_F(Sfx, VolumeFactorsMultiplyAndClamp) {
    struct Case {
        const char* name;
        SfxClipSettings entry;
        float low, high;
    };
    // The first case multiplies the element's 0.5 with a draw between 0.5 and 0.7, giving 0.25 to
    // 0.35. In the second the draw is at least 1.2, so the result is cut to exactly 1.
    const Case cases[] = {
        {"random entry x fixed element",
         SfxClipSettings()
             .SetSfxElements({Element(Clip("x")).SetAdvancedSettings(true).SetVolume(0.5f)})
             .SetAdvancedSettings(true)
             .SetUseRandomVolume(true)
             .SetMinMaxVolume({0.5f, 0.7f}),
         0.25f, 0.35f},
        {"above 1 is clamped",
         Entry("y").SetAdvancedSettings(true).SetUseRandomVolume(true).SetMinMaxVolume({1.2f, 1.5f}), 1.0f,
         1.0f},
        {"fixed element volume ignored without its advanced settings",
         SfxClipSettings()
             .SetSfxElements({Element(Clip("z")).SetVolume(0.1f)})
             .SetAdvancedSettings(true)
             .SetVolume(0.6f),
         0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 20; ++i) {
            // Asks the entry directly, without a catalogue or player. The builder is dropped at
            // the end of each pass without playing, which gives its stream back.
            auto builder = c.entry.GetStreamBuilder(engine.random());
            ASSERT_TRUE(builder.has_value());
            const float volume = builder->Stream()->Settings().Volume();
            // The small margin covers float rounding in the product, such as a draw right at the
            // edge of the range.
            EXPECT_GE(volume, c.low - 1e-6f);
            EXPECT_LE(volume, c.high + 1e-6f);
        }
    }
}

TEST_F(Sfx, DrawsComeFromTheEngineRandomInAFixedOrder) {
    IdToSfxDictionary d;
    d.emplace("Drawn", SfxClipSettings()
                           .SetSfxElements({Element(Clip("e0")), Element(Clip("e1"))
                                                                     .SetAdvancedSettings(true)
                                                                     .SetUseRandomVolume(true)
                                                                     .SetMinMaxVolume({0.6f, 0.9f})
                                                                     .SetUseRandomPitch(true)
                                                                     .SetMinMaxPitch({0.8f, 0.9f})})
                           .SetAdvancedSettings(true)
                           .SetUseRandomVolume(true)
                           .SetMinMaxVolume({0.5f, 1.0f})
                           .SetUseRandomPitch(true)
                           .SetMinMaxPitch({1.1f, 1.3f}));
    AddList("list", std::move(d));
    SFXManager& player = Player();
    // Each request reseeds both generators with seed + request, so a mismatch in one does not
    // carry over to the next.
    for (std::uint64_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        for (int request = 0; request < 4; ++request) {
            // Replay the draws the entry makes: variant, entry volume, variant volume, entry
            // pitch, variant pitch (a variant without random factors draws nothing).
            engine::Random expected(seed + static_cast<std::uint64_t>(request));
            // The upper bound is left out, so the index is 0 or 1, matching the two variants.
            const int index = expected.Range(0, 2);
            float volume = expected.Range(0.5f, 1.0f);
            // Variant 1 alone has random factors. A draw made here for variant 0 would shift the
            // sequence and give its pitch the wrong number.
            if (index == 1) {
                volume *= expected.Range(0.6f, 0.9f);
            }
            float pitch = expected.Range(1.1f, 1.3f);
            if (index == 1) {
                // For variant 1 the two pitch draws multiply to somewhere between 1.1 x 0.8 = 0.88
                // and 1.3 x 0.9 = 1.17.
                pitch *= expected.Range(0.8f, 0.9f);
            }
            // Seeded right before the request, so nothing else can draw from the engine's
            // generator in between and move the sequence.
            engine.random().Seed(seed + static_cast<std::uint64_t>(request));
            IAudioStream* stream = player.Play("Drawn", true).Get();
            EXPECT_EQ(stream->Clip()->name(), index == 0 ? "e0" : "e1");
            EXPECT_FLOAT_EQ(stream->Settings().Volume(), volume);
            EXPECT_FLOAT_EQ(stream->Settings().Pitch(), pitch);
            // The other layers' pitch is untouched in this test, so the stream's own pitch reaches
            // the source unchanged.
            EXPECT_FLOAT_EQ(stream->Source()->pitch(), pitch);
            Marlin::AudioStreamExtensions::Stop(stream);
        }
    }
}

TEST_F(Sfx, AdvancedEntriesSetIdGroupLoopAndFlags) {
    IdToSfxDictionary d;
    d.emplace("Ambience", Entry("wind")
                              .SetAdvancedSettings(true)
                              .SetIsLoop(true)
                              .SetUseCustomGroup(true)
                              .SetCustomGroup("Weather")
                              .SetOverrideAudioGroupSettings(Marlin::OverrideAudioSettingsFlag::Mute));
    d.emplace("Song",
              Entry("song").SetAdvancedSettings(true).SetUseCustomGroup(true).SetCustomGroup("Music"));
    AddList("list", std::move(d));
    // An id with no streams gives an empty list, not an error.
    EXPECT_EQ(groups().GetStreams("Ambience").size(), 0u);
    // The count is taken before the first request, so the check below shows that exactly one group
    // was made for it.
    const std::size_t groupsBefore = Marlin::AudioGroupManager::Registered()->Groups().size();
    IAudioStream* ambience = Player().Play("Ambience", true).Get();
    ASSERT_NE(ambience->Group(), nullptr);
    EXPECT_EQ(ambience->Group()->ID(), "Weather"); // made on the first request
    EXPECT_EQ(Marlin::AudioGroupManager::Registered()->Groups().size(), groupsBefore + 1);
    EXPECT_EQ(ambience->ID(), "Ambience");
    EXPECT_TRUE(ambience->Loop());
    EXPECT_EQ(ambience->OverrideGroupFlags(), Marlin::OverrideAudioSettingsFlag::Mute);
    // The entry overrides the group's mute, so muting "Weather" must leave this source audible.
    ambience->Group()->Settings().SetMute(true);
    EXPECT_FALSE(ambience->Source()->isMuted());
    // 120 frames are 2 s, twice the length of the 1 s clip.
    Frames(120); // a loop does not complete
    EXPECT_TRUE(ambience->Source()->isPlaying());
    // The name "Music" leads to the group that MusicGroup() returns, so a custom group name can
    // also pick an existing group.
    EXPECT_EQ(Player().Play("Song", true)->Group(), groups().MusicGroup());
}

TEST(SFXManagerHotInstance, IsMadeOnceAndPlaysNothingWithAnEmptyCatalogue) {
    engine::Engine engine;
    // The capture has to start before the first Instance() call, which is the one that logs.
    // Finding the message once shows that the second call made no further player.
    engine::LogCapture log;
    SFXManager& player = SFXManager::Instance();
    EXPECT_EQ(&SFXManager::Instance(), &player);
    EXPECT_EQ(log.Count("SFXManager wasn't created. Creating hot instance."), 1);
    EXPECT_NE(engine.persistentScene().Find("SFXManager_HOT_INSTANCE"), nullptr);
    EXPECT_EQ(engine.persistentScene().FindObjectsOfType<SFXManager>().size(), 1u);
    // The engine has no catalogues at all, so the id is unknown and the request plays a stream
    // without a clip instead of failing.
    IAudioStream* stream = player.Play("BackgroundMusic", true).Get();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Clip(), nullptr);
}

} // namespace
