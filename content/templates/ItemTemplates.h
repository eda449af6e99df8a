#pragma once

namespace engine {
class GameObject;
}

namespace content {

// The carried items, small and told apart at a glance: a food tray with soup and bread (0.3 m in
// the stack), a white first-aid box with a red cross (0.35), a grey crate (0.4).
void BuildFoodTray(engine::GameObject& root);
void BuildFirstAidKit(engine::GameObject& root);
void BuildCube(engine::GameObject& root);

} // namespace content
