#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <string>

namespace prison {

class BuyingZone;
class CameraManager;
class Cell;
class MoneyKeeper;
class MoneyManager;
class NavMeshPointer;
class Player;
class PrisonInfo;
class PrisonerSpawner;
class TutorialArrow;
class UIManager;

// The scripted first run: take the start money, pay for the first cell, let the first prisoner
// be processed at the reception, collect the reception's pile. Each stage points at its goal with
// the arrow, the path line and a tip, most after a short camera focus. Prisoners start arriving
// once the first cell is paid. Every stage condition is read from saved state, so a restart
// resumes at the first stage not yet done, and a finished tutorial never runs again.
class Tutorial : public engine::Component {
public:
    static constexpr const char* kIsTutorialCompleteKey = "IsTutorialComplete";
    static constexpr const char* kMovingTutorialCompleteKey = "MovingTutorialComplete";

    // Set by the level.
    bool _skipTutorial = false;
    engine::Ref<TutorialArrow> _tutorialArrow;
    // A pile used only here, to hand out the start money; hidden at creation.
    engine::Ref<MoneyKeeper> _startMoneyKeeper;
    engine::Ref<BuyingZone> _firstCellBZ;
    engine::Ref<NavMeshPointer> _navMeshPointer;
    engine::Ref<PrisonerSpawner> _prisonerSpawner;
    engine::Ref<Cell> _firstCell;
    engine::Ref<MoneyKeeper> _receptionMoneyKeeper;

    Tutorial();

    void Construct(CameraManager& cameraManager, PrisonInfo& prisonInfo, MoneyManager& moneyManager,
                   UIManager& uiManager, Player& player);
    void InjectDependencies(engine::di::Container& container) override;

    // Saved flags: set when the stored int is 1. Writing stores 1 whatever is written; a flag is
    // never cleared.
    bool IsTutorialComplete() const;
    void SetIsTutorialComplete(bool value);
    bool MovingTutorialComplete() const;
    void SetMovingTutorialComplete(bool value);

    // For readers such as the autopilot: the stage running now ("TackingMoneyTutorial",
    // "PurchaseTutorial", "ReceptionTutorial"), or empty.
    const std::string& CurrentStage() const { return _currentStage; }
    bool IsRunning() const { return _stages.IsRunning(); }

protected:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

private:
    int FirstCellCost() const;
    int WalletMoney() const;
    void GrowFromZero(engine::GameObject& object);
    engine::Routine TutorialStages();
    engine::Routine TackingMoneyTutorial();
    engine::Routine PurchaseTutorial(engine::Ref<BuyingZone> buyingZone);
    engine::Routine ReceptionTutorial();

    engine::Ref<CameraManager> _cameraManager;
    engine::Ref<PrisonInfo> _prisonInfo;
    engine::Ref<MoneyManager> _moneyManager;
    engine::Ref<UIManager> _uiManager;
    engine::Ref<Player> _player;
    engine::RoutineHandle _stages;
    std::string _currentStage;
};

} // namespace prison
