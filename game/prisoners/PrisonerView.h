#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"

#include <vector>

namespace engine {
class GameObject;
class LineRenderer;
namespace di {
class Container;
}
} // namespace engine

namespace prison {

class Player;
class PrisonerAI;

// The prisoner's looks: a civilian outfit on arrival and leaving, one of the prison outfits in
// custody, and shown only while the player is on the prisoner's floor.
class PrisonerView : public engine::Component {
public:
    // Raised with false when the visuals are hidden, with true when shown.
    engine::Event<bool> OnEnableEvent;

    // Set on the template.
    std::vector<engine::Ref<engine::GameObject>> _prisonerClothes;
    std::vector<engine::Ref<engine::GameObject>> _others;
    std::vector<engine::Ref<engine::GameObject>> _headAccessories;
    engine::Ref<engine::GameObject> _head;
    engine::Ref<engine::GameObject> _clothing;

    int CurrentFloorIndex = 0;

    void Construct(Player& player);
    void InjectDependencies(engine::di::Container& container) override;

    void EnableRandomPrisonerClothes();
    void EnableCivilianClothes();
    void Enable();
    void Disable();
    // The prisoner passed to floor `floorIndex`; shown or hidden by the player's floor.
    void SetFloor(int floorIndex);

    int PrisonerClothesIndex() const { return _prisonerClothesIndex; }
    // The player's floor (0 without a player).
    int PlayerFloor() const;

protected:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnDisabled() override;

private:
    void OnPlayerChangeFloor(int floorIndex);
    void ShowChain(bool shown);

    engine::Ref<PrisonerAI> _prisoner;
    // The handcuffs' chain is a line, not an outfit: hidden and shown with the rest.
    engine::Ref<engine::LineRenderer> _chain;
    int _prisonerClothesIndex = -1;
    engine::Ref<Player> _player;
};

} // namespace prison
