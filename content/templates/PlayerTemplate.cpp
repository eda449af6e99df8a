/*
 * Assembles the player on an empty root object. BuildPlayer creates the figure first, because the
 * rig it returns supplies the hand that the tools hang from. It then adds the animation,
 * collision, movement and inventory components, and finally creates the child objects and hands
 * them to the inventory. The stack and the tools are children, so they follow the body without
 * code of their own.
 */
#include "content/templates/PlayerTemplate.h"

#include "content/figures/RoleFigures.h"
#include "content/kit/Props.h"
#include "content/templates/CharacterGraphAsset.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/figure/FigureBuilder.h"
#include "engine/figure/FigurePose.h"
#include "engine/figure/FigureRig.h"
#include "engine/physics/CharacterController.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimatorController.h"
#include "game/player/PlayerInventory.h"
#include "game/player/TopDownMovement.h"

namespace content {

namespace {

engine::FigureDef PlayerFigure() {
    // Starts from the guard's figure, so a change to its build also reaches the player; only the
    // colours and the headwear differ.
    engine::FigureDef figure = GuardFigure();
    figure.shirtColour = Hex("#00B3C7");
    figure.trousersColour = Hex("#2D3142");
    figure.hatColour = Hex("#FFFFFF");
    figure.headwear = engine::FigureHeadwear::Cap;
    return figure;
}

// A hammer: a wooden handle and a steel head; the pivot is the grip.
engine::GameObject& AddHammer(engine::GameObject& hand) {
    engine::GameObject& hammer = hand.scene().CreateObject("Hummer", &hand);
    AddProp(hammer, "Handle",
            {.position = {0, 0.0f, 0.12f}, .size = {0.05f, 0.05f, 0.34f}, .colour = Hex("#A0703C")});
    AddProp(hammer, "Head",
            {.position = {0, 0.0f, 0.3f}, .size = {0.09f, 0.18f, 0.09f}, .colour = Hex("#5B6270")});
    return hammer;
}

// A black police stick with a side handle.
engine::GameObject& AddPoliceStick(engine::GameObject& hand) {
    engine::GameObject& stick = hand.scene().CreateObject("PoliceStick", &hand);
    // The cylinder's length runs along y; the 90 degree turn about x lays it along z, from -0.055
    // to 0.495, so a short end stays behind the grip.
    AddProp(stick, "Baton",
            {.shape = PropShape::Cylinder,
             .position = {0, 0, 0.22f},
             .size = {0.06f, 0.55f, 0.06f},
             .eulerDegrees = {90, 0, 0},
             .colour = Hex("#1E2129")});
    AddProp(stick, "Grip",
            {.position = {0.06f, 0, 0.05f}, .size = {0.12f, 0.04f, 0.04f}, .colour = Hex("#3A3F4B")});
    return stick;
}

} // namespace

void BuildPlayer(engine::GameObject& root) {
    engine::Engine& engine = root.engine();
    engine::FigureRig& rig = engine::BuildFigure(root, PlayerFigure());
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetGraph(CharacterGraph(engine));
    root.AddComponent<engine::FigurePose>();

    auto& controller = root.AddComponent<engine::CharacterController>();
    controller.radius = 0.35f;
    controller.height = 1.8f;
    // Half the height of 1.8, so the capsule's foot rests on the root's pivot at y = 0. Change
    // both together.
    controller.centre = {0.0f, 0.9f, 0.0f};
    controller.stepOffset = 0.35f;
    controller.slopeLimit = 45.0f;

    root.AddComponent<prison::TopDownMovement>();
    auto& player = root.AddComponent<prison::Player>();
    root.AddComponent<prison::PlayerAnimatorController>();
    auto& inventory = root.AddComponent<prison::PlayerInventory>();
    player.SetInventory(inventory);

    engine::GameObject& stack = root.scene().CreateObject("ItemsContainer", &root);
    stack.transform().SetLocalPosition({0.0f, 1.05f, -0.3f});
    inventory.SetItemsContainer(stack);
    // A rig without a hand anchor still gets its tools, hung from the root instead.
    engine::GameObject* hand = rig.handAnchor() != nullptr ? rig.handAnchor() : &root;
    // C++ does not fix the order in which these two arguments are evaluated, so neither tool
    // builder may rely on the other having run.
    inventory.SetTools(&AddHammer(*hand), &AddPoliceStick(*hand));
    inventory.SetCapacity(3);
}

} // namespace content
