#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/level/LevelSettings.h"
#include "game/level/RunCounts.h"

#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace prison {

class BuyingZone;
class Cell;
class PrisonerInteractZone;
class Reception;

// The level registry of the game scene: the level tuning, the exit point and (as the parts of
// the prison that need them arrive) the cells, need zones, buying zones and main reception; and
// the per-frame level tick, which advances the camera brain and then raises OnUpdateEvent.
class PrisonInfo : public engine::Component {
public:
    PrisonInfo() = default;
    explicit PrisonInfo(std::shared_ptr<const prison::LevelSettings> settings)
        : _levelSettings(std::move(settings)) {}

    // Raised once per frame, after the camera brain moved the camera for that frame.
    engine::Event<> OnUpdateEvent;

    // Where released prisoners walk to leave.
    glm::vec3 ExitPoint{0.0f};

    // The reception desk where prisoners queue and leaving prisoners pay.
    engine::Ref<Reception> MainReception;

    // The prisoners' road so far in this run (the run's summary reads it).
    RunCounts runCounts;

    const prison::LevelSettings& LevelSettings() const { return *_levelSettings; }
    const std::shared_ptr<const prison::LevelSettings>& levelSettingsAsset() const { return _levelSettings; }
    void SetLevelSettings(std::shared_ptr<const prison::LevelSettings> settings) {
        _levelSettings = std::move(settings);
    }

    // Zones bought at the start of every run (the starting prison is simply not behind them).
    std::vector<engine::Ref<BuyingZone>> _buyingZones;

    // Every cell of the prison, inactive (unbought) ones included, in registry order.
    std::vector<engine::Ref<Cell>> _cells;
    // The need zones a prisoner may draw.
    std::vector<engine::Ref<PrisonerInteractZone>> _prisonerInteractZone;
    // The active cells with a free bed, in registry order (a new array on every call).
    std::vector<Cell*> AwailableCell() const;
    // The active cells, in registry order (a new array on every call).
    std::vector<Cell*> ActiveCells() const;
    bool HasAvailableCell() const;
    // The first active cell with a free bed, or null.
    Cell* GetAwailableCell() const;
    // A need zone drawn uniformly from the engine's random source, or null without any.
    PrisonerInteractZone* GetRandomInteractZone() const;

    // The camera brain taken from the main camera at creation (none without a main camera).
    engine::CameraBrain* cameraBrain() const { return _cameraBrain.Get(); }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    std::shared_ptr<const prison::LevelSettings> _levelSettings =
        std::make_shared<const prison::LevelSettings>();
    engine::Ref<engine::CameraBrain> _cameraBrain;
};

} // namespace prison
