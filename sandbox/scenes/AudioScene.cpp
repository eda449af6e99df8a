/*
 * Builds a row of four pads, where each one plays a synthesised clip on its own timer with a small
 * white box spinning above it. A table drives the scene: a row holds the patch name, the function
 * that makes its clip, a colour and two timings, and one loop turns it into props and components.
 * Clips pass through the engine's resource store, so a later build on the same engine can pick up
 * the stored clip instead of synthesising it again.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthPatches.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/resources/ResourceStore.h"
#include "sandbox/components/SoundPulse.h"
#include "sandbox/components/Spinner.h"
#include "sandbox/kit/SceneKit.h"
#include "sandbox/scenes/SandboxScenes.h"

#include <functional>
#include <memory>
#include <string>

namespace sandbox {
namespace {

// The patch's clip, synthesised once per engine and kept in its resource store.
std::shared_ptr<engine::AudioClip>
PatchClip(engine::Engine& engine, const std::string& name,
          const std::function<std::shared_ptr<engine::AudioClip>(std::string)>& make) {
    const std::string key = "sandbox/" + name;
    // A null result means the store has no such clip yet, and only then is one made.
    if (auto clip = engine.resources().Load<engine::AudioClip>(key)) {
        return clip;
    }
    // The key goes into make because AddClip is given no key of its own: the clip has to carry the
    // name that the next Load asks for.
    auto clip = make(key);
    engine::AddClip(engine.resources(), clip);
    return clip;
}

} // namespace

void BuildAudioScene(engine::Engine& engine, engine::Scene& scene) {
    AddCameraFraming(scene, {0.0f, 6.0f, -9.0f},
                     {.centre = {0, 0.7f, 0.5f}, .halfExtents = {5.4f, 0.8f, 1.0f}});
    AddFloor(scene, {14.0f, 10.0f});

    struct Pad {
        const char* patch;
        std::function<std::shared_ptr<engine::AudioClip>(std::string)> make;
        glm::vec4 colour;
        float intervalSeconds;
        // The first delays run 0.2, 0.5, 0.8 and 1.1 seconds, so the pads come in one after
        // another from left to right before their different intervals pull them apart.
        float firstDelaySeconds;
    };
    const Pad pads[] = {
        {"CoinDing", engine::patches::CoinDing, palette::kGold, 1.6f, 0.2f},
        {"Click", engine::patches::Click, palette::kSky, 1.0f, 0.5f},
        {"SoftPop", engine::patches::SoftPop, palette::kCoral, 0.8f, 0.8f},
        {"Chime", engine::patches::Chime, palette::kLilac, 2.0f, 1.1f},
    };
    // Steps of 3 from -4.5 give -4.5, -1.5, 1.5 and 4.5, centred on x = 0. With pads 1.6 wide the
    // outer edges reach 5.3, just inside the 5.4 half-width the camera frames; a fifth pad would
    // need both numbers changed.
    float x = -4.5f;
    for (const Pad& pad : pads) {
        engine::GameObject& speaker = AddProp(scene, std::string(pad.patch) + " Pad",
                                              {.shape = Shape::Cylinder,
                                               .position = {x, 0.3f, 0.5f},
                                               .size = {1.6f, 0.6f, 1.6f},
                                               .colour = pad.colour});
        speaker.AddComponent<engine::AudioSource>(
            engine::AudioSourceDef{.clip = PatchClip(engine, pad.patch, pad.make),
                                   .volume = 0.8f,
                                   .spatialBlend = 1.0f,
                                   .minDistance = 2.0f,
                                   .maxDistance = 30.0f});
        speaker.AddComponent<SoundPulse>(pad.intervalSeconds, pad.firstDelaySeconds);
        AddProp(scene, std::string(pad.patch) + " Note",
                {.shape = Shape::RoundedBox,
                 .position = {x, 1.2f, 0.5f},
                 .size = glm::vec3(0.45f),
                 .colour = palette::kWhite})
            .AddComponent<Spinner>(glm::vec3(0, 1, 0), 90.0f);
        x += 3.0f;
    }
}

} // namespace sandbox
