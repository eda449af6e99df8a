#pragma once

#include "engine/event/Event.h"

namespace Marlin {

class AudioSettingsLayer;

// The settings one level of the audio stack carries (a stream, a group, the whole application):
// volume 0..1, pitch 0 and up, mute and pause, each announced by its event after it is stored.
class IAudioSettingsLayer {
public:
    virtual ~IAudioSettingsLayer() = default;

    virtual float Volume() const = 0;
    virtual float Pitch() const = 0;
    virtual bool Mute() const = 0;
    virtual bool Pause() const = 0;

    // Raised with the new volume on every write (equal value or not) and every tween step.
    virtual engine::Event<float>& OnVolumeChanged() = 0;
    // Raised with the new pitch on every write and every tween step.
    virtual engine::Event<float>& OnPitchChanged() = 0;
    // Raised with the new value when mute / pause actually changes.
    virtual engine::Event<bool>& OnMute() = 0;
    virtual engine::Event<bool>& OnPause() = 0;
};

// Anything that owns a settings layer: streams, groups and the global settings manager.
class IAudioSettingsContainer {
public:
    virtual ~IAudioSettingsContainer() = default;
    // The container's own layer, owned by it for its whole life and never shared. Writable, so
    // the container helpers can set it.
    virtual AudioSettingsLayer& Settings() = 0;
};

} // namespace Marlin
