#pragma once

#include "engine/core/Component.h"

namespace engine {

// Where the game is heard from: 3D sources are attenuated and panned relative to this
// object's position and rotation. The most recently enabled listener is the main one; with
// none, the listener stands at the origin looking along +Z.
class AudioListener : public Component {
protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace engine
