/*
 * Turns the state of the live scene into a list of goals, each with a key and a place to walk to.
 * Refresh has to run first, as it fills the references the other methods read; before that, only a
 * tutorial goal handed in by the caller can come out. TutorialGoal gives the tutorial's step,
 * which the caller can pass to OpenGoals. That method adds the goals of cells, receptions,
 * counters, paid zones and piles, with CounterGoals doing the counters' part, and sorts them by
 * kind. Nothing but references is kept between calls, so each reading shows the present state.
 */
#include "game/autopilot/WorldReading.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/cells/Cell.h"
#include "game/cells/CellObjectBase.h"
#include "game/level/MoneyManager.h"
#include "game/level/PrisonInfo.h"
#include "game/player/Item.h"
#include "game/player/ItemGiver.h"
#include "game/player/Player.h"
#include "game/player/PlayerInventory.h"
#include "game/player/TrashBin.h"
#include "game/prisoners/PharmacyInteractZone.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/prisoners/Reception.h"
#include "game/tutorial/NavMeshPointer.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/TackingMoneyZone.h"
#include "game/zones/UpgradeZone.h"

#include <algorithm>

namespace prison {

const char* GoalKindName(GoalKind kind) {
    switch (kind) {
    case GoalKind::Tutorial:
        return "tutorial";
    case GoalKind::Escape:
        return "escape";
    case GoalKind::Repair:
        return "repair";
    case GoalKind::Reception:
        return "reception";
    case GoalKind::Restock:
        return "restock";
    case GoalKind::Fetch:
        return "fetch";
    case GoalKind::Trash:
        return "trash";
    case GoalKind::Serve:
        return "serve";
    case GoalKind::Pay:
        return "pay";
    case GoalKind::Collect:
        return "collect";
    }
    // Reached only by a value outside the listed kinds. With no default label, a compiler can warn
    // when a new kind is left out above.
    return "?";
}

namespace {

// Keeps Refs, so that an object gone since the lookup reads as null and the readers can skip it.
// Inactive objects are included, because one that becomes active later must already be in the
// list.
template <class T> std::vector<engine::Ref<T>> All(const engine::Scene& scene) {
    std::vector<engine::Ref<T>> refs;
    for (T* found : scene.FindObjectsOfType<T>(true)) {
        refs.emplace_back(found);
    }
    return refs;
}

// Both are needed: an active object can carry a component that is switched off.
bool Shown(const engine::Component& component) {
    return component.gameObject().activeInHierarchy() && component.enabled();
}

// Where a zone's volume is, on the ground; none while the volume is hidden.
const engine::Transform* Volume(const InteractableZone& zone) {
    const SeparateTrigger* trigger = zone.TriggerZone();
    if (trigger == nullptr || !trigger->gameObject().activeInHierarchy()) {
        return nullptr;
    }
    return &trigger->transform();
}

bool Carries(const PlayerInventory* inventory, EItemType type) {
    if (inventory == nullptr) {
        return false;
    }
    const std::vector<Item*> items = inventory->items();
    return std::any_of(items.begin(), items.end(), [type](const Item* item) { return item->Type() == type; });
}

// The counter's class decides, not a setting: a pharmacy counter needs first aid kits, every other
// counter food. A new kind of counter with another item needs a case here.
EItemType NeededItem(const PrisonerInteractZone& counter) {
    return dynamic_cast<const PharmacyInteractZone*>(&counter) != nullptr ? EItemType::FirstAidKit
                                                                          : EItemType::Food;
}

// A bought worker does the standing for the player.
bool WorkerBought(const engine::Ref<UpgradeZone>& upgrade) {
    // A counter or reception without an upgrade zone counts as having no worker, so its goal stays
    // open to the player.
    const UpgradeZone* zone = upgrade.Get();
    return zone != nullptr && zone->AllMoneyTaken();
}

// Built from the name and not from the position, so a goal keeps its key from one reading to the
// next.
std::string Key(const char* kind, const engine::Component& of) {
    return std::string(kind) + " " + of.gameObject().name();
}

// Every cell has a "Crack" (and the outer ones a "Window"): the cell's name keeps the goals of two
// cells apart, so that giving up on one does not rest the other.
std::string CellObjectKey(const char* kind, const Cell& cell, const CellObjectBase& object) {
    return std::string(kind) + " " + cell.gameObject().name() + " " + object.gameObject().name();
}

} // namespace

void WorldReading::Refresh(const engine::Scene& scene) {
    // The const is cast away only to reach the container for the two lookups below.
    engine::Scene& mutableScene = const_cast<engine::Scene&>(scene);
    _wallet = mutableScene.container().Resolve<MoneyManager>();
    _info = mutableScene.container().Resolve<PrisonInfo>();
    _cells = All<Cell>(scene);
    _receptions = All<Reception>(scene);
    _counters = All<PrisonerInteractZone>(scene);
    _givers = All<ItemGiver>(scene);
    _bins = All<TrashBin>(scene);
    _zones = All<TackingMoneyZone>(scene);
    _piles = All<MoneyKeeper>(scene);
    _tutorial = scene.FindObjectOfType<Tutorial>(true);
    _arrow = scene.FindObjectOfType<TutorialArrow>(true);
    _pointer = scene.FindObjectOfType<NavMeshPointer>(true);
}

std::optional<Goal> WorldReading::TutorialGoal(const Player& player) const {
    const Tutorial* tutorial = _tutorial.Get();
    if (tutorial == nullptr || !tutorial->IsRunning() || tutorial->CurrentStage().empty()) {
        return std::nullopt;
    }
    const std::string stage = "tutorial " + tutorial->CurrentStage();
    // The path line comes before the arrow. When it has a target object but no goal position,
    // control falls through to the arrow.
    if (const NavMeshPointer* pointer = _pointer.Get();
        pointer != nullptr && pointer->TargetObject() != nullptr) {
        if (const std::optional<glm::vec3> goal = pointer->Goal()) {
            // Stage and target are both in the key, so a new target within the same stage makes a
            // new goal.
            return Goal{GoalKind::Tutorial, stage + " " + pointer->TargetObject()->name(), *goal, 0.25f};
        }
    }
    if (const TutorialArrow* arrow = _arrow.Get(); arrow != nullptr && arrow->IsShown()) {
        // The arrow floats over its goal.
        glm::vec3 under = arrow->ShownPosition();
        // Only the height is replaced, by the player's own; x and z stay the arrow's.
        under.y = player.transform().position().y;
        return Goal{GoalKind::Tutorial, stage + " arrow", under, 0.25f};
    }
    return std::nullopt;
}

std::string WorldReading::TutorialStage() const {
    const Tutorial* tutorial = _tutorial.Get();
    if (tutorial == nullptr) {
        return "-";
    }
    // Asked before completion, so a named stage wins over "done".
    if (!tutorial->CurrentStage().empty()) {
        return tutorial->CurrentStage();
    }
    return tutorial->IsTutorialComplete() ? "done" : "-";
}

// Goals are gathered source by source and put in order of urgency only at the end, so the order of
// the blocks matters just within one kind. Paying gives one goal at most, while cells, receptions
// and piles can give several.
std::vector<Goal> WorldReading::OpenGoals(const Player& player, const Goal* tutorial) const {
    std::vector<Goal> goals;
    if (tutorial != nullptr) {
        goals.push_back(*tutorial);
    }
    for (const engine::Ref<Cell>& ref : _cells) {
        const Cell* cell = ref.Get();
        if (cell == nullptr || !Shown(*cell)) {
            continue;
        }
        for (const engine::Ref<CellObjectBase>& objectRef : cell->CellObjects()) {
            const CellObjectBase* object = objectRef.Get();
            if (object == nullptr) {
                continue;
            }
            // Walking into the room is what stops the attempt: the goal ends at the door.
            if (object->State() == ECellObjectState::Busy && cell->RoomTrigger() != nullptr &&
                !cell->PlayerInRoom()) {
                // While the player is in the room, a busy object gives no goal at all, as its
                // state cannot be NeedFixing at the same time.
                goals.push_back({GoalKind::Escape, CellObjectKey("escape", *cell, *object),
                                 cell->RoomTrigger()->transform().position(), 0.6f});
            } else if (object->State() == ECellObjectState::NeedFixing) {
                // A broken object whose volume is hidden offers nowhere to walk to, so it is left
                // out until the volume shows.
                if (const engine::Transform* at = Volume(*object)) {
                    goals.push_back(
                        {GoalKind::Repair, CellObjectKey("repair", *cell, *object), at->position(), 0.25f});
                }
            }
        }
    }
    const PrisonInfo* info = _info.Get();
    for (const engine::Ref<Reception>& ref : _receptions) {
        const Reception* reception = ref.Get();
        // Null when the reception is gone, hidden or has a hidden volume, so the test of at below
        // also guards the uses of reception.
        const engine::Transform* at =
            reception != nullptr && Shown(*reception) ? Volume(*reception) : nullptr;
        // Standing at the reception helps only when somebody waits, a cell can take them and no
        // worker does the job. Without a PrisonInfo the free cells are unknown, and no goal is
        // made.
        if (at != nullptr && reception->QueueCount() > 0 && info != nullptr && info->HasAvailableCell() &&
            !WorkerBought(reception->_upgradeZone)) {
            goals.push_back({GoalKind::Reception, Key("reception", *reception), at->position(), 0.25f});
        }
    }
    CounterGoals(player, goals);

    const MoneyManager* wallet = _wallet.Get();
    // A missing wallet counts as empty, which rules out each zone that still costs something.
    const int money = wallet != nullptr ? wallet->Money() : 0;
    const TackingMoneyZone* cheapest = nullptr;
    for (const engine::Ref<TackingMoneyZone>& ref : _zones) {
        const TackingMoneyZone* zone = ref.Get();
        // A zone counts only if the wallet covers all that is left of its price. With 120 in the
        // wallet and 50, 80 and 200 left to pay, the 200 is dropped and the 50 is chosen.
        if (zone == nullptr || !Shown(*zone) || Volume(*zone) == nullptr || zone->AllMoneyTaken() ||
            zone->CurrentCost() > money) {
            continue;
        }
        // Strictly less, so of two equal prices the zone found first stays.
        if (cheapest == nullptr || zone->CurrentCost() < cheapest->CurrentCost()) {
            cheapest = zone;
        }
    }
    if (cheapest != nullptr) {
        // Volume cannot be null here, since the loop passed over zones without one. The key uses
        // the save key, not the object's name as in Key.
        goals.push_back(
            {GoalKind::Pay, "pay " + cheapest->GetSaveKey(), Volume(*cheapest)->position(), 0.25f});
    }

    // Nearest pile first.
    const glm::vec3 here = player.transform().position();
    // Sorted in a list of their own, so that distance orders the piles and leaves the other goals
    // as they were gathered.
    std::vector<Goal> piles;
    for (const engine::Ref<MoneyKeeper>& ref : _piles) {
        const MoneyKeeper* pile = ref.Get();
        const engine::Transform* at = pile != nullptr && Shown(*pile) ? Volume(*pile) : nullptr;
        // Notes that show: a pile whose collection ended with money but no notes left has
        // nothing to walk into.
        if (at != nullptr && pile->HasMoney() &&
            pile->ActiveCashModelsCount() + pile->OverLimitCashCount() > 0) {
            piles.push_back({GoalKind::Collect, Key("collect", *pile), at->position(), 0.3f});
        }
    }
    std::sort(piles.begin(), piles.end(), [here](const Goal& a, const Goal& b) {
        return glm::distance(a.target, here) < glm::distance(b.target, here);
    });
    goals.insert(goals.end(), piles.begin(), piles.end());
    // The order of the GoalKind values is the order of urgency. The sort has to be stable: piles
    // at distances 3 and 8 compare equal here, and a plain sort could swap them and lose nearest
    // first.
    std::stable_sort(goals.begin(), goals.end(),
                     [](const Goal& a, const Goal& b) { return a.kind < b.kind; });
    return goals;
}

// Picks the next step for each counter. An open one may need serving; a closed one needs an item,
// which leads to handing it over if carried, to the bin if the inventory is full of other things,
// and otherwise to a giver. Repeated readings thus walk the player through fetch, restock and
// serve without any stored plan.
void WorldReading::CounterGoals(const Player& player, std::vector<Goal>& goals) const {
    const PlayerInventory* inventory = player.Inventory();
    bool wantsTrash = false;
    std::vector<Goal> serving;
    for (const engine::Ref<PrisonerInteractZone>& ref : _counters) {
        const PrisonerInteractZone* counter = ref.Get();
        if (counter == nullptr || !Shown(*counter)) {
            continue;
        }
        if (!counter->IsClosed()) {
            const engine::Transform* at = Volume(*counter);
            if (at != nullptr && counter->QueueCount() > 0 && !WorkerBought(counter->_upgradeZone)) {
                serving.push_back({GoalKind::Serve, Key("serve", *counter), at->position(), 0.25f});
            }
            continue;
        }
        const EItemType needed = NeededItem(*counter);
        if (Carries(inventory, needed)) {
            // The item is handed over at a trigger of its own, not at the volume used for serving.
            // While that trigger is inactive the counter gives no goal, and nothing more is
            // fetched for it.
            const SeparateTrigger* handOver = counter->_takeItemTrigger.Get();
            if (handOver != nullptr && handOver->gameObject().activeInHierarchy()) {
                goals.push_back(
                    {GoalKind::Restock, Key("restock", *counter), handOver->transform().position(), 0.3f});
            }
            continue;
        }
        // The needed item is not among those carried, and there is no room to pick it up. Only a
        // flag is set, so several such counters still lead to a single trip to the bin.
        if (inventory != nullptr && inventory->IsFull()) {
            wantsTrash = true;
            continue;
        }
        for (const engine::Ref<ItemGiver>& giverRef : _givers) {
            const ItemGiver* giver = giverRef.Get();
            const engine::Transform* at = giver != nullptr && Shown(*giver) ? Volume(*giver) : nullptr;
            // The first shown giver of the right item is taken, in lookup order and not by
            // distance.
            if (at != nullptr && giver->ItemType() == needed) {
                goals.push_back({GoalKind::Fetch, Key("fetch", *giver), at->position(), 0.25f});
                break;
            }
        }
    }
    if (wantsTrash) {
        // One bin is enough, so the search ends at the first that is shown and has an active
        // volume. With none, no goal is added and the full inventory stays as it is.
        for (const engine::Ref<TrashBin>& ref : _bins) {
            const TrashBin* bin = ref.Get();
            if (const engine::Transform* at = bin != nullptr && Shown(*bin) ? Volume(*bin) : nullptr) {
                goals.push_back({GoalKind::Trash, Key("trash", *bin), at->position(), 0.25f});
                break;
            }
        }
    }
    // Added last, but the caller's sort by kind sets their final place; among themselves they keep
    // the order of the counters.
    goals.insert(goals.end(), serving.begin(), serving.end());
}

} // namespace prison
