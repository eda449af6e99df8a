/*
 * Spawns screen widgets by template name under one shared container, and switches the tips panel
 * and the tutorial hint off at the start. The named spawners pick a name from the template set
 * given at construction, pass it down to Spawn and take the wanted component off the object it
 * made. A failed spawn comes back as null through the whole chain, so callers have to check the
 * result.
 */
#include "game/presentation/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/presentation/InteractView.h"
#include "game/presentation/TipsView.h"
#include "game/presentation/UIFollowObject.h"

namespace prison {

UIManager::UIManager(engine::GameObject& viewsContainer, UIManagerTemplates templates, TipsView* tipsView,
                     engine::GameObject* tutorialJoystick)
    : _viewsContainer(&viewsContainer), _templates(std::move(templates)), _tipsView(tipsView),
      _tutorialJoystick(tutorialJoystick) {
}

void UIManager::OnCreate() {
    TutorialJoystick(false);
    if (TipsView* tips = _tipsView.Get()) {
        tips->Hide(false);
    }
}

// Without a hint object this does nothing.
void UIManager::TutorialJoystick(bool show) {
    if (engine::GameObject* hint = _tutorialJoystick.Get()) {
        hint->SetActive(show);
    }
}

// Returns null with a warning when the container is gone or the name isn't registered, so
// templates have to be registered before the first spawn.
engine::GameObject* UIManager::Spawn(const std::string& templateName) {
    engine::GameObject* container = _viewsContainer.Get();
    if (container == nullptr || !engine().HasTemplate(templateName)) {
        engine::Log::Warning("UIManager: no widget template '" + templateName + "'");
        return nullptr;
    }
    // Built inside a creation batch, so the widget gets its collaborators before its creation.
    return engine().Instantiate(templateName, container->transform().position(), glm::quat(1, 0, 0, 0),
                                container);
}

InteractView* UIManager::SpawnInteractView(const std::string& templateName) {
    engine::GameObject* made = Spawn(templateName);
    return made != nullptr ? made->GetComponent<InteractView>() : nullptr;
}

InteractView* UIManager::SpawnCellInteractView() {
    return SpawnInteractView(_templates.cellObject);
}

InteractView* UIManager::SpawnReceptionInteractView() {
    return SpawnInteractView(_templates.reception);
}

InteractView* UIManager::SpawnKitchenInteractView() {
    return SpawnInteractView(_templates.kitchen);
}

InteractView* UIManager::SpawnPharmacyInteractView() {
    return SpawnInteractView(_templates.pharmacy);
}

InteractView* UIManager::SpawnPlayerInteractView() {
    return SpawnInteractView(_templates.player);
}

// The widget still needs its target and its floor from the caller; neither is set here.
UIFollowObject* UIManager::SpawnFollowObjectView(const std::string& templateName) {
    engine::GameObject* made = Spawn(templateName);
    return made != nullptr ? made->GetComponent<UIFollowObject>() : nullptr;
}

} // namespace prison
