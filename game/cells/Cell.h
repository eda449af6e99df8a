#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/cells/CellsBed.h"
#include "game/cells/ECellObjectType.h"
#include "game/cells/ECellState.h"
#include "game/level/SaveableObject.h"
#include "game/zones/Room.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace prison {

class CellContentView;
class CellObjectBase;
class LevelByUpgrades;
class PrisonerAI;
class PrisonerSpawner;
class SequrityAI;

// A cell: a room with beds. Takes processed prisoners from the reception (reserves a bed, sends
// the prisoner to it and its escort to the door), counts its inmates in the preferences store so
// a restart puts them back in their beds, keeps beds across level changes, and offers its
// breakable objects to escape attempts. Its state is Dirty exactly while one of its cell objects
// needs fixing (see docs/architecture.md).
class Cell : public SaveableObject<Room> {
public:
    static constexpr const char* kPrisonerCountSuffix = "_prisonerCount";
    static constexpr const char* kSavedStateSuffix = "_savedState";

    // The cell door, where the escort waits. Set by the level.
    engine::Ref<engine::GameObject> _waitPoint;
    // The furnishing switcher. Set by the level.
    engine::Ref<CellContentView> _cellContentView;
    // 0 is the ground floor. Set by the level.
    int FloorIndex = 0;
    // The inmates that have arrived in their beds, in arrival order.
    std::vector<engine::Ref<PrisonerAI>> Prisoners;

    void Construct(PrisonerSpawner* prisonerSpawner);
    void InjectDependencies(engine::di::Container& container) override;

    std::string PrefsBaseTag() const override { return "PrisonCell"; }

    glm::vec3 WaitPoint() const;
    // The saved cleanliness (read from the store on every call).
    ECellState State() const;
    // The saved inmate count (read from and written to the store on every access), at most one
    // per active bed of those collected.
    int _prisonersCount() const;
    void Set_prisonersCount(int count);

    LevelByUpgrades* RoomLevel() const { return _roomLevel.Get(); }
    // The level of RoomLevel; 0 without one.
    int Level() const;
    const std::vector<engine::Ref<CellObjectBase>>& CellObjects() const { return _cellObjects; }
    const std::vector<engine::Ref<CellsBed>>& Beds() const { return _cellsBeds; }

    // Some active bed is Free.
    bool IsAvailable() const;
    bool CellObject_WindowAvailable() const;
    bool CellObject_CrackAvailable() const;
    CellObjectBase* GetCellObject(ECellObjectType type) const;

    // Reserves a free bed for a processed prisoner and sends it (and its escort) there.
    void TryTakePrisoner(PrisonerAI& prisoner);

    // Told by each of its cell objects on every change of state: re-derives State.
    void OnCellObjectStateChanged();

protected:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

private:
    void SetState(ECellState state);
    void RederiveState();
    void TrySpawnPrisoners();
    CellsBed* TryGetFreeBed() const;
    CellsBed* TryGetWaitingBed() const;
    void CollectBeds();
    void UpdateStats();
    void OnRoomLevelUp();
    void OnPrisonerArrived(engine::Ref<PrisonerAI> prisoner, engine::Ref<CellsBed> bed);
    void OnPrisonerEscapeCell(PrisonerAI& prisoner);
    void SaveCount();

    engine::Ref<LevelByUpgrades> _roomLevel;
    std::vector<engine::Ref<CellObjectBase>> _cellObjects;
    std::vector<engine::Ref<CellsBed>> _cellsBeds;
    bool _bedsTaken = false;
    engine::Ref<PrisonerSpawner> _prisonerSpawner;
    engine::Tween _scaleTweener;
};

} // namespace prison
