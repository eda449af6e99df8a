#include "game/cells/Door.h"

#include "../GameTestFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthPatches.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"

namespace {

// A cell door hinged at the origin about +Y, a 1.4 m leaf along +X, pushed by the player's body;
// the creaks are counted frame by frame (each one stopped once heard).
class DoorTest : public game_test::ZoneFixture {
protected:
    DoorTest() {
        Build([&] {
            auto& hingeObject = scene().CreateObject("Door");
            auto& leaf = scene().CreateObject("Leaf", &hingeObject);
            leaf.transform().SetLocalPosition(glm::vec3(0.7f, 1.0f, 0.0f));
            auto& volume =
                leaf.AddComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(1.4f, 2.0f, 0.1f));
            volume.isTrigger = true;
            hinge = &hingeObject.AddComponent<engine::HingeJoint>();
            hinge->doorVolume = &volume;
            source = &hingeObject.AddComponent<engine::AudioSource>();
            source->SetClip(engine::patches::Click());
            door = &hingeObject.AddComponent<prison::Door>();
            door->_hingeJoint = hinge;
            door->_audioSource = source;
        });
    }

    // Runs `frames` frames with the body at `at` and returns the creaks heard.
    int Creaks(glm::vec3 at, int frames) {
        player->transform().SetPosition(at);
        int heard = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (source->isPlaying()) {
                ++heard;
                source->Stop();
            }
        }
        return heard;
    }

    engine::HingeJoint* hinge = nullptr;
    engine::AudioSource* source = nullptr;
    prison::Door* door = nullptr;
};

TEST_F(DoorTest, CreaksOncePerOpeningAndAgainOnlyAfterClosing) {
    const glm::vec3 leaning(0.5f, 0.0f, 0.1f);
    EXPECT_EQ(Creaks(kFarAway, 10), 0);
    EXPECT_TRUE(door->WasClosed());

    EXPECT_EQ(Creaks(leaning, 60), 1);
    EXPECT_GT(std::abs(hinge->angle()), 10.0f);
    EXPECT_TRUE(door->WasOpen());

    // Swinging back part way and being pushed again makes no second sound.
    EXPECT_EQ(Creaks(kFarAway, 8), 0);
    EXPECT_GT(std::abs(hinge->angle()), 2.0f);
    EXPECT_EQ(Creaks(leaning, 30), 0);

    // Left alone it settles shut; the next opening creaks again.
    EXPECT_EQ(Creaks(kFarAway, 200), 0);
    EXPECT_LE(std::abs(hinge->angle()), 2.0f);
    EXPECT_TRUE(door->WasClosed());
    EXPECT_EQ(Creaks(leaning, 60), 1);
}

} // namespace
