/*
 * Builds three kinds of component that watch a list of paid zones, all through one template. The
 * template reads the zone names, adds the component, and later resolves the names to references;
 * the kinds differ in component type, accepted zone type and the field that their `fill` function
 * stores the list in.
 */
#include "content/level/kinds/ZoneCompanionKinds.h"

#include "content/level/kinds/PaidZoneParts.h"
#include "engine/core/GameObject.h"
#include "game/level/LevelBuild.h"
#include "game/zones/BuyingZoneVisibility.h"
#include "game/zones/LevelByUpgrades.h"

#include <string>
#include <vector>

namespace content {

namespace {

// The companion on the node's object, its zone list filled once every node is built.
template <class Companion, class Zone>
prison::LevelKind ZoneListKind(void (*fill)(Companion&, std::vector<engine::Ref<Zone>>)) {
    return {.saveableTag = "", .read = [fill](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const std::vector<std::string> names = node.References("zones");
                return [fill, names](prison::LevelBuild& build, engine::GameObject& object) {
                    auto& companion = object.AddComponent<Companion>();
                    engine::Ref<Companion> ref(&companion);
                    // Copied now, so the deferred lookup can name the referring node without
                    // touching the object.
                    const std::string referrer = object.name();
                    build.Defer([&build, ref, names, referrer, fill] {
                        Companion* made = ref.Get();
                        if (made == nullptr) {
                            return;
                        }
                        std::vector<engine::Ref<Zone>> zones;
                        for (const std::string& name : names) {
                            // A null result and a zone of another type both fail the cast and are
                            // left out, so three names with one mismatch give a list of two. Order
                            // follows the names.
                            if (auto* zone = dynamic_cast<Zone*>(FindPaidZone(build, name, referrer))) {
                                zones.emplace_back(zone);
                            }
                        }
                        // Runs even when no zone was found, handing over an empty list.
                        fill(*made, std::move(zones));
                    });
                };
            }};
}

} // namespace

prison::LevelKind LevelByUpgradesKind() {
    // The template arguments are spelled out because a lambda can't be deduced as a function
    // pointer; it converts to one only while it captures nothing.
    return ZoneListKind<prison::LevelByUpgrades, prison::UpgradeZone>(
        [](prison::LevelByUpgrades& level, std::vector<engine::Ref<prison::UpgradeZone>> zones) {
            level._upgradesZones = std::move(zones);
        });
}

prison::LevelKind ShowByBuyingZoneKind() {
    return ZoneListKind<prison::ShowByBuyingZone, prison::TackingMoneyZone>(
        [](prison::ShowByBuyingZone& show, std::vector<engine::Ref<prison::TackingMoneyZone>> zones) {
            show._tackingMoneyZones = std::move(zones);
        });
}

prison::LevelKind HideByBuyingZoneKind() {
    return ZoneListKind<prison::HideByBuyingZone, prison::TackingMoneyZone>(
        [](prison::HideByBuyingZone& hide, std::vector<engine::Ref<prison::TackingMoneyZone>> zones) {
            hide._tackingMoneyZones = std::move(zones);
        });
}

} // namespace content
