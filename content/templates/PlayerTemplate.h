#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The guard the player steers: a procedural figure (teal shirt, dark trousers, white cap) with a
// character controller (radius 0.35, height 1.8, step 0.35, 45 degrees), the joystick movement
// (5 m/s, rotate speed 4), the animator, the carried stack on the back at (0, 1.05, -0.3) holding
// 3, and the hammer and the police stick in the right hand.
void BuildPlayer(engine::GameObject& root);

} // namespace content
