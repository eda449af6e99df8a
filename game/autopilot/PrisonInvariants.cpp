/*
 * Reads the receptions, counters and cells of a scene afresh on each call and keeps no state
 * between calls. The queues come first, through one shared check. The cells are then read from
 * both sides, from each prisoner to its bed and from each bed back to its prisoner, because a
 * break in one direction need not show in the other. Checking goes on after a broken rule, so one
 * call can return several lines about the same prisoner or queue.
 */
#include "game/autopilot/PrisonInvariants.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/cells/Cell.h"
#include "game/cells/CellsBed.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/prisoners/Reception.h"

#include <map>

namespace prison {
namespace {

// A template, so any container with size() and operator[] whose entries have Get() will do. The
// two checks are independent: 5 entries in 4 places with entry 2 null give two lines.
template <class Queue>
void CheckQueue(const std::string& what, const Queue& queue, int capacity, std::vector<std::string>& broken) {
    // The size becomes an int to keep the comparison signed; against an unsigned size, a negative
    // capacity would turn into a huge one and never be exceeded.
    if (static_cast<int>(queue.size()) > capacity) {
        broken.push_back(what + " holds " + std::to_string(queue.size()) + " prisoners in " +
                         std::to_string(capacity) + " places");
    }
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].Get() == nullptr) {
            broken.push_back(what + " place " + std::to_string(i) + " holds an entry that reads as none");
        }
    }
}

} // namespace

std::vector<std::string> CheckPrisonInvariants(const engine::Scene& scene) {
    std::vector<std::string> broken;
    for (const Reception* reception : scene.FindObjectsOfType<Reception>(true)) {
        CheckQueue("the queue of '" + reception->gameObject().name() + "'", reception->Queue(),
                   static_cast<int>(reception->_orderPoints.size()), broken);
    }
    for (const PrisonerInteractZone* counter : scene.FindObjectsOfType<PrisonerInteractZone>(true)) {
        const std::string what = "the queue of '" + counter->gameObject().name() + "'";
        CheckQueue(what, counter->Queue(), counter->Capacity(), broken);
        // The count is held apart from the queue, so it gets its own range check, both ends
        // included: with 4 places, 0 to 4 pass while -1 and 5 are reported.
        if (counter->PrisonerCount > counter->Capacity() || counter->PrisonerCount < 0) {
            broken.push_back(what + " counts " + std::to_string(counter->PrisonerCount) +
                             " places taken of " + std::to_string(counter->Capacity()));
        }
    }

    // The first prisoner found for each bed. It lives outside the cell loop, so a bed shared by
    // prisoners of two different cells is found too.
    std::map<const CellsBed*, const PrisonerAI*> holders;
    for (const Cell* cell : scene.FindObjectsOfType<Cell>(true)) {
        const std::string name = "cell '" + cell->gameObject().name() + "'";
        for (std::size_t i = 0; i < cell->Prisoners.size(); ++i) {
            const PrisonerAI* prisoner = cell->Prisoners[i].Get();
            if (prisoner == nullptr) {
                broken.push_back(name + ": prisoner " + std::to_string(i) + " of its list reads as none");
                continue;
            }
            // A leaving prisoner can still be in the list, and the bed rules no longer apply to
            // it.
            if (prisoner->IsLeaving()) {
                continue;
            }
            const std::string who = name + ": prisoner '" + prisoner->gameObject().name() + "'";
            const CellsBed* bed = prisoner->CurrentBed();
            if (bed == nullptr || !bed->gameObject().activeInHierarchy()) {
                broken.push_back(who +
                                 (bed == nullptr ? " has no bed" : " has a bed that is not in the cell"));
                continue;
            }
            // No continue here: the bed is still entered below. If A and B both point at a bed
            // that names A, B gets this line and, when A was read first, the sharing line as well.
            if (bed->Prisoner() != prisoner) {
                broken.push_back(who + "'s bed '" + bed->gameObject().name() + "' names another prisoner");
            }
            // emplace keeps the entry already there, so a third prisoner on the bed is also
            // reported against the first.
            if (const auto [at, added] = holders.emplace(bed, prisoner); !added) {
                broken.push_back(who + " shares bed '" + bed->gameObject().name() + "' with '" +
                                 at->second->gameObject().name() + "'");
            }
        }
        // The loop above reaches beds only through prisoners, so a bed left taken with nobody
        // pointing at it can only be found from the cell's own list.
        for (const engine::Ref<CellsBed>& ref : cell->Beds()) {
            const CellsBed* bed = ref.Get();
            if (bed == nullptr) {
                broken.push_back(name + ": a bed of its list reads as none");
            } else if (bed->gameObject().activeInHierarchy() && bed->State() != CellsBed::EState::Free &&
                       bed->Prisoner() == nullptr) {
                broken.push_back(name + ": bed '" + bed->gameObject().name() +
                                 "' is taken by a prisoner that reads as none");
            }
        }
    }
    return broken;
}

} // namespace prison
