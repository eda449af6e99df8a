#pragma once

#include "app/audio/IAudioSettingsLayer.h"
#include "app/audio/OverrideAudioSettingsFlag.h"
#include "app/pools/PooledRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Marlin {

class IAudioGroup;

// One playing sound as its callers see it. Streams are components: a pointer is good for the
// current call; keep an AudioStreamHandle to hold on to one.
class IAudioStream : public IAudioSettingsContainer {
public:
    // The look-up id; none (nullopt) unless one was set. An empty string is an id like any other.
    virtual const std::optional<std::string>& ID() const = 0;
    virtual bool Loop() const = 0;
    virtual const std::shared_ptr<engine::AudioClip>& Clip() const = 0;
    // The engine source that makes the sound; null when the stream was made without one.
    virtual engine::AudioSource* Source() const = 0;
    // The group the stream is in, or null.
    virtual IAudioGroup* Group() const = 0;
    // Group settings this stream ignores.
    virtual OverrideAudioSettingsFlag OverrideGroupFlags() const = 0;
    // The combined pause state last applied to the source.
    virtual bool IsPaused() const = 0;
    // Stops the source, then runs the completion callbacks at once.
    virtual void Stop() = 0;
    // Appends a callback run once when the sound ends or is stopped.
    virtual void SetOnComplete(std::function<void()> callback) = 0;
};

// A stream kept across frames: reads as none once the stream is destroyed or, when pooled, once
// it goes back to its pool (at the end of its sound or when stopped), even after the pool hands
// the same copy out again.
using AudioStreamHandle = PooledRef<IAudioStream>;

} // namespace Marlin
