#pragma once

// The interface scene with the audio services made in start-up order and a small sound catalogue.

#include "UiToolkitTestSupport.h"
#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioSettingsManager.h"
#include "app/audio/AudioStreamManager.h"
#include "app/audio/IdToSfxList.h"
#include "app/audio/SFXManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/ResourceStore.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace uikit_test {

// A quiet tone of one second named `name`, long enough to still sound a few frames later.
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name) {
    std::vector<float> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.2f * std::sin(0.0627f * static_cast<float>(i));
    }
    return engine::AudioClip::FromFloat(name, std::move(samples), 1, 44100);
}

struct AudioUiScene : UiScene {
    // Saved choices go into the store before the services read it; Start() makes them.
    void Start() {
        engine.activeScene().CreateObject("AudioGroupManager").AddComponent<Marlin::AudioGroupManager>();
        engine.activeScene()
            .CreateObject("AudioSettingsManager")
            .AddComponent<Marlin::AudioSettingsManager>();
        engine.activeScene().CreateObject("AudioStreamManager").AddComponent<Marlin::AudioStreamManager>();
        Marlin::IdToSfxDictionary catalogue;
        for (const auto& [id, clip] : entries) {
            Marlin::SfxClipSettings entry;
            entry.SetSfxElements({Marlin::SfxElement().SetAudioClip(Tone(clip))});
            if (id == singletonId) {
                entry.SetAdvancedSettings(true).SetSingletone(true);
            }
            catalogue.emplace(id, entry);
        }
        engine.resources().Add<Marlin::IdToSfxList>(
            "ui", std::make_shared<Marlin::IdToSfxList>(std::move(catalogue)));
        engine.activeScene().CreateObject("SFXManager").AddComponent<Marlin::SFXManager>();
    }

    Marlin::IAudioGroupManager& groups() { return Marlin::AudioGroupManager::Instance(); }
    // Streams whose clip is named `clip` and whose source is playing.
    std::vector<Marlin::IAudioStream*> Sounding(const std::string& clip) {
        std::vector<Marlin::IAudioStream*> playing;
        for (Marlin::IAudioStream* s : groups().GetStreamsByClip(std::optional<std::string>(clip))) {
            if (s->Source() != nullptr && s->Source()->isPlaying()) {
                playing.push_back(s);
            }
        }
        return playing;
    }

    // Sound id to clip name; set before Start().
    std::vector<std::pair<std::string, std::string>> entries{
        {"ui.tap", "tap"}, {"dw.settings.open", "open"}, {"dw.settings.close", "close"}};
    // The id of an entry that cuts its own copy still playing.
    std::string singletonId = "ui.tap";
};

} // namespace uikit_test
