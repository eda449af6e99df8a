#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/IInteractDisplay.h"
#include "game/presentation/InteractView.h"
#include "game/presentation/TipsView.h"

#include <string>

namespace engine {
class GameObject;
}

namespace prison {

class UIFollowObject;

// Template names of the widgets the interface manager spawns.
struct UIManagerTemplates {
    std::string reception;
    std::string kitchen;
    std::string pharmacy;
    std::string cellObject;
    std::string player;
};

// The game scene's interface service: spawns the world-anchored widgets into one container of
// the screen interface, and owns the tips panel and the tutorial's joystick hint.
class UIManager : public engine::Component, public IPlayerInteractViewSpawner {
public:
    UIManager() = default;
    UIManager(engine::GameObject& viewsContainer, UIManagerTemplates templates, TipsView* tipsView,
              engine::GameObject* tutorialJoystick);

    TipsView* GetTipsView() const { return _tipsView.Get(); }
    engine::GameObject* ViewsContainer() const { return _viewsContainer.Get(); }

    InteractView* SpawnCellInteractView();
    InteractView* SpawnReceptionInteractView();
    InteractView* SpawnKitchenInteractView();
    InteractView* SpawnPharmacyInteractView();
    InteractView* SpawnPlayerInteractView() override;
    // A plain follower from `templateName` (the need zones' closed badge).
    UIFollowObject* SpawnFollowObjectView(const std::string& templateName);

    void TutorialJoystick(bool show);

protected:
    void OnCreate() override;

private:
    InteractView* SpawnInteractView(const std::string& templateName);
    engine::GameObject* Spawn(const std::string& templateName);

    engine::Ref<engine::GameObject> _viewsContainer;
    UIManagerTemplates _templates;
    engine::Ref<TipsView> _tipsView;
    engine::Ref<engine::GameObject> _tutorialJoystick;
};

} // namespace prison
