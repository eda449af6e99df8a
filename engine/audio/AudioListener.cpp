/*
 * Registers the listener with the audio system while it is enabled; disabling tolerates a system
 * that is already gone.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioListener::OnEnabled() {
    engine().System<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisabled() {
    if (AudioSystem* system = engine().FindSystem<AudioSystem>()) {
        system->RemoveListener(*this);
    }
}

} // namespace engine
