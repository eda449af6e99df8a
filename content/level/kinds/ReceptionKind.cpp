/*
 * Builds a reception desk: its trigger volume, queue points, overalls heap and optional
 * receptionist figure, all as children of the node. The read step checks and copies every field,
 * and the builder creates the Reception component and fills it in. The upgrade zone and cash pile
 * are other level nodes known only by name, so they are linked in a deferred step once those nodes
 * exist. The built reception also registers itself in the prison info, where a later reception
 * would replace it.
 */
#include "content/level/kinds/ReceptionKind.h"

#include "content/level/kinds/PaidZoneParts.h"
#include "content/level/kinds/WorkTile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/level/LevelBuild.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/Reception.h"
#include "game/prisoners/ReceptionManAnimationController.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/UpgradeZone.h"

#include <glm/gtc/quaternion.hpp>

namespace content {

namespace {

// A place relative to its parent object, with the yaw in degrees about the vertical axis.
struct Point {
    glm::vec3 position;
    float yaw;
};

// Makes an empty child that marks a place. The pose is set in local space, so the point moves and
// turns with its parent.
engine::GameObject& AddPoint(engine::GameObject& parent, const std::string& name, const Point& point) {
    engine::GameObject& object = parent.scene().CreateObject(name, &parent);
    object.transform().SetLocalPosition(point.position);
    object.transform().SetLocalEulerAngles({0.0f, point.yaw, 0.0f});
    return object;
}

} // namespace

// "reception": the desk where new prisoners queue; the level registry's main reception. Fields
// (positions relative to the node): "zone" {"position", "size" [x, z]}: where the player works
// the desk; "orderPoints": [{"position", "yaw"}], index 0 at the desk (their number is the
// queue's capacity); "overallsHeap" [x, y, z]; "receptionist" {"template", "position", "yaw"};
// "upgradeZone" (the paid zone that hires the receptionist) and "moneyKeeper" (the reception's
// cash pile) by name; "interactDuraction" seconds per cycle (3), "prisonersPerInteract" (1),
// "moneyPerPrisoner" (50).
prison::LevelKind ReceptionKind() {
    return {
        .saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
            glm::vec3 zonePosition{0.0f};
            glm::vec2 zoneSize{2.0f, 1.6f};
            // Without a "zone" object the desk zone stays centred on the node at 2 by 1.6 m; the
            // same size also stands in when the object leaves "size" out.
            if (auto zone = node.json.Object("zone")) {
                zonePosition = zone->Vec3("position", glm::vec3(0.0f));
                zoneSize = zone->Vec2("size", zoneSize);
                if (zoneSize.x <= 0.0f || zoneSize.y <= 0.0f) {
                    zone->Fault("size", "the desk zone needs a positive size");
                }
            }
            std::vector<Point> orderPoints;
            for (const prison::LevelJson& point : node.json.Objects("orderPoints")) {
                // The yaw falls back to 0, but the position is given no fallback.
                orderPoints.push_back({point.Vec3("position"), point.Float("yaw", 0.0f)});
            }
            if (orderPoints.empty()) {
                node.json.Fault("orderPoints", "a reception needs at least one order point");
            }
            const glm::vec3 heap = node.json.Vec3("overallsHeap");
            // Stays empty when the node has no "receptionist" object, which tells the builder to
            // make no figure.
            std::string receptionist;
            Point receptionistAt{glm::vec3(0.0f), 0.0f};
            if (auto figure = node.json.Object("receptionist")) {
                // Template() belongs to the node reader, not to the JSON object, so a copy of the
                // reader is pointed at the nested object. `node` itself has to keep its own JSON,
                // because the fields below are still read from it.
                prison::LevelNodeReader figureReader = node;
                figureReader.json = *figure;
                receptionist = figureReader.Template("template");
                receptionistAt = {figure->Vec3("position", glm::vec3(0.0f)), figure->Float("yaw", 0.0f)};
            }
            const std::string upgradeZone = node.Reference("upgradeZone");
            const std::string moneyKeeper = node.Reference("moneyKeeper");
            const float duration = node.json.Float("interactDuraction", 3.0f, prison::kPositive);
            const int perInteract = node.json.Int("prisonersPerInteract", 1, prison::NumberRange{1.0, 100.0});
            const int money = node.json.Int("moneyPerPrisoner", 50, prison::NumberRange{0.0, 1000000.0});
            // Kept for the error messages of the deferred step, which runs after reading is over.
            const std::string name = node.json.String("name");
            // Captures by value: the builder must not depend on `node` or on the locals of the
            // read step.
            return [=](prison::LevelBuild& build, engine::GameObject& object) {
                auto& reception = object.AddComponent<prison::Reception>();
                reception._interactDuraction = duration;
                reception._prisonersPerInteract = perInteract;
                reception._moneyPerPrisoner = money;

                engine::GameObject& desk = AddPoint(object, "DeskZone", {zonePosition, 0.0f});
                prison::SeparateTrigger& volume = AddZoneVolume(desk, zoneSize);
                // The tile goes with the volume: both switch off once the receptionist works.
                AddWorkTile(volume.gameObject(), zoneSize);
                reception.SetTriggerZone(&volume);

                // Keeps the order of the level data, since the index is the place in the queue and
                // 0 is the one at the desk.
                for (std::size_t i = 0; i < orderPoints.size(); ++i) {
                    reception._orderPoints.emplace_back(
                        &AddPoint(object, "OrderPoint " + std::to_string(i), orderPoints[i]));
                }
                reception.OverallsHeap = &AddPoint(object, "OverallsHeap", {heap, 0.0f});
                if (!receptionist.empty()) {
                    // The marker carries the pose and the figure is instantiated as its child, at
                    // the marker's resulting position and rotation. If the template gives no
                    // object, the marker stays and _stickman is left unset.
                    engine::GameObject& at = AddPoint(object, "Receptionist", receptionistAt);
                    if (engine::GameObject* figure = object.engine().Instantiate(
                            receptionist, at.transform().position(), at.transform().rotation(), &at)) {
                        reception._stickman = figure->GetComponent<prison::ReceptionManAnimationController>();
                    }
                }
                if (prison::PrisonInfo* info = build.prisonInfo.Get()) {
                    info->MainReception = &reception;
                }
                engine::Ref<prison::Reception> ref(&reception);
                // Both names are resolved here because their nodes may come later in the level
                // than the reception. The Ref guards against a reception destroyed in the
                // meantime, and `build` must still be alive when this runs.
                build.Defer([&build, ref, upgradeZone, moneyKeeper, name] {
                    prison::Reception* made = ref.Get();
                    if (made == nullptr) {
                        return;
                    }
                    // Ends up null both when no zone has that name and when the zone found is not
                    // an UpgradeZone; the cast itself logs nothing in the second case.
                    made->_upgradeZone =
                        dynamic_cast<prison::UpgradeZone*>(FindPaidZone(build, upgradeZone, name));
                    engine::GameObject* pile = build.Find(moneyKeeper);
                    made->_moneyKeeper =
                        pile != nullptr ? pile->GetComponent<prison::MoneyKeeper>() : nullptr;
                    // One message covers a missing node and a node without a MoneyKeeper. The
                    // reception is kept either way, with no cash pile linked.
                    if (made->MoneyKeeper() == nullptr) {
                        engine::Log::Error("Level: '" + name + "' names '" + moneyKeeper +
                                           "', which is not a cash pile");
                    }
                });
            };
        }};
}

} // namespace content
