#pragma once
#include <glm/glm.hpp>
#include <string>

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

// Registers the banknote template: a green bundle with a darker band, a Cash with its
// CollectAnimation.
void RegisterZoneTemplates(engine::Engine& engine);

// A heap of `models` banknotes on a "$" mat under the pile: 2 x 2 stacks, 0.12 m a layer, lowest
// first, all hidden until the pile shows them. Sets the pile's models.
void BuildCashHeap(MoneyKeeper& pile, int models, glm::vec2 matSize);

// A floor tile of `size` (x, z) for a paid zone: green for buying, blue for upgrades, 40 %
// opaque with a white rim, and a brighter fill that grows along z as the price is paid.
void BuildPaidZoneTile(TackingMoneyZone& zone, engine::GameObject& tileParent, glm::vec2 size, bool upgrade);

} // namespace prison
