/*
 * Tests how audio groups are kept and how streams are found in them. The first test uses a manager
 * alone; the others run on the AudioStack fixture, whose helpers supply the groups and a stream on
 * its own source. The lookup tests start streams in known groups and compare the manager's
 * answers, which follow the order of the groups, with those of a single group. The last two cover
 * a group's own list and a group that is destroyed before its stream.
 */
#include "app/audio/AudioGroup.h"

#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioStackTestSupport.h"
#include "app/audio/AudioStream.h"

#include <gtest/gtest.h>

namespace {

using audiostack_test::AudioStack;
using audiostack_test::Clip;
using Marlin::AudioGroup;
using Marlin::AudioGroupManager;
using Marlin::IAudioStream;

TEST(AudioGroupManagerTest, MusicComesFirstDefaultSecondAndAskingCreates) {
    engine::Engine engine;
    auto& manager = engine.activeScene().CreateObject("AudioGroupManager").AddComponent<AudioGroupManager>();
    // Both groups exist before anything has asked for them. Groups()[0] and [1] are read next, so
    // a wrong size has to end the test here.
    ASSERT_EQ(manager.Groups().size(), 2u);
    EXPECT_EQ(manager.Groups()[0]->ID(), "Music");
    EXPECT_EQ(manager.Groups()[1]->ID(), "Default");
    EXPECT_EQ(manager.GetGroup("Music"), manager.MusicGroup());
    EXPECT_EQ(manager.GetGroup("Default"), manager.DefaultGroup());
    // Asking without an id gives null and creates nothing, which the unchanged count on the next
    // line confirms.
    EXPECT_EQ(manager.GetGroup(std::nullopt), nullptr);
    EXPECT_EQ(manager.Groups().size(), 2u);

    // An unknown id creates a group, so the count goes from 2 to 3. Asking again returns the same
    // object and the count stays at 3.
    Marlin::IAudioGroup* lower = manager.GetGroup("music"); // ids are case-sensitive
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, manager.MusicGroup());
    EXPECT_EQ(manager.Groups().size(), 3u);
    EXPECT_EQ(manager.GetGroup("music"), lower);
    EXPECT_EQ(manager.Groups().size(), 3u);
}

class GroupLookups : public AudioStack {
protected:
    // A stream on its own source, with an id and a clip, in `group`.
    IAudioStream& Stream(const std::optional<std::string>& id, Marlin::IAudioGroup* group,
                         std::shared_ptr<engine::AudioClip> clip) {
        // Everything is set on the builder before Play, so the stream is already in its group with
        // its clip when a test starts looking. A missing id is passed on as it is.
        auto& stream = OwnStream();
        Marlin::AudioStream::Builder(stream).SetID(id).SetClip(std::move(clip)).SetGroup(group).Play();
        return stream;
    }
};

TEST_F(GroupLookups, ByIdTheFirstGroupAnswersAndAllGroupsAreCollectedInOrder) {
    auto clip = Clip("hum");
    // The stream in "Default" is started first on purpose: the lookups below still put the one in
    // "Music" first, which shows that the order of the groups decides and not the order of
    // starting.
    IAudioStream& inDefault = Stream("A", groups().DefaultGroup(), clip);
    IAudioStream& inMusic = Stream("A", groups().MusicGroup(), clip);
    IAudioStream& other = Stream("B", groups().MusicGroup(), clip);
    Stream(std::nullopt, groups().MusicGroup(), clip); // no id: never matches

    EXPECT_EQ(groups().GetStream("A"), &inMusic);
    EXPECT_EQ(groups().GetStreams("A"), (std::vector<IAudioStream*>{&inMusic, &inDefault}));
    EXPECT_EQ(groups().GetStream("B"), &other);
    EXPECT_EQ(groups().GetStream("a"), nullptr);
    EXPECT_EQ(groups().GetStream(std::nullopt), nullptr);
    EXPECT_TRUE(groups().GetStreams("missing").empty());

    // The group answers none for none, the manager an empty list.
    EXPECT_EQ(groups().DefaultGroup()->GetStreams(std::nullopt), std::nullopt);
    EXPECT_TRUE(groups().GetStreams(std::nullopt).empty());
    EXPECT_EQ(groups().MusicGroup()->GetStreams("A"), (std::vector<IAudioStream*>{&inMusic}));
    // An id that matches nothing gives an empty list, whereas no id at all gives nullopt. Callers
    // of a single group can tell the two apart; the manager's list cannot show the difference.
    EXPECT_EQ(groups().MusicGroup()->GetStreams("missing"), std::vector<IAudioStream*>{});
}

