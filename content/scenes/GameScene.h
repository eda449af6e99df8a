#pragma once

namespace engine {
class Scene;
}

namespace prison {
struct Level;
}

namespace content {

// The "Game" scene: the camera on the player, the light, the interface (wallet display at the
// top, joystick at the bottom, the save notice, the settings gear in the top right corner), the
// level registry and the composition root, then the level's objects under "Prison" (the
// saveables' authoring helper sits there too) and the navmesh from the level's floors and
// obstacles.
void BuildGameScene(engine::Scene& scene, const prison::Level& level);

} // namespace content
