#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/event/Event.h"

#include <vector>

namespace engine {

// Sits on the main camera's object and shows the active virtual camera with the highest
// priority (ties: the one activated last). A change of choice blends from the outgoing pose
// to the new camera with ease-in-out over the blend duration (position lerp, rotation slerp,
// field of view lerp); the result is written to this object's transform and its Camera.
//
// The brain never advances itself: whoever owns the frame's camera update calls
// ManualUpdate once per frame (usually from a late frame tick, after everything moved).
class CameraBrain : public Component {
public:
    // Seconds of a blend when no override matches (default 2; 0 cuts).
    float defaultBlendSeconds() const { return _defaultBlendSeconds; }
    void SetDefaultBlendSeconds(float seconds);
    // Blend length from `from` to `to`; null stands for any camera. The closest match
    // wins (both named, then `to` only, then `from` only); a later override replaces an equal one.
    void SetBlendOverride(VirtualCamera* from, VirtualCamera* to, float seconds);

    // Updates the active virtual cameras, makes the choice, advances the blend by
    // `deltaSeconds` and places the camera. Does nothing while the brain is disabled; with no
    // active virtual camera the camera stays where it is.
    void ManualUpdate(float deltaSeconds);

    VirtualCamera* activeCamera() const { return _live.Get(); }
    bool isBlending() const { return _isBlending; }
    // Eased weight of the active camera, 0..1; 1 when not blending.
    float blendWeight() const;
    // The pose placed by the last update.
    const CameraPose& outputPose() const { return _output; }

    // Raised by ManualUpdate when the choice changes: (incoming, outgoing); either may be null.
    Event<VirtualCamera*, VirtualCamera*> liveCameraChanged;

private:
    struct BlendOverride {
        Ref<VirtualCamera> from;
        Ref<VirtualCamera> to;
        bool anyFrom = false;
        bool anyTo = false;
        float seconds = 0;
    };
    float BlendSecondsFor(VirtualCamera* from, VirtualCamera* to) const;
    void Place(const CameraPose& pose);

    float _defaultBlendSeconds = 2;
    std::vector<BlendOverride> _overrides;
    Ref<VirtualCamera> _live;
    // The outgoing side of a blend: followed while that camera lives, else the pose it left.
    Ref<VirtualCamera> _blendFrom;
    CameraPose _fromPose;
    double _blendElapsed = 0;
    double _blendSeconds = 0;
    bool _isBlending = false;
    bool _hasPlaced = false;
    bool _warnedNoCamera = false;
    CameraPose _output;
};

} // namespace engine