TEST_F(GroupLookups, ByClipItselfOrItsName) {
    auto hum = Clip("hum");
    auto twin = Clip("hum"); // another clip with the same name
    IAudioStream& first = Stream("1", groups().DefaultGroup(), hum);
    IAudioStream& second = Stream("2", groups().MusicGroup(), twin);

    // A clip pointer matches by identity, so the twin finds only its own stream although both
    // clips are called "hum". A name matches both.
    EXPECT_EQ(groups().GetStreamByClip(twin.get()), &second);
    EXPECT_EQ(groups().GetStreamByClip(std::string("hum")), &second); // "Music" is asked first
    EXPECT_EQ(groups().GetStreamsByClip(std::string("hum")), (std::vector<IAudioStream*>{&second, &first}));
    EXPECT_EQ(groups().GetStreamsByClip(hum.get()), std::vector<IAudioStream*>{&first});
    // The null pointer and the empty optional select different overloads, one by clip and one by
    // name, so each is checked separately.
    EXPECT_EQ(groups().DefaultGroup()->GetStreamByClip(nullptr), nullptr);
    EXPECT_EQ(groups().DefaultGroup()->GetStreamsByClip(nullptr), std::nullopt);
    EXPECT_EQ(groups().DefaultGroup()->GetStreamsByClip(std::optional<std::string>()), std::nullopt);
    EXPECT_TRUE(groups().GetStreamsByClip(nullptr).empty());

    // A stream whose clip was cleared is not found by the clip's name any more.
    static_cast<Marlin::AudioStream&>(first).SetClip(nullptr);
    EXPECT_EQ(groups().DefaultGroup()->GetStreamByClip(std::string("hum")), nullptr);
    EXPECT_EQ(groups().GetStreamsByClip(std::string("hum")), std::vector<IAudioStream*>{&second});
}

TEST_F(GroupLookups, AGroupRemovesTheFirstOccurrenceOnly) {
    AudioGroup group("G");
    auto& stream = OwnStream();
    group.Add(stream);
    // Adding does not filter duplicates: the stream is listed twice and takes two removals. The
    // third finds nothing and reports false.
    group.Add(stream);
    EXPECT_EQ(group.Streams().size(), 2u);
    EXPECT_TRUE(group.Remove(stream));
    EXPECT_EQ(group.Streams().size(), 1u);
    EXPECT_TRUE(group.Remove(stream));
    EXPECT_FALSE(group.Remove(stream));
}

TEST_F(GroupLookups, AStreamOutlivingItsGroupForgetsIt) {
    auto& stream = OwnStream();
    {
        // The inner block ends the group's life while its stream still exists. The stream must
        // then answer null instead of keeping a pointer to the destroyed group.
        AudioGroup shortLived("Temporary");
        Marlin::AudioStream::Builder(stream).SetClip(Clip("hum")).SetGroup(&shortLived).Play();
        EXPECT_EQ(stream.Group(), &shortLived);
    }
    EXPECT_EQ(stream.Group(), nullptr);
    global().SetVolume(0.5f); // the stream recomputes without the gone group
    // With the group gone and the stream's own volume untouched, the global 0.5 is all that is
    // left to lower the source.
    EXPECT_FLOAT_EQ(stream.Source()->volume(), 0.5f);
    engine.Destroy(stream.gameObject());
    // One frame lets the destruction run, so that tearing down a stream that has lost its group is
    // covered too.
    Frames(1);
}

} // namespace
