/*
 * Builds a serving counter for the kitchen or the pharmacy from one node. The reader gathers the
 * JSON into a single struct, and the builder copies it and creates the zone component, its two
 * trigger areas, the marker points, the row of stock and the optional worker. The zone is entered
 * in the prison's registry at once, while its hire zone and cash pile are joined by name in a
 * deferred step. Positions in the node are relative to it, and an [x, z] pair is placed at height
 * 0.
 */
#include "content/level/kinds/NeedZoneKind.h"

#include "content/kit/Props.h"
#include "content/level/kinds/PaidZoneParts.h"
#include "content/level/kinds/WorkTile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/level/LevelBuild.h"
#include "game/level/PrisonInfo.h"
#include "game/presentation/WidgetTemplates.h"
#include "game/prisoners/KitchenInteractZone.h"
#include "game/prisoners/PharmacyInteractZone.h"
#include "game/prisoners/ReceptionManAnimationController.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/UpgradeZone.h"

#include <string>
#include <vector>

namespace content {

namespace {

// Values carried from the reader to the builder and on into the deferred step, copied each time.
// Some of the defaults here are also passed to the reader as fallbacks, so changing one of those
// changes what a node without that field gets.
struct NeedZoneFields {
    std::string item;
    glm::vec2 size{2.0f, 1.4f};
    std::string upgradeZone;
    std::string moneyKeeper;
    std::vector<glm::vec2> orderPoints;
    glm::vec2 waitPoint{0.0f};
    glm::vec3 viewPoint{0.0f, 2.4f, 1.4f};
    glm::vec2 takeItemPosition{0.0f};
    glm::vec2 takeItemSize{1.4f};
    // Equal ends mean that no row of stock is built, which is the case when the node has no
    // "stock".
    glm::vec3 stockFrom{0.0f};
    glm::vec3 stockTo{0.0f};
    glm::vec4 stockColour{1.0f};
    float interactDuration = 3.0f;
    int prisonersPerInteract = 1;
    int moneyPerPrisoner = 50;
    int maxStamina = 10;
    // Empty means that the counter has no worker figure.
    std::string worker;
    glm::vec2 workerAt{0.0f};
    float workerYaw = 0.0f;
};

// Creates a named child at a position local to the parent, so the point moves and turns with the
// counter.
engine::GameObject& Point(engine::GameObject& parent, const std::string& name, glm::vec3 position) {
    engine::GameObject& point = parent.scene().CreateObject(name, &parent);
    point.transform().SetLocalPosition(position);
    return point;
}

// One tray or kit on the counter per serving of stock.
std::vector<engine::Ref<engine::GameObject>> BuildStock(engine::GameObject& object, const NeedZoneFields& f) {
    std::vector<engine::Ref<engine::GameObject>> models;
    const int count = f.maxStamina;
    for (int i = 0; i < count; ++i) {
        // Spreads the servings evenly with both ends included: for 10 of them t goes 0, 1/9, 2/9
        // up to 1. A single serving would divide by zero, so it takes the middle of the row.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        const glm::vec3 at = f.stockFrom + (f.stockTo - f.stockFrom) * t;
        models.emplace_back(&AddProp(object, "Stock " + std::to_string(i + 1),
                                     {.shape = PropShape::RoundedBox,
                                      .position = at,
                                      .size = {0.34f, 0.12f, 0.26f},
                                      .colour = f.stockColour}));
    }
    return models;
}

} // namespace

// "needZone": a counter (saveable, "BuyingZone_": its stock lives under the bare key). Fields:
// "item" ("Food": the kitchen, "FirstAidKit": the pharmacy), "size" [x, z] of the working zone,
// "upgradeZone" (the worker's hire zone) and "moneyKeeper" (its cash pile) by name, and relative
// to the node: "orderPoints" [[x, z], ...] (index 0 at the counter), "waitPoint" [x, z],
// "viewPoint" [x, y, z] (its widgets), "takeItem" {"position": [x, z], "size": [x, z]} (the
// hand-over area), "stock" {"from": [x, y, z], "to": [x, y, z], "colour"} (the row of servings on
// the counter); tuning "interactDuration" (3), "prisonersPerInteract" (1), "moneyPerPrisoner" (50),
// "maxStamina" (10); optional "worker" (the worker figure's template), "workerAt" [x, z] and
// "workerYaw" (degrees).
prison::LevelKind NeedZoneKind() {
    return {.saveableTag = "BuyingZone_",
            .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                NeedZoneFields f;
                f.item = node.json.String("item");
                // The builder picks the zone class by this name and treats whatever is not "Food"
                // as the pharmacy, so a third item needs a branch there as well as a name here.
                if (f.item != "Food" && f.item != "FirstAidKit") {
                    node.json.Fault("item",
                                    "a counter takes \"Food\" or \"FirstAidKit\", not \"" + f.item + "\"");
                }
                f.size = node.json.Vec2("size", f.size);
                f.upgradeZone = node.Reference("upgradeZone");
                f.moneyKeeper = node.Reference("moneyKeeper");
                // The pairs are read from the raw JSON array. The pointer refers into the node's
                // document, so it is used only while reading and is not captured by the builder.
                const prison::LevelDocument* points =
                    node.json.Has("orderPoints") ? &node.json.value().at("orderPoints") : nullptr;
                if (points != nullptr && points->is_array() && !points->empty()) {
                    for (const prison::LevelDocument& p : *points) {
                        // Shape and type are checked before the numbers are taken. Order matters,
                        // since a point's place in the list becomes its index in the queue.
                        if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
                            f.orderPoints.emplace_back(p[0].get<float>(), p[1].get<float>());
                        } else {
                            node.json.Fault("orderPoints", "every order point is [x, z]");
                        }
                    }
                } else {
                    node.json.Fault("orderPoints", "a counter needs at least one order point [x, z]");
                }
                f.waitPoint = node.json.Vec2("waitPoint");
                f.viewPoint = node.json.Vec3("viewPoint", f.viewPoint);
                if (auto take = node.json.Object("takeItem")) {
                    f.takeItemPosition = take->Vec2("position");
                    f.takeItemSize = take->Vec2("size", f.takeItemSize);
                }
                if (auto stock = node.json.Object("stock", false)) {
                    f.stockFrom = stock->Vec3("from");
                    f.stockTo = stock->Vec3("to");
                    f.stockColour = stock->Colour("colour", glm::vec4(1.0f));
                }
                // The place and the yaw are read only along with a worker template; without one
                // they keep their defaults and go unused.
                if (node.json.Has("worker")) {
                    f.worker = node.Template("worker");
                    f.workerAt = node.json.Vec2("workerAt", glm::vec2(0.0f));
                    f.workerYaw = node.json.Float("workerYaw", 0.0f);
                }
                f.interactDuration = node.json.Float("interactDuration", 3.0f, prison::kPositive);
                f.prisonersPerInteract =
                    node.json.Int("prisonersPerInteract", 1, prison::NumberRange{1.0, 100.0});
                f.moneyPerPrisoner = node.json.Int("moneyPerPrisoner", 50, prison::kNotNegative);
                // This number is also the count of props in the stock row, so the upper limit of
                // 100 bounds how many objects a counter creates.
                f.maxStamina = node.json.Int("maxStamina", 10, prison::NumberRange{1.0, 100.0});
                return [f](prison::LevelBuild& build, engine::GameObject& object) {
                    // Both classes are set up through their common base, so everything below
                    // applies to the kitchen and the pharmacy alike.
                    prison::PrisonerInteractZone* zone = nullptr;
                    if (f.item == "Food") {
                        zone = &object.AddComponent<prison::KitchenInteractZone>();
                    } else {
                        zone = &object.AddComponent<prison::PharmacyInteractZone>();
                    }
                    zone->_interactDuraction = f.interactDuration;
                    zone->_prisonersPerInteract = f.prisonersPerInteract;
                    zone->_moneyPerPrisoner = f.moneyPerPrisoner;
                    zone->_maxStamina = f.maxStamina;
                    zone->_closeViewTemplate = prison::widget_templates::kClosedBadge;

                    prison::SeparateTrigger& volume = AddZoneVolume(object, f.size);
                    AddWorkTile(volume.gameObject(), f.size);
                    zone->SetTriggerZone(&volume);

                    // The hand-over area gets its own child object, which lets its trigger lie
                    // apart from the working zone. The second number of the pair is z: [1, 2]
                    // becomes (1, 0, 2).
                    engine::GameObject& hand =
                        Point(object, "TakeItem", {f.takeItemPosition.x, 0, f.takeItemPosition.y});
                    zone->_takeItemTrigger = &AddZoneVolume(hand, f.takeItemSize);
                    AddWorkTile(hand, f.takeItemSize);

                    // Index 0 stays the place at the counter, in the list as well as in the
                    // object's name.
                    for (std::size_t i = 0; i < f.orderPoints.size(); ++i) {
                        zone->_orderPoints.emplace_back(&Point(object, "OrderPoint " + std::to_string(i),
                                                               {f.orderPoints[i].x, 0, f.orderPoints[i].y}));
                    }
                    zone->WaitPoint = &Point(object, "WaitPoint", {f.waitPoint.x, 0, f.waitPoint.y});
                    zone->_viewPoint = &Point(object, "ViewPoint", f.viewPoint);
                    if (f.stockFrom != f.stockTo) {
                        zone->_stockModels = BuildStock(object, f);
                    }

                    if (!f.worker.empty()) {
                        engine::GameObject& at = Point(object, "Worker", {f.workerAt.x, 0, f.workerAt.y});
                        // The yaw must be set before the figure is created, because the figure is
                        // given this point's world position and rotation.
                        at.transform().SetLocalEulerAngles({0.0f, f.workerYaw, 0.0f});
                        // If no figure comes back, the zone simply keeps no animation controller.
                        if (engine::GameObject* figure = object.engine().Instantiate(
                                f.worker, at.transform().position(), at.transform().rotation(), &at)) {
                            zone->_stickman = figure->GetComponent<prison::ReceptionManAnimationController>();
                        }
                    }

                    engine::Ref<prison::PrisonerInteractZone> ref(zone);
                    if (prison::PrisonInfo* info = build.prisonInfo.Get()) {
                        info->_prisonerInteractZone.push_back(ref);
                    }
                    // The name is copied now for the log message, since the deferred step holds no
                    // reference to the object itself.
                    const std::string referrer = object.name();
                    build.Defer([&build, ref, f, referrer] {
                        prison::PrisonerInteractZone* made = ref.Get();
                        if (made == nullptr) {
                            return;
                        }
                        // The lookup accepts paid zones of every sort, and the cast narrows the
                        // result to an upgrade zone: another sort, or a failed lookup, gives null.
                        made->_upgradeZone =
                            dynamic_cast<prison::UpgradeZone*>(FindPaidZone(build, f.upgradeZone, referrer));
                        if (engine::GameObject* pile = build.Find(f.moneyKeeper)) {
                            made->_moneyKeeper = pile->GetComponent<prison::MoneyKeeper>();
                        }
                    });
                };
            }};
}

} // namespace content
