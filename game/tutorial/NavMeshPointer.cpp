/*
 * Draws a path line from the player to a goal and keeps it current from a single routine. That
 * routine follows either the cheapest unpaid zone or one given object, and both ways end in
 * SetLinePositions, which asks the navigation mesh for the corners. StopTracking clears the handle
 * and both targets, so each start calls it first and Goal can tell the mode from the target that
 * is set. The zone list has to be filled before zone tracking starts: an empty list counts as all
 * paid and ends the routine.
 */
#include "game/tutorial/NavMeshPointer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/LineRenderer.h"
#include "game/level/MoneyManager.h"
#include "game/player/Player.h"
#include "game/zones/TackingMoneyZone.h"

#include <algorithm>

namespace prison {

namespace {
constexpr double kRetrySeconds = 10.0;
constexpr double kAfterPurchaseSeconds = 0.2;
const std::vector<glm::vec3> kNoPoints;

glm::vec3 ZoneGoal(const TackingMoneyZone& zone) {
    const engine::Transform* trigger = zone.TriggerTransform();
    return trigger != nullptr ? trigger->position() : zone.transform().position();
}
} // namespace

void NavMeshPointer::Construct(Player& player, MoneyManager& moneyManager) {
    _player = &player;
    _moneyManager = &moneyManager;
}

void NavMeshPointer::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &NavMeshPointer::Construct);
}

void NavMeshPointer::OnCreate() {
    _lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
}

void NavMeshPointer::OnEnabled() {
    StartTargetingBuildingZones();
}

void NavMeshPointer::OnBeforeFirstFrame() {
    // Restarts the run begun in OnEnabled, which ends early if the zone list was still empty then.
    StartTargetingBuildingZones();
}

void NavMeshPointer::FindAllTackingMoneyZones() {
    _tackingMoneyZones.clear();
    for (TackingMoneyZone* zone : gameObject().scene().FindObjectsOfType<TackingMoneyZone>(true)) {
        _tackingMoneyZones.emplace_back(zone);
    }
}

void NavMeshPointer::StopTracking() {
    StopRoutine(_tracking);
    _tracking = {};
    _targetZone.Reset();
    _targetObject.Reset();
}

void NavMeshPointer::StartTargetingBuildingZones() {
    StopTracking();
    _tracking = StartRoutine(TrackingTargetBuyingZone());
}

void NavMeshPointer::StartTargetingTransform(engine::GameObject& target) {
    StopTracking();
    // The stopped routine may have left the line hidden, and TrackingTransform never shows it
    // itself.
    SetLineVisible(true);
    _targetObject = &target;
    _tracking = StartRoutine(TrackingTransform(engine::Ref<engine::GameObject>(&target)));
}

bool NavMeshPointer::IsLineVisible() const {
    const engine::LineRenderer* line = _lineRenderer.Get();
    return line != nullptr && line->isActiveAndEnabled();
}

const std::vector<glm::vec3>& NavMeshPointer::LinePoints() const {
    const engine::LineRenderer* line = _lineRenderer.Get();
    return line != nullptr ? line->positions() : kNoPoints;
}

std::optional<glm::vec3> NavMeshPointer::Goal() const {
    if (const engine::GameObject* target = _targetObject.Get()) {
        return target->transform().position();
    }
    if (const TackingMoneyZone* zone = _targetZone.Get()) {
        return ZoneGoal(*zone);
    }
    return std::nullopt;
}

void NavMeshPointer::SetLineVisible(bool visible) {
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        line->SetEnabled(visible);
    }
}

bool NavMeshPointer::IsActive(const TackingMoneyZone& zone) {
    const MoneyManager* wallet = _moneyManager.Get();
    const int money = wallet != nullptr ? wallet->Money() : 0;
    const int cost = zone.CurrentCost();
    // An exact match is enough: 50 against a price of 50 shows the line, 49 hides it and returns
    // true. A missing wallet counts as 0.
    SetLineVisible(money >= cost);
    return money < cost;
}

void NavMeshPointer::SetLinePositions(const glm::vec3& endPoint) {
    engine::LineRenderer* line = _lineRenderer.Get();
    const Player* player = _player.Get();
    if (line == nullptr || player == nullptr) {
        return;
    }
    std::vector<glm::vec3> points;
    if (const engine::NavMesh* navMesh = engine().System<engine::NavigationSystem>().navMesh()) {
        // A path that cannot be found has no corners: the line is left empty.
        points = navMesh->CalculatePath(player->transform().position(), endPoint).corners;
    }
    for (glm::vec3& point : points) {
        // Only the drawn points are raised; the path query above uses the real positions.
        point.y += _offsetY;
    }
    // Without a navigation mesh the list is still empty, which replaces the points of the previous
    // frame.
    line->SetPositions(std::move(points));
}

TackingMoneyZone* NavMeshPointer::GetLockedZone() const {
    std::vector<TackingMoneyZone*> locked;
    for (const engine::Ref<TackingMoneyZone>& ref : _tackingMoneyZones) {
        TackingMoneyZone* zone = ref.Get();
        // Inactive zones cannot be picked here, yet they still count as unpaid in the routine's
        // all-paid test.
        if (zone != nullptr && zone->gameObject().activeInHierarchy() && zone->CurrentCost() > 0) {
            locked.push_back(zone);
        }
    }
    // The stable sort settles ties by list order: prices 30, 20, 20 give the first of the two 20s.
    std::stable_sort(locked.begin(), locked.end(), [](const TackingMoneyZone* a, const TackingMoneyZone* b) {
        return a->CurrentCost() < b->CurrentCost();
    });
    return locked.empty() ? nullptr : locked.front();
}

engine::Routine NavMeshPointer::TrackingTargetBuyingZone() {
    for (;;) {
        engine::Ref<TackingMoneyZone> target(GetLockedZone());
        _targetZone = target;
        // Hidden until the wallet has been compared with the new target's price, and throughout
        // the retry wait when there is no target.
        SetLineVisible(false);
        if (!target) {
            const bool allPaid = std::all_of(_tackingMoneyZones.begin(), _tackingMoneyZones.end(),
                                             [](const engine::Ref<TackingMoneyZone>& ref) {
                                                 const TackingMoneyZone* zone = ref.Get();
                                                 return zone == nullptr || zone->CurrentCost() <= 0;
                                             });
            // Ends only when no existing zone has anything left to pay; an unpaid zone that is
            // merely inactive leads to another look after the retry wait.
            if (allPaid) {
                co_return;
            }
            co_await engine::WaitForSeconds{kRetrySeconds};
            continue;
        }
        // A target that goes inactive stays the target until it is paid.
        while (target && target->CurrentCost() > 0) {
            // The call also sets the line's visibility. True means too little money, so the path
            // is computed only while the line is shown.
            if (!IsActive(*target)) {
                SetLinePositions(ZoneGoal(*target));
            }
            co_await engine::WaitForNextFrame{};
        }
        // Reached once the target is paid or no longer exists; the next pass then chooses the
        // cheapest zone afresh.
        co_await engine::WaitForSeconds{kAfterPurchaseSeconds};
    }
}

engine::Routine NavMeshPointer::TrackingTransform(engine::Ref<engine::GameObject> target) {
    for (;;) {
        // If the object is gone the line keeps its last points, and the routine runs on until it
        // is stopped.
        if (const engine::GameObject* object = target.Get()) {
            SetLinePositions(object->transform().position());
        }
        co_await engine::WaitForNextFrame{};
    }
}

} // namespace prison
