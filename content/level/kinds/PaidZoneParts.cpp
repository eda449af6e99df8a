/*
 * Shared pieces for kinds that build zones: reading the common fields of a paid zone, adding a
 * trigger volume, spawning a price label and finding a paid zone by name. Reading belongs to the
 * node stage and the volume to the build stage. The lookup succeeds only for nodes already built,
 * so callers run it from a deferred step.
 */
#include "content/level/kinds/PaidZoneParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/LevelBuild.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/WidgetTemplates.h"
#include "game/zones/SeparateTrigger.h"
#include "game/zones/TackingMoneyProgressView.h"
#include "game/zones/TackingMoneyZone.h"
#include "game/zones/ZoneVisuals.h"

namespace content {

// The price has no fallback and must be positive, while size, floor, label and cash template may
// be left out. The floor is an index, 0 or 1.
PaidZoneFields PaidZoneFields::Read(prison::LevelNodeReader& node) {
    PaidZoneFields fields;
    fields.price = node.json.Int("price", std::nullopt, prison::kPositive);
    fields.size = node.json.Vec2("size", glm::vec2(1.4f));
    if (fields.size.x <= 0.0f || fields.size.y <= 0.0f) {
        node.json.Fault("size", "a paid zone needs a positive size");
    }
    fields.floor = node.json.Int("floor", 0, prison::NumberRange{0.0, 1.0});
    fields.label = node.json.String("label", std::string(), false);
    fields.cashTemplate = node.json.Has("cashTemplate") ? node.Template("cashTemplate")
                                                        : std::string(prison::zone_templates::kBanknote);
    return fields;
}

// Adds the trigger on a child object of its own. The box is 2 high and centred at y = 1, so it
// stands on the node's level and reaches from 0 to 2. The returned reference belongs to that
// child, not to the object passed in.
prison::SeparateTrigger& AddZoneVolume(engine::GameObject& object, glm::vec2 size) {
    engine::GameObject& volume = object.scene().CreateObject("Zone");
    volume.SetParent(&object, false);
    auto& box = volume.AddComponent<engine::BoxCollider>(glm::vec3(0.0f, 1.0f, 0.0f),
                                                         glm::vec3(size.x, 2.0f, size.y));
    box.isTrigger = true;
    return volume.AddComponent<prison::SeparateTrigger>();
}

// Gives null when no UI manager is registered or the spawned view is not a price label, so callers
// must test the result. The floor and the text are filled in before the label is tied to its zone.
prison::TackingMoneyProgressView* SpawnPriceLabel(prison::LevelBuild& build, prison::TackingMoneyZone& zone,
                                                  const PaidZoneFields& fields) {
    auto* manager = build.scene().container().Resolve<prison::UIManager>();
    if (manager == nullptr) {
        return nullptr;
    }
    auto* view = dynamic_cast<prison::TackingMoneyProgressView*>(
        manager->SpawnFollowObjectView(prison::widget_templates::kPriceLabel));
    if (view == nullptr) {
        return nullptr;
    }
    view->CurrentFloorIndex = fields.floor;
    view->SetLevelText(fields.label);
    view->Setup(zone.gameObject());
    return view;
}

// An unknown name and a node without a paid zone both give null and one log line. The referrer
// serves only that message, telling which node holds the wrong name.
prison::TackingMoneyZone* FindPaidZone(prison::LevelBuild& build, const std::string& name,
                                       const std::string& referrer) {
    engine::GameObject* object = build.Find(name);
    prison::TackingMoneyZone* zone =
        object != nullptr ? object->GetComponent<prison::TackingMoneyZone>() : nullptr;
    if (zone == nullptr) {
        engine::Log::Error("Level: '" + referrer + "' names '" + name + "', which is not a paid zone");
    }
    return zone;
}

} // namespace content
