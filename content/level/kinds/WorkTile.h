#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace content {

// The floor mark of a work place (item sources, the bin): a yellow outline round a faint fill.
void AddWorkTile(engine::GameObject& object, glm::vec2 size);

} // namespace content
