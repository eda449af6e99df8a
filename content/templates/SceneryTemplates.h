#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

// The scenery pieces a level places by name ("scenery" nodes), each built around its pivot on
// the floor, facing +z: a stove, a medicine cabinet, the trash can, the reception desk, a serving
// counter, a steel cot, a laundry cart and the prisoner van.
std::vector<std::pair<std::string, std::function<void(engine::GameObject&)>>> SceneryTemplates();

} // namespace content
