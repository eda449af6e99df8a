#pragma once

#include "game/level/LevelKinds.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace prison {
class LevelBuild;
class SeparateTrigger;
class TackingMoneyZone;
class TackingMoneyProgressView;
} // namespace prison

namespace content {

// The fields every paid zone shares: "price" (a positive whole number), "size" [x, z] of its
// tile and volume, "floor" (0 or 1: where its price label shows), optional "label" (a level
// line on the price label, "LV 2" or the staff hired) and "cashTemplate" (the banknote that
// flies in, "Banknote" by default).
struct PaidZoneFields {
    int price = 0;
    glm::vec2 size{1.4f};
    int floor = 0;
    std::string label;
    std::string cashTemplate;

    static PaidZoneFields Read(prison::LevelNodeReader& node);
};

// A child "Zone" of `object` holding the trigger volume of `size` (2 m tall) the zone listens to.
prison::SeparateTrigger& AddZoneVolume(engine::GameObject& object, glm::vec2 size);

// The zone's price label from the interface manager, following the zone's tile on its floor;
// made once every node is built (the interface lives outside the level). Null without one.
prison::TackingMoneyProgressView* SpawnPriceLabel(prison::LevelBuild& build, prison::TackingMoneyZone& zone,
                                                  const PaidZoneFields& fields);

// The zone of the level node named `name`, or null (with an error line naming the referrer).
prison::TackingMoneyZone* FindPaidZone(prison::LevelBuild& build, const std::string& name,
                                       const std::string& referrer);

} // namespace content
