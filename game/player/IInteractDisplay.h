#pragma once

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace prison {

// The player's progress widget as the player sees it: a world-anchored widget made by the
// interface manager. The interface manager's player view implements it.
class IInteractDisplay {
public:
    virtual ~IInteractDisplay() = default;
    // The widget's own component, so the player can tell when it is gone.
    virtual engine::Component& displayComponent() = 0;
    // Follows `target` (and places the widget at once).
    virtual void Setup(engine::GameObject& target) = 0;
    virtual void UpdatePosition() = 0;
    virtual void Show() = 0;
    // Hides, with the pop-out animation when `withAnim`.
    virtual void Hide(bool withAnim) = 0;
    // The fill of the progress picture, 0 empty to 1 full.
    virtual void UpdateInteractDisplay(float fillValue) = 0;
};

// The interface manager's side: makes the player's progress widget. Bound in the game scene's
// container by the GameInstaller (as the interface manager).
class IPlayerInteractViewSpawner {
public:
    virtual ~IPlayerInteractViewSpawner() = default;
    // The new widget (owned by the interface), or null when none can be made.
    virtual IInteractDisplay* SpawnPlayerInteractView() = 0;
};

} // namespace prison
