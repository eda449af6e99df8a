#pragma once

// Shared by the audio stack tests: an engine with the three audio services made in start-up
// order, clips of known length, and frame stepping.

#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioSettingsManager.h"
#include "app/audio/AudioStream.h"
#include "app/audio/AudioStreamManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace audiostack_test {

constexpr float kFrame = 1.0f / 60.0f;

// A quiet sine of `seconds`, named `name`.
inline std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds = 0.5) {
    const auto frames = static_cast<std::size_t>(seconds * 44100);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] = 0.25f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / 44100.0f);
    }
    return engine::AudioClip::FromFloat(name, std::move(samples), 1, 44100);
}

class AudioStack : public ::testing::Test {
protected:
    AudioStack() {
        for (const char* name : {"AudioGroupManager", "AudioSettingsManager", "AudioStreamManager"}) {
            objects.push_back(&engine.activeScene().CreateObject(name));
        }
        objects[0]->AddComponent<Marlin::AudioGroupManager>();
        objects[1]->AddComponent<Marlin::AudioSettingsManager>();
        objects[2]->AddComponent<Marlin::AudioStreamManager>();
    }

    Marlin::IAudioGroupManager& groups() { return Marlin::AudioGroupManager::Instance(); }
    Marlin::AudioSettingsLayer& global() { return Marlin::AudioSettingsManager::Instance().Settings(); }
    Marlin::Pool& pool() { return *Marlin::AudioStreamManager::Registered()->StreamPool(); }
    void Frames(int n) { engine.StepFrames(n, kFrame); }

    // A stream on a new object of the active scene, bound to its own source.
    Marlin::AudioStream& OwnStream(const std::string& name = "speaker") {
        auto& source = engine.activeScene().CreateObject(name).AddComponent<engine::AudioSource>();
        return Marlin::AudioStream::CreateFromSource(source);
    }

    engine::Engine engine;
    std::vector<engine::GameObject*> objects;
};

} // namespace audiostack_test
