#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
} // namespace engine

namespace prison {

class MoneyManager;
class Player;
class TackingMoneyZone;

// The path line on the floor from the player to a goal, along the navigation mesh and recomputed
// every frame. Outside the tutorial it leads to the cheapest locked paid zone, shown only while
// the wallet can pay for it; the tutorial points it at its own goals. At most one tracking
// routine runs: every start replaces the previous one.
class NavMeshPointer : public engine::Component {
public:
    // Height of the line above each path corner (metres).
    float _offsetY = 0.1f;
    // The paid zones the line may lead to, in the level's order (ties in price keep it).
    std::vector<engine::Ref<TackingMoneyZone>> _tackingMoneyZones;

    void Construct(Player& player, MoneyManager& moneyManager);
    void InjectDependencies(engine::di::Container& container) override;

    // Fills `_tackingMoneyZones` with every paid zone of the scene, inactive ones included.
    void FindAllTackingMoneyZones();
    // Back to guiding to paid zones.
    void StartTargetingBuildingZones();
    // Shows the line and leads it to `target` every frame, whatever the wallet holds, until the
    // next start.
    void StartTargetingTransform(engine::GameObject& target);

    // For readers such as the autopilot. Whether the line is drawn now.
    bool IsLineVisible() const;
    // The line's points in world space (empty when no path was found).
    const std::vector<glm::vec3>& LinePoints() const;
    // The paid zone being guided to, or null (none left, or an object is tracked).
    TackingMoneyZone* TargetZone() const { return _targetZone.Get(); }
    // The object tracked by StartTargetingTransform, or null.
    engine::GameObject* TargetObject() const { return _targetObject.Get(); }
    // The world point the line leads to now: the tracked object, or the target zone's volume.
    std::optional<glm::vec3> Goal() const;
    // True while a tracking routine runs (paid-zone tracking ends once everything is bought).
    bool IsTracking() const { return _tracking.IsRunning(); }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnBeforeFirstFrame() override;

private:
    // Shows the line exactly when the wallet covers the zone's price; true when it does not.
    bool IsActive(const TackingMoneyZone& zone);
    void SetLinePositions(const glm::vec3& endPoint);
    TackingMoneyZone* GetLockedZone() const;
    void SetLineVisible(bool visible);
    void StopTracking();
    engine::Routine TrackingTargetBuyingZone();
    engine::Routine TrackingTransform(engine::Ref<engine::GameObject> target);

    engine::Ref<engine::LineRenderer> _lineRenderer;
    engine::Ref<Player> _player;
    engine::Ref<MoneyManager> _moneyManager;
    engine::Ref<TackingMoneyZone> _targetZone;
    engine::Ref<engine::GameObject> _targetObject;
    engine::RoutineHandle _tracking;
};

} // namespace prison
