/*
 * Builds the staff objects in code and returns each builder paired with its template name. A
 * builder takes its role's figure, recolours it and passes it to one shared step that adds the
 * figure, nav agent, animator, pose and body collider. It then adds the role's own animation
 * controller and AI, plus an inventory for the helper and the porter, wired by pointer to a child
 * object made here. The floor view is added last in each builder, because it gathers the renderers
 * that exist at that moment.
 */
#include "content/templates/StaffTemplates.h"

#include "content/figures/RoleFigures.h"
#include "content/kit/Props.h"
#include "content/templates/CharacterGraphAsset.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/figure/FigureBuilder.h"
#include "engine/figure/FigurePose.h"
#include "engine/figure/FigureRig.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/presentation/RendererView.h"
#include "game/staff/GuardianAI.h"
#include "game/staff/GuardianAnimationController.h"
#include "game/staff/HelperAI.h"
#include "game/staff/HelperAnimatorController.h"
#include "game/staff/HelperInventory.h"
#include "game/staff/PorterAI.h"
#include "game/staff/PorterInventory.h"

namespace content {

namespace {

// Level-0 speed; the level's stats rows set the speed from the first frame on.
engine::NavAgentDef StaffAgent(float height) {
    engine::NavAgentDef def;
    def.speed = 3.0f;
    def.acceleration = 16.0f;
    def.stoppingDistance = 0.2f;
    // Equal to the radius of the capsule in BuildStaffBody, so that pathing and physics agree on
    // how wide a staff member is; change both together.
    def.radius = 0.35f;
    def.height = height;
    return def;
}

// The figure, its agent, animator and pose, and the body collider on a direct child of the root.
engine::FigureRig& BuildStaffBody(engine::GameObject& root, const engine::FigureDef& figure) {
    engine::FigureRig& rig = engine::BuildFigure(root, figure);
    root.AddComponent<engine::NavAgent>(StaffAgent(figure.height));
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetGraph(CharacterGraph(root.engine()));
    root.AddComponent<engine::FigurePose>();
    engine::GameObject& body = root.scene().CreateObject("Body", &root);
    // The centre at 0.9 is half of the 1.8 height, which puts the capsule's middle over the range
    // 0 to 1.8 above the root. These are fixed numbers: unlike the agent's height, they do not
    // follow figure.height.
    auto& collider = body.AddComponent<engine::CapsuleCollider>(glm::vec3(0.0f, 0.9f, 0.0f), 0.35f, 1.8f);
    collider.isCharacter = true;
    // Returned for callers that hang props on the figure's anchors, as BuildHelper does with the
    // hand.
    return rig;
}

// Collects the renderers once everything of the figure is built.
void AddFloorView(engine::GameObject& root) {
    root.AddComponent<prison::RendererView>().FindAll();
}

void BuildHelper(engine::GameObject& root) {
    engine::FigureDef figure = HelperFigure();
    figure.shirtColour = Hex("#F2C94C");
    figure.trousersColour = Hex("#F2C94C");
    figure.accentColour = Hex("#3A3F4B");
    engine::FigureRig& rig = BuildStaffBody(root, figure);
    root.AddComponent<prison::HelperAnimatorController>();
    auto& inventory = root.AddComponent<prison::HelperInventory>();
    // A rig without a hand anchor puts the toolbox on the root instead, so _package is set either
    // way.
    engine::GameObject& hand = rig.handAnchor() != nullptr ? *rig.handAnchor() : root;
    engine::GameObject& toolbox =
        AddProp(hand, "Toolbox",
                {.position = {0.0f, -0.08f, 0.0f}, .size = {0.34f, 0.16f, 0.14f}, .colour = Hex("#EB5757")});
    inventory._package = &toolbox;
    auto& ai = root.AddComponent<prison::HelperAI>();
    // The AI gets its inventory by pointer, so the inventory has to be added before this point.
    ai._inventory = &inventory;
    AddFloorView(root);
}

void BuildPorter(engine::GameObject& root) {
    engine::FigureDef figure = PorterFigure();
    figure.shirtColour = Hex("#8E6CEF");
    figure.hatColour = Hex("#6B4FC8");
    BuildStaffBody(root, figure);
    root.AddComponent<prison::HelperAnimatorController>();
    auto& inventory = root.AddComponent<prison::PorterInventory>();
    engine::GameObject& stack = root.scene().CreateObject("ItemsContainer", &root);
    // The stack's origin lies 0.45 out along z, 0.1 beyond the 0.35 radius of the body capsule, so
    // carried items start outside the body.
    stack.transform().SetLocalPosition({0.0f, 1.0f, 0.45f});
    inventory._itemsContainer = &stack;
    root.AddComponent<prison::PorterAI>();
    AddFloorView(root);
}

void BuildGuardian(engine::GameObject& root) {
    engine::FigureDef figure = GuardFigure();
    figure.shirtColour = Hex("#2E7D32");
    figure.trousersColour = Hex("#1E5631");
    figure.hatColour = Hex("#1E5631");
    figure.headwear = engine::FigureHeadwear::Cap;
    BuildStaffBody(root, figure);
    root.AddComponent<prison::GuardianAnimationController>();
    root.AddComponent<prison::GuardianAI>();
    AddFloorView(root);
}

} // namespace

// The builders keep no state between calls, so one entry can build several objects.
std::vector<std::pair<std::string, engine::TemplateBuilder>> StaffTemplateBuilders() {
    return {
        {templates::kHelper, BuildHelper},
        {templates::kPorter, BuildPorter},
        {templates::kGuardian, BuildGuardian},
    };
}

} // namespace content
