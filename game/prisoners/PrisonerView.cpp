/*
 * Switches a prisoner's outfit, head, accessories and handcuff chain on and off to match the
 * player's floor and the prisoner's custody. Floor changes of the player and of the prisoner both
 * end in OnPlayerChangeFloor, which calls Enable or Disable. Those two update the visuals first
 * and then raise OnEnableEvent, so listeners can follow. The chosen prison outfit is remembered by
 * index and survives hiding.
 */
#include "game/prisoners/PrisonerView.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/render/LineRenderer.h"
#include "game/player/Player.h"
#include "game/prisoners/Handcuffs.h"
#include "game/prisoners/PrisonerAI.h"

namespace prison {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(shown);
    }
}

void SetShown(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const auto& object : objects) {
        SetShown(object, shown);
    }
}

} // namespace

void PrisonerView::Construct(Player& player) {
    _player = &player;
}

void PrisonerView::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &PrisonerView::Construct);
}

void PrisonerView::OnCreate() {
    _prisoner = gameObject().GetComponent<PrisonerAI>();
    if (const Handcuffs* handcuffs = gameObject().GetComponentInChildren<Handcuffs>(true)) {
        _chain = handcuffs->gameObject().GetComponent<engine::LineRenderer>();
    }
    // The player must be injected before this runs, or floor changes are not heard.
    if (Player* player = _player.Get()) {
        player->OnChangeFloorEvent.Subscribe(*this, &PrisonerView::OnPlayerChangeFloor);
    }
}

void PrisonerView::OnBeforeFirstFrame() {
    // Released while the player is on the other floor: not drawn until the player comes.
    if (CurrentFloorIndex != PlayerFloor()) {
        Disable();
    }
}

void PrisonerView::ShowChain(bool shown) {
    if (engine::LineRenderer* chain = _chain.Get()) {
        chain->SetEnabled(shown);
    }
}

void PrisonerView::OnDisabled() {
    if (Player* player = _player.Get()) {
        player->OnChangeFloorEvent.Unsubscribe(*this, &PrisonerView::OnPlayerChangeFloor);
    }
}

int PrisonerView::PlayerFloor() const {
    const Player* player = _player.Get();
    return player != nullptr ? player->CurrentFloorIndex() : 0;
}

void PrisonerView::EnableRandomPrisonerClothes() {
    if (_prisonerClothes.empty()) {
        return;
    }
    const int count = static_cast<int>(_prisonerClothes.size());
    _prisonerClothesIndex = engine().random().Range(0, count);
    // The new outfit is switched on before the old one goes off, because PrisonerOutfit hides the
    // body when the last active outfit is disabled. EnableCivilianClothes keeps the same order.
    SetShown(_prisonerClothes[static_cast<std::size_t>(_prisonerClothesIndex)], true);
    SetShown(_clothing, false);
}

void PrisonerView::EnableCivilianClothes() {
    // Off the player's floor the prisoner stays hidden; the next Enable picks the outfit from the
    // custody flag.
    if (CurrentFloorIndex != PlayerFloor()) {
        return;
    }
    SetShown(_clothing, true);
    SetShown(_prisonerClothes, false);
}

// Leaves _prisonerClothesIndex alone, so the prisoner reappears in the same outfit.
void PrisonerView::Disable() {
    SetShown(_clothing, false);
    SetShown(_headAccessories, false);
    SetShown(_head, false);
    SetShown(_prisonerClothes, false);
    SetShown(_others, false);
    ShowChain(false);
    OnEnableEvent.Raise(false);
}

void PrisonerView::Enable() {
    const auto showChosen = [this] {
        if (_prisonerClothesIndex >= 0 &&
            static_cast<std::size_t>(_prisonerClothesIndex) < _prisonerClothes.size()) {
            SetShown(_prisonerClothes[static_cast<std::size_t>(_prisonerClothesIndex)], true);
        }
    };
    // An index of -1 means no outfit has been drawn yet. The draw happens here even for a prisoner
    // not in custody; the civilian branch below then hides the prison outfit again.
    if (_prisonerClothesIndex < 0) {
        EnableRandomPrisonerClothes();
    } else {
        showChosen();
    }
    const PrisonerAI* prisoner = _prisoner.Get();
    if (prisoner != nullptr && prisoner->IsInCustody) {
        SetShown(_others, true);
        showChosen();
    } else {
        EnableCivilianClothes();
    }
    SetShown(_head, true);
    SetShown(_headAccessories, true);
    ShowChain(true);
    // Raised last, so subscribers such as PrisonerInventory react once the prisoner's own parts
    // are set.
    OnEnableEvent.Raise(true);
}

void PrisonerView::OnPlayerChangeFloor(int floorIndex) {
    if (floorIndex == CurrentFloorIndex) {
        Enable();
    } else {
        Disable();
    }
}

void PrisonerView::SetFloor(int floorIndex) {
    // The index must be stored first, since the comparison reads it. The argument passed on is the
    // player's floor: a prisoner moving to floor 1 while the player is on 0 compares 0 with 1 and
    // is hidden.
    CurrentFloorIndex = floorIndex;
    OnPlayerChangeFloor(PlayerFloor());
}

} // namespace prison
