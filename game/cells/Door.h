#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class HingeJoint;
} // namespace engine

namespace prison {

// A swinging cell door: creaks once per opening (past 10 degrees); it must come back within 2
// degrees of closed before it can creak again.
class Door : public engine::Component {
public:
    engine::Ref<engine::HingeJoint> _hingeJoint;
    engine::Ref<engine::AudioSource> _audioSource;

    bool WasOpen() const { return _wasOpen; }
    bool WasClosed() const { return _wasClosed; }

protected:
    void OnFrame() override;

private:
    bool _wasOpen = false;
    bool _wasClosed = true;
};

} // namespace prison
