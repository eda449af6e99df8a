/*
 * Beat sets the pulse to 1 with each play; OnFrame lets it run down and turns it into a scale. The
 * two meet only in _pulse.
 */
#include "sandbox/components/SoundPulse.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace sandbox {
namespace {
// The swell dies away in about this long.
constexpr float kSettleSeconds = 0.35f;
} // namespace

void SoundPulse::OnCreate() {
    // Each frame scales from this stored value, not from the current scale, so swells don't
    // compound.
    _restScale = transform().localScale();
}

void SoundPulse::OnEnabled() {
    StopAllRoutines();
    if (gameObject().GetComponent<engine::AudioSource>() == nullptr) {
        engine::Log::Warning("Sound pulse on '" + gameObject().name() + "': no audio source");
        return;
    }
    StartRoutine(Beat());
}

engine::Routine SoundPulse::Beat() {
    co_await engine::WaitForSeconds{_firstDelay};
    for (;;) {
        if (auto* source = gameObject().GetComponent<engine::AudioSource>()) {
            source->Play();
            ++_plays;
            _pulse = 1.0f;
        }
        co_await engine::WaitForSeconds{_interval};
    }
}

void SoundPulse::OnFrame() {
    // Falls in a straight line and stops at 0.
    _pulse = std::max(0.0f, _pulse - time().deltaTime / kSettleSeconds);
    // Eased: a quick swell that settles softly.
    const float eased = _pulse * _pulse;
    // With a swell of 0.35, a pulse of 0.5 eases to 0.25 and gives 1.0875 times the rest scale.
    transform().SetLocalScale(_restScale * (1.0f + _swell * eased));
}

} // namespace sandbox
