/*
 * Assigns floors when a character leaves the boundary volume, by comparing heights with the
 * volume's own. The player's branch updates the player and the upper floor's visibility. The
 * parent's branch then updates whichever views sit on the collider's parent object.
 */
#include "game/presentation/FloorViewController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"
#include "game/presentation/RendererView.h"
#include "game/prisoners/PrisonerView.h"
#include "game/zones/SeparateTrigger.h"

namespace prison {

void FloorViewController::OnCreate() {
    // Only exits matter: inside the volume it is still open which floor the character will end on.
    if (SeparateTrigger* trigger = _separateTrigger.Get()) {
        trigger->TriggerExit.Subscribe(*this, &FloorViewController::TriggerExit);
    }
    if (RendererView* upper = _secondFloorRendererView.Get()) {
        upper->Disable();
    }
}

void FloorViewController::TriggerExit(engine::Collider& other) {
    // Only characters cross floors: the player and the agents.
    if (other.role() != engine::ColliderRole::Character) {
        return;
    }
    const SeparateTrigger* trigger = _separateTrigger.Get();
    if (trigger == nullptr) {
        return;
    }
    // With the volume at height 3, an object at 3.0 is on floor 1 and one at 2.9 on floor 0.
    const float boundary = trigger->transform().position().y;
    const auto floorOf = [boundary](const engine::GameObject& object) {
        return FloorOf(object.transform().position().y, boundary);
    };

    if (Player* player = other.gameObject().GetComponent<Player>()) {
        const int floor = floorOf(player->gameObject());
        player->ChangeFloor(floor);
        if (RendererView* upper = _secondFloorRendererView.Get()) {
            // Turning back inside the volume gives the old floor again, so this repeats the
            // present state.
            if (floor == 1) {
                upper->Enable();
            } else {
                upper->Disable();
            }
        }
    }
    // Views are looked up on the parent, and its height decides their floor, not the collider's.
    engine::GameObject* parent = other.gameObject().parent();
    if (parent == nullptr) {
        return;
    }
    if (RendererView* view = parent->GetComponent<RendererView>()) {
        view->SetFloor(floorOf(*parent));
    }
    if (PrisonerView* view = parent->GetComponent<PrisonerView>()) {
        view->SetFloor(floorOf(*parent));
    }
}

} // namespace prison
