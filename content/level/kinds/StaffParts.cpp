/*
 * Reads the shared staff fields, instantiates the character as a child of its node and finds the
 * staff group's level among the node's ancestors.
 */
#include "content/level/kinds/StaffParts.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/presentation/RendererView.h"
#include "game/zones/LevelByUpgrades.h"

namespace content {

StaffFields StaffFields::Read(prison::LevelNodeReader& node) {
    StaffFields fields;
    fields.templateName = node.Template("template");
    fields.floor = node.json.Int("floor", 0, prison::NumberRange{0.0, 1.0});
    return fields;
}

engine::GameObject* PlaceStaff(engine::GameObject& node, const StaffFields& fields) {
    engine::GameObject* character = node.engine().Instantiate(
        fields.templateName, node.transform().position(), node.transform().rotation(), &node);
    if (character == nullptr) {
        return nullptr;
    }
    // The view is optional: a character without a RendererView is still returned, and its floor
    // setting then has no effect here.
    if (auto* view = character->GetComponent<prison::RendererView>()) {
        view->SetCurrentFloorIndex(fields.floor);
    }
    return character;
}

prison::LevelByUpgrades* StaffLevel(engine::GameObject& node) {
    return node.GetComponentInParent<prison::LevelByUpgrades>(true);
}

} // namespace content
