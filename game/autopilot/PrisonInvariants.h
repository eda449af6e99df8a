#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace prison {

// The prison's bookkeeping rules that hold after every frame: every jailed prisoner (in a cell's
// list and not leaving) has an active bed that names it, no bed is held by two of them, a bed
// reserved or occupied names its prisoner, every queue stays within its places, and no queue,
// prisoner list or bed holds an entry that reads as none. One line per broken rule; empty when
// all hold.
std::vector<std::string> CheckPrisonInvariants(const engine::Scene& scene);

} // namespace prison
