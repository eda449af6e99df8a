/*
 * Advances a phase by the frame time and writes the fill derived from it to the Image, which is
 * looked up anew each frame.
 */
#include "sandbox/components/FillCycler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <cmath>

namespace sandbox {

void FillCycler::OnCreate() {
    // The negated comparison catches a NaN period as well as zero and negative ones.
    if (!(_period > 0)) {
        engine::Log::Warning("Fill cycler on '" + gameObject().name() +
                             "': period must be positive; using 2 s");
        _period = 2.0f;
    }
    if (gameObject().GetComponent<engine::Image>() == nullptr) {
        engine::Log::Warning("Fill cycler on '" + gameObject().name() + "': no Image to fill");
    }
}

// With ping-pong, phase 0.25 gives 0.5, phase 0.5 gives 1 and phase 0.75 gives 0.5 again.
float FillCycler::FillAt(float phase) const {
    if (_pingPong) {
        return phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f;
    }
    return phase;
}

void FillCycler::OnFrame() {
    _phase = std::fmod(_phase + time().deltaTime / _period, 1.0f);
    if (auto* image = gameObject().GetComponent<engine::Image>()) {
        image->SetFillAmount(FillAt(_phase));
    }
}

} // namespace sandbox
