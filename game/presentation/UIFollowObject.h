#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {
class Camera;
class GameObject;
class RectTransform;
} // namespace engine

namespace prison {

class Player;
class PrisonInfo;

// A screen-space widget that stays over a point of the world: placed every frame on the level
// tick (after the camera moved), hidden while the player is on another floor, popping in and out
// with a scale tween.
class UIFollowObject : public engine::Component {
public:
    // Added to the target's viewport position, in fractions of the screen.
    glm::vec2 _offset{0.0f};
    // The floor the widget belongs to; set by the creator.
    int CurrentFloorIndex = 0;

    void Construct(Player* player, PrisonInfo* prisonInfo);
    void InjectDependencies(engine::di::Container& container) override;

    bool ClampToTheCanvasBoundaries() const { return _clampToTheCanvasBoundaries; }
    void SetClampToTheCanvasBoundaries(bool clamp) { _clampToTheCanvasBoundaries = clamp; }
    // Whether the widget is meant to be shown (written by Show and Hide only).
    bool IsActive() const { return _isActive; }
    engine::GameObject* Target() const { return _target.Get(); }
    void SetTarget(engine::GameObject* target) { _target = target; }

    // Follows `target` and places the widget at once.
    void Setup(engine::GameObject& target);
    // Activates the widget and pops it in over 0.25 s; `onComplete` runs when the tween ends.
    // While the player is on another floor the widget is only marked shown, and appears when the
    // player comes to its floor.
    void Show(std::function<void()> onComplete);
    // Pops the widget out (0.25 s) and then deactivates it, or deactivates it at once; then
    // `onComplete` runs. A later Show kills a running pop-out, whose callback then never runs.
    void Hide(std::function<void()> onComplete, bool withAnim);
    // Puts the widget's anchors on the target's viewport point plus the offset (clamped to the
    // screen margins when asked).
    void UpdatePosition();

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnPlayerChangeFloor(int floorIndex);
    // Clears IsActive and kills a running pop, for subclasses with their own way out.
    void MarkHidden();

private:
    void KillScaleTween();
    void ListenToPlayer(Player& player);

    bool _clampToTheCanvasBoundaries = false;
    bool _isActive = false;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<engine::RectTransform> _uiElement;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Tween _scaleTweener;
    engine::Ref<Player> _player;
    engine::Ref<PrisonInfo> _prisonInfo;
    bool _listensToPlayer = false;
};

// Where a widget anchors for a viewport point (x, y, depth) of its target: plus the offset, and
// with clamping a point behind the camera is negated and then kept within [0.1, 0.9] x [0.08, 0.92].
glm::vec2 WidgetAnchor(const glm::vec3& viewportPoint, glm::vec2 offset, bool clampToTheCanvasBoundaries);

} // namespace prison
