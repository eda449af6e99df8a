/*
 * Picks which virtual camera is shown and moves the real camera to it, blending when the choice
 * changes. ManualUpdate drives it all: it refreshes the registered virtual cameras, asks
 * CameraSystem for the winner, starts or advances a blend, and hands the resulting pose to Place.
 * Place writes that pose to the scene and keeps a copy, from which an interrupted blend can start
 * again. SetBlendOverride feeds the table that BlendSecondsFor searches when a blend begins.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {
// Frame deltas are floats summed in doubles: a blend counts as done this close to its end.
constexpr double kEndToleranceSeconds = 1e-5;

// Cubic ease-in-out (smoothstep): slow start, slow end, 0.5 at the middle.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

bool ValidSeconds(float seconds) {
    return std::isfinite(seconds) && seconds >= 0;
}
} // namespace

void CameraBrain::SetDefaultBlendSeconds(float seconds) {
    WARDEN_FAIL_IF(!ValidSeconds(seconds), Warning, Camera,
                   "Camera brain on '" + gameObject().name() + "': blend of " + std::to_string(seconds) +
                       " s refused (0 or more)");
    _defaultBlendSeconds = seconds;
}

void CameraBrain::SetBlendOverride(VirtualCamera* from, VirtualCamera* to, float seconds) {
    WARDEN_FAIL_IF(!ValidSeconds(seconds), Warning, Camera,
                   "Camera brain on '" + gameObject().name() + "': blend override of " +
                       std::to_string(seconds) + " s refused (0 or more)");
    const bool anyFrom = from == nullptr;
    const bool anyTo = to == nullptr;
    // The "any" flags are compared before the references, so (null, B) and (A, B) are separate
    // entries and setting one leaves the other alone.
    for (auto& o : _overrides) {
        if (o.anyFrom == anyFrom && o.anyTo == anyTo && (anyFrom || o.from == from) &&
            (anyTo || o.to == to)) {
            o.seconds = seconds;
            return;
        }
    }
    _overrides.push_back({Ref<VirtualCamera>(from), Ref<VirtualCamera>(to), anyFrom, anyTo, seconds});
}

float CameraBrain::BlendSecondsFor(VirtualCamera* from, VirtualCamera* to) const {
    // A destroyed camera of an override reads as null and must not turn into "any".
    auto find = [&](bool anyFrom, bool anyTo) -> const BlendOverride* {
        for (const auto& o : _overrides) {
            if (o.anyFrom == anyFrom && o.anyTo == anyTo &&
                (anyFrom || (from != nullptr && o.from == from)) &&
                (anyTo || (to != nullptr && o.to == to))) {
                return &o;
            }
        }
        return nullptr;
    };
    // All four lookups run before the loop, and the order of the list decides. With (A, any) at 1
    // s and (any, B) at 3 s, a change from A to B takes 3 s.
    for (const auto* o : {find(false, false), find(true, false), find(false, true), find(true, true)}) {
        if (o != nullptr) {
            return o->seconds;
        }
    }
    return _defaultBlendSeconds;
}

float CameraBrain::blendWeight() const {
    // A zero length must not reach the division below.
    if (!_isBlending || _blendSeconds <= 0) {
        return 1;
    }
    return EaseInOut(static_cast<float>(_blendElapsed / _blendSeconds));
}

void CameraBrain::ManualUpdate(float deltaSeconds) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // A negative, infinite or NaN delta becomes 0: the cameras are still updated and placed, but
    // no time passes.
    const float dt = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds : 0.0f;
    auto* system = engine().FindSystem<CameraSystem>();
    if (system != nullptr) {
        for (VirtualCamera* v : system->virtualCameras()) {
            v->UpdatePose(dt);
        }
    }
    VirtualCamera* chosen = system != nullptr ? system->HighestPriority() : nullptr;
    VirtualCamera* outgoing = _live.Get();

    if (chosen != outgoing) {
        // The first camera ever shown is a cut, because no placed pose exists yet to blend from.
        // Losing the last camera ends a running blend and places nothing.
        if (chosen != nullptr && _hasPlaced) {
            // Mid-blend the start is the pose on screen now; otherwise the outgoing camera,
            // followed while it lives (a destroyed one leaves the last pose shown).
            if (_isBlending || outgoing == nullptr) {
                _blendFrom.Reset();
                _fromPose = _output;
            } else {
                _blendFrom = outgoing;
                _fromPose = outgoing->pose();
            }
            _blendSeconds = BlendSecondsFor(outgoing, chosen);
            // The frame that changes the camera adds no time, so a blend's first frame has weight
            // 0 and shows the start pose.
            _blendElapsed = 0;
            _isBlending = _blendSeconds > 0;
        } else {
            _isBlending = false;
        }
        _live = chosen;
    } else if (_isBlending) {
        _blendElapsed += dt;
        if (_blendElapsed + kEndToleranceSeconds >= _blendSeconds) {
            _isBlending = false;
        }
    }

    if (chosen != nullptr) {
        CameraPose pose = chosen->pose();
        if (_isBlending) {
            if (const VirtualCamera* from = _blendFrom.Get()) {
                _fromPose = from->pose();
            }
            // Half a second into a 2 s blend, t is 0.25 and w is 0.0625 * 2.5 = 0.15625, so a
            // field of view going from 60 to 40 stands at 56.875.
            const float w = blendWeight();
            pose.position = glm::mix(_fromPose.position, pose.position, w);
            pose.rotation = glm::normalize(glm::slerp(_fromPose.rotation, pose.rotation, w));
            pose.fieldOfViewDegrees =
                _fromPose.fieldOfViewDegrees + (pose.fieldOfViewDegrees - _fromPose.fieldOfViewDegrees) * w;
        }
        Place(pose);
    }
    if (chosen != outgoing) {
        // Last: a subscriber may change cameras or destroy this brain.
        liveCameraChanged.Raise(chosen, outgoing);
    }
}

void CameraBrain::Place(const CameraPose& pose) {
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (auto* camera = gameObject().GetComponent<Camera>()) {
        camera->SetFieldOfView(pose.fieldOfViewDegrees);
    } else if (!_warnedNoCamera) {
        // Place runs on each update that has a camera, so the flag keeps this to one warning per
        // brain.
        _warnedNoCamera = true;
        Log::Warning(LogTag::Camera, "Camera brain on '" + gameObject().name() +
                                         "': no Camera on this object; only the transform is placed");
    }
    _output = pose;
    _hasPlaced = true;
}

} // namespace engine
