#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

#include <vector>

namespace engine {
class Canvas;
class MeshRenderer;
namespace di {
class Container;
}
} // namespace engine

namespace prison {

class Player;

// The switchable renderers and canvases of one object or area that belongs to one floor: drawn
// only while the player is on that floor. Every floor change of the player re-applies the rule.
class RendererView : public engine::Component {
public:
    // Raised with true after Enable, with false after Disable.
    engine::Event<bool> OnEnableEvent;

    // Every renderer and canvas under the object, inactive ones included (filled by FindAll).
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    std::vector<engine::Ref<engine::Canvas>> _canvases;

    void Construct(Player& player);
    void InjectDependencies(engine::di::Container& container) override;

    // Switches every collected renderer and canvas on (off), then raises OnEnableEvent.
    void Enable();
    void Disable();
    // Puts the object on `floorIndex` and shows or hides it at once by the player's floor.
    void SetFloor(int floorIndex);
    // Plain read and write: what is drawn changes only at the next floor change of the player.
    int CurrentFloorIndex() const { return _currentFloorIndex; }
    void SetCurrentFloorIndex(int floorIndex) { _currentFloorIndex = floorIndex; }
    // Collects the renderers and canvases of the object and its children, inactive ones included.
    // Done once when the content is built, not while the game runs.
    void FindAll();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnPlayerChangeFloor(int floorIndex);
    void SetShown(bool shown);

    int _currentFloorIndex = 0;
    engine::Ref<Player> _player;
    // Listens while enabled: a view switched off with its object (a staff group before it is
    // hired) follows the floors again once it is back, and shows what the floor says at once.
    bool _listens = false;
};

} // namespace prison
