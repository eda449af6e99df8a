#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace prison {

class Player;

// The view that follows the player until the camera rig arrives: a virtual camera on the
// player at a fixed world offset, looking at it, with a lens that holds a 34 degree horizontal
// field on a portrait screen and a 50 degree vertical one on a landscape screen (enough depth
// ahead of the guard to see the rooms above the hall).
class FollowCamera : public engine::Component {
public:
    explicit FollowCamera(engine::VirtualCamera& view) : _view(&view) {}

    void Construct(Player& player);
    void InjectDependencies(engine::di::Container& container) override;

    // The vertical field of view, degrees, for a screen of `aspect` (width / height).
    static float FieldOfViewFor(float aspect);

protected:
    void OnFrame() override;

private:
    engine::Ref<engine::VirtualCamera> _view;
};

} // namespace prison
