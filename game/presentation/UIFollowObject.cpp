/*
 * Keeps a UI widget over a world object and pops it in and out. Setup names the target, and each
 * update event of the prison info moves the widget by projecting the target through the main
 * camera. Visibility combines two things: _isActive, which records what Show and Hide asked for,
 * and whether the player is on the widget's floor.
 */
#include "game/presentation/UIFollowObject.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/level/PrisonInfo.h"
#include "game/player/Player.h"

#include <algorithm>

namespace prison {

namespace {
constexpr float kPopSeconds = 0.25f;
}

// Adds the offset in viewport units, where 0 to 1 spans the screen. With clamping, a point behind
// the camera (negative z) changes sign first, then both axes are held inside the margins: (1.2,
// 0.5) in front of the camera becomes (0.9, 0.5).
glm::vec2 WidgetAnchor(const glm::vec3& viewportPoint, glm::vec2 offset, bool clampToTheCanvasBoundaries) {
    glm::vec2 point = glm::vec2(viewportPoint) + offset;
    if (clampToTheCanvasBoundaries) {
        if (viewportPoint.z < 0.0f) {
            point = -point;
        }
        point.x = std::clamp(point.x, 0.1f, 0.9f);
        point.y = std::clamp(point.y, 0.08f, 0.92f);
    }
    return point;
}

void UIFollowObject::Construct(Player* player, PrisonInfo* prisonInfo) {
    _player = player;
    _prisonInfo = prisonInfo;
}

void UIFollowObject::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &UIFollowObject::Construct);
}

void UIFollowObject::OnCreate() {
    _mainCamera = engine::Camera::Main(engine());
    _uiElement = gameObject().GetComponent<engine::RectTransform>();
    if (Player* player = _player.Get()) {
        ListenToPlayer(*player);
    }
    if (PrisonInfo* prisonInfo = _prisonInfo.Get()) {
        prisonInfo->OnUpdateEvent.Subscribe(*this, &UIFollowObject::UpdatePosition);
    }
}

void UIFollowObject::ListenToPlayer(Player& player) {
    // Both OnCreate and Setup can get here; the first player found is kept, and the event is
    // subscribed to once.
    if (_listensToPlayer) {
        return;
    }
    _player = &player;
    _listensToPlayer = true;
    player.OnChangeFloorEvent.Subscribe(*this, &UIFollowObject::OnPlayerChangeFloor);
}

void UIFollowObject::OnEnabled() {
    if (engine::RectTransform* rect = _uiElement.Get()) {
        // UpdatePosition places the widget through its anchors alone, so any leftover offset from
        // them would shift it off the target.
        rect->SetAnchoredPosition(glm::vec2(0.0f));
    }
}

void UIFollowObject::Setup(engine::GameObject& target) {
    _target = &target;
    // The player's own widget is made while the player is being made, before the container can
    // hand the player out: it learns the player from its target.
    if (!_listensToPlayer) {
        if (Player* player = target.GetComponent<Player>()) {
            ListenToPlayer(*player);
        }
    }
    UpdatePosition();
}

void UIFollowObject::KillScaleTween() {
    if (_scaleTweener.IsActive() && _scaleTweener.IsPlaying()) {
        _scaleTweener.Kill(false);
    }
}

void UIFollowObject::Show(std::function<void()> onComplete) {
    // Set before the floor check, so that OnPlayerChangeFloor can bring the widget up later. On
    // that early return onComplete is not called.
    _isActive = true;
    // Shown while the player is on another floor, it waits there until the player comes back.
    const Player* player = _player.Get();
    if (player != nullptr && player->CurrentFloorIndex() != CurrentFloorIndex) {
        return;
    }
    gameObject().SetActive(true);
    KillScaleTween();
    transform().SetLocalScale(glm::vec3(0.0f));
    _scaleTweener = engine::tweens::Scale(transform(), 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
    if (onComplete) {
        _scaleTweener.OnComplete(std::move(onComplete));
    }
}

void UIFollowObject::Hide(std::function<void()> onComplete, bool withAnim) {
    _isActive = false;
    if (!withAnim) {
        gameObject().SetActive(false);
        if (onComplete) {
            onComplete();
        }
        return;
    }
    KillScaleTween();
    // The widget may be destroyed while it shrinks, so the object is reached through a reference;
    // the caller's callback runs either way, after the deactivation.
    engine::Ref<engine::GameObject> self(&gameObject());
    _scaleTweener = engine::tweens::Scale(transform(), 0.0f, kPopSeconds)
                        .SetEase(engine::Ease::InBack)
                        .OnComplete([self, callback = std::move(onComplete)] {
                            if (engine::GameObject* object = self.Get()) {
                                object->SetActive(false);
                            }
                            if (callback) {
                                callback();
                            }
                        });
}

// Records the widget as hidden and stops its pop without changing the object's active state; later
// floor changes then keep it off.
void UIFollowObject::MarkHidden() {
    _isActive = false;
    KillScaleTween();
}

void UIFollowObject::UpdatePosition() {
    engine::GameObject* target = _target.Get();
    engine::RectTransform* rect = _uiElement.Get();
    // Looked up again while empty, since the main camera may not have existed yet in OnCreate.
    if (!_mainCamera) {
        _mainCamera = engine::Camera::Main(engine());
    }
    engine::Camera* camera = _mainCamera.Get();
    if (target == nullptr || camera == nullptr || rect == nullptr) {
        return;
    }
    const glm::vec3 viewport = camera->WorldToViewportPoint(target->transform().position());
    const glm::vec2 anchor = WidgetAnchor(viewport, _offset, _clampToTheCanvasBoundaries);
    // Equal minimum and maximum anchors pin the rect to one point given as a fraction of its
    // parent, so no canvas scale is needed.
    rect->SetAnchors(anchor, anchor);
}

void UIFollowObject::OnPlayerChangeFloor(int floorIndex) {
    // Needs both conditions: a widget hidden by its owner stays off even when the player returns
    // to its floor.
    gameObject().SetActive(floorIndex == CurrentFloorIndex && _isActive);
}

} // namespace prison
