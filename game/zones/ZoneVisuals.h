#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace prison {

class MoneyKeeper;
class TackingMoneyZone;

// Looks of the zones: banknotes, heaps on their mats, and paid-zone floor tiles.
namespace zone_templates {
inline constexpr const char* kBanknote = "Banknote";
}

// The zones' templates by name: the banknote, a green bundle with a darker band, a Cash with
// its CollectAnimation.
std::vector<std::pair<std::string, std::function<void(engine::GameObject&)>>> ZoneTemplateBuilders();
// Registers every one of them with `engine`.
void RegisterZoneTemplates(engine::Engine& engine);

// A heap of `models` banknotes on a "$" mat under the pile: 2 x 2 stacks, 0.12 m a layer, lowest
// first, all hidden until the pile shows them. Sets the pile's models.
void BuildCashHeap(MoneyKeeper& pile, int models, glm::vec2 matSize);

// A floor tile of `size` (x, z) for a paid zone, on a child "Tile" of `zoneObject`: green for
// buying, blue for upgrades, 40 % opaque with a white rim and an icon, and a brighter fill that
// grows along z as the price is paid.
void BuildPaidZoneTile(TackingMoneyZone& zone, engine::GameObject& zoneObject, glm::vec2 size, bool upgrade);

} // namespace prison
