/*
 * Builds the prisoner templates from two constant tables: one row per civilian look, and one row
 * per prison outfit that all looks share. PrisonerTemplateBuilders wraps each look in a builder,
 * and BuildPrisoner does the work when that builder runs. It makes the figure first, since the
 * rig's joints and measures place the head accessories, the number plate and the wrists. The parts
 * are then handed by direct assignment to PrisonerView, PrisonerInventory, Handcuffs and, last of
 * all, PrisonerAI, which refers to most of the others.
 */
#include "content/templates/PrisonerTemplates.h"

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
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/prisoners/Handcuffs.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/PrisonerAnimatorController.h"
#include "game/prisoners/PrisonerInventory.h"
#include "game/prisoners/PrisonerOutfit.h"
#include "game/prisoners/PrisonerStateNew.h"
#include "game/prisoners/PrisonerView.h"

namespace content {

namespace {

// Each value other than None has a case in AddAccessory that sets its shape, place and size. Hood
// also removes the figure's hair in BuildPrisoner.
enum class Accessory { None, Hood, Sunglasses, Mohawk, Beanie, Cap };

// One row of the looks table. Colours stay as text so that the table can be constexpr, and Hex
// converts them when a prisoner is built. The accessory has its own colour, which a row can match
// to another part: the hood of PrisonerA repeats the shirt colour, and the mohawk of PrisonerD
// repeats the hair colour.
struct CivilianLook {
    const char* name;
    const char* skin;
    const char* hair;
    const char* shirt;
    const char* trousers;
    const char* accent;
    Accessory accessory;
    const char* accessoryColour;
};

// Hoodie, tracksuit, shirt and sunglasses, tee and mohawk, denim and beanie, tank top and cap.
constexpr CivilianLook kLooks[] = {
    {"PrisonerA", "#F1C7A5", "#5A3A22", "#6C7A89", "#34495E", "#D0D3D4", Accessory::Hood, "#6C7A89"},
    {"PrisonerB", "#8D5524", "#1B1B1B", "#C0392B", "#C0392B", "#FFFFFF", Accessory::None, "#000000"},
    {"PrisonerC", "#E0AC69", "#2C1B10", "#F7F9F9", "#1C2833", "#1C2833", Accessory::Sunglasses, "#111111"},
    {"PrisonerD", "#C68642", "#7D3C98", "#1C1C1C", "#2E86C1", "#A93226", Accessory::Mohawk, "#7D3C98"},
    {"PrisonerE", "#FFDBAC", "#B9770E", "#2874A6", "#A6894F", "#6E4B2A", Accessory::Beanie, "#27AE60"},
    {"PrisonerF", "#5C3A21", "#0B0B0B", "#FDFEFE", "#7F8C8D", "#2C3E50", Accessory::Cap, "#E74C3C"},
};

// One prison outfit as colours only; the name becomes the suffix of the child object, as in
// PrisonClothes_Stripes.
struct PrisonOutfit {
    const char* name;
    const char* shirt;
    const char* trousers;
    const char* accent;
};

// Orange jumpsuit, orange-white stripes, orange with a grey vest.
constexpr PrisonOutfit kPrisonOutfits[] = {
    {"Jumpsuit", "#FF8A1F", "#FF8A1F", "#E0701A"},
    {"Stripes", "#FFFFFF", "#FF8A1F", "#FF8A1F"},
    {"Vest", "#7A7F8C", "#FF8A1F", "#FFFFFF"},
};

// Local to the prisoner, 1.1 behind the back: the figure faces +z, as the number plate on the
// chest shows.
constexpr glm::vec3 kGuardianPoint{0.0f, 0.0f, -1.1f};

// The radius and height repeat those of the body capsule in BuildPrisoner, so the space the agent
// claims on the navmesh matches its collider. Change them together.
engine::NavAgentDef PrisonerAgent() {
    engine::NavAgentDef def;
    def.speed = 3.5f;
    def.acceleration = 16.0f;
    def.stoppingDistance = 0.1f;
    def.radius = 0.35f;
    def.height = 1.8f;
    return def;
}

engine::ParticleEmitterDef SleepEffect() {
    engine::ParticleEmitterDef def;
    // With lifetimes around 2 seconds, this rate keeps about three particles alive at once (1.5 x
    // 2).
    def.ratePerSecond = 1.5f;
    def.lifetimeSeconds = {1.8f, 2.2f};
    def.startSpeed = {0.35f, 0.5f};
    def.startSize = 0.12f;
    def.sizeOverLifeStart = 0.6f;
    def.sizeOverLifeEnd = 1.4f;
    def.colourStart = Hex("#D6EAF8");
    // The start colour again as fractions, D6 being 214 of 255 or about 0.84, but with alpha 0, so
    // the particles fade out without changing hue.
    def.colourEnd = glm::vec4(0.84f, 0.92f, 0.97f, 0.0f);
    def.shapeAngleDegrees = 12.0f;
    // Stays silent after creation; BuildPrisoner passes the system to PrisonerAI as
    // _sleepParticle.
    def.playOnCreate = false;
    return def;
}

// Places the look's accessory on the head joint and appends each prop it makes to the given list,
// which BuildPrisoner passes as the view's _headAccessories. Offsets and sizes are multiples of
// the head radius, so they follow a change in the figure's proportions.
void AddAccessory(engine::GameObject& head, const engine::FigureRig& rig, const CivilianLook& look,
                  std::vector<engine::Ref<engine::GameObject>>& accessories) {
    const float r = rig.measures().headRadius;
    const glm::vec3 c = rig.measures().headCentre;
    // Converted before the switch, so even a look with no accessory needs a colour in its row.
    const glm::vec4 colour = Hex(look.accessoryColour);
    PropDef def;
    def.colour = colour;
    switch (look.accessory) {
    case Accessory::None:
        return;
    case Accessory::Hood:
        def.shape = PropShape::RoundedBox;
        // The hood reaches from 1.2 r behind the head's centre to 0.5 r in front of it, which
        // leaves the face uncovered.
        def.position = c + glm::vec3(0.0f, 0.1f * r, -0.35f * r);
        def.size = glm::vec3(2.25f * r, 2.1f * r, 1.7f * r);
        break;
    case Accessory::Sunglasses:
        def.position = c + glm::vec3(0.0f, 0.15f * r, 0.95f * r);
        def.size = glm::vec3(1.5f * r, 0.3f * r, 0.12f * r);
        break;
    case Accessory::Mohawk:
        def.position = c + glm::vec3(0.0f, 1.05f * r, 0.0f);
        def.size = glm::vec3(0.3f * r, 0.5f * r, 1.8f * r);
        break;
    case Accessory::Beanie:
        def.shape = PropShape::Sphere;
        def.position = c + glm::vec3(0.0f, 0.55f * r, 0.0f);
        def.size = glm::vec3(2.1f * r, 1.3f * r, 2.1f * r);
        break;
    case Accessory::Cap:
        def.shape = PropShape::Cylinder;
        def.position = c + glm::vec3(0.0f, 0.85f * r, 0.1f * r);
        def.size = glm::vec3(2.05f * r, 0.45f * r, 2.05f * r);
        // The cap consists of two props. The brim is added here and the crown after the switch;
        // the crown ends at 1.125 r in front and the brim at 1.55 r, so 0.425 r of brim sticks
        // out.
        accessories.emplace_back(AddProp(head, "CapBrim",
                                         {.position = c + glm::vec3(0.0f, 0.7f * r, 1.1f * r),
                                          .size = glm::vec3(1.6f * r, 0.1f * r, 0.9f * r),
                                          .colour = colour}));
        break;
    }
    accessories.emplace_back(AddProp(head, "Accessory", def));
}

// Creates a child that carries an outfit's colours in a PrisonerOutfit and has no props of its
// own. The active flag sets which outfit the prisoner starts with.
engine::GameObject& AddOutfit(engine::GameObject& root, const std::string& name, const char* shirt,
                              const char* trousers, const char* accent, bool active) {
    engine::GameObject& object = root.scene().CreateObject(name, &root);
    auto& outfit = object.AddComponent<prison::PrisonerOutfit>();
    outfit.shirtColour = Hex(shirt);
    outfit.trousersColour = Hex(trousers);
    outfit.accentColour = Hex(accent);
    object.SetActive(active);
    return object;
}

// Creates an end point for the handcuffs chain under the hand joint, so that it moves with the
// hand, or under the root when the rig lacks that joint.
engine::GameObject& AddWrist(engine::GameObject* hand, engine::GameObject& root, const char* name) {
    engine::GameObject& parent = hand != nullptr ? *hand : root;
    return parent.scene().CreateObject(name, &parent);
}

void BuildPrisoner(engine::GameObject& root, const CivilianLook& look) {
    engine::FigureDef figure = PrisonerFigure();
    figure.skinColour = Hex(look.skin);
    figure.hairColour = Hex(look.hair);
    figure.shirtColour = Hex(look.shirt);
    figure.trousersColour = Hex(look.trousers);
    figure.accentColour = Hex(look.accent);
    // A hood covers the head, so the hair beneath it is left out.
    figure.hasHair = look.accessory != Accessory::Hood;
    engine::FigureRig& rig = engine::BuildFigure(root, figure);

    root.AddComponent<engine::NavAgent>(PrisonerAgent());
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetGraph(CharacterGraph(root.engine()));
    engine::FigurePoseDef pose;
    // These names have to match a parameter and a clip known to the animation side; they are plain
    // strings, so the compiler will not catch a mismatch.
    pose.interacting = "Broke";
    pose.workClip = "Break";
    root.AddComponent<engine::FigurePose>(pose);

    engine::GameObject& body = root.scene().CreateObject("Body", &root);
    // The centre is half the height, so the capsule runs from the floor at 0 up to 1.8.
    auto& collider = body.AddComponent<engine::CapsuleCollider>(glm::vec3(0.0f, 0.9f, 0.0f), 0.35f, 1.8f);
    collider.isCharacter = true;

    engine::GameObject& guardianPoint = root.scene().CreateObject("GuardianPoint", &root);
    guardianPoint.transform().SetLocalPosition(kGuardianPoint);

    auto& view = root.AddComponent<prison::PrisonerView>();
    view._clothing = AddOutfit(root, "Clothing", look.shirt, look.trousers, look.accent, true);
    // Keeps the table's order, so index 0 is the jumpsuit, 1 the stripes and 2 the vest. All of
    // them start inactive, and only the civilian clothing is active.
    for (const PrisonOutfit& outfit : kPrisonOutfits) {
        view._prisonerClothes.emplace_back(AddOutfit(root, std::string("PrisonClothes_") + outfit.name,
                                                     outfit.shirt, outfit.trousers, outfit.accent, false));
    }
    engine::GameObject* head = rig.joint(engine::FigureJoint::Head);
    view._head = head;
    // The head and the torso are optional: without the joint, its accessories or plate are simply
    // not made and the view's lists stay empty.
    if (head != nullptr) {
        AddAccessory(*head, rig, look, view._headAccessories);
    }
    if (engine::GameObject* torso = rig.joint(engine::FigureJoint::Torso)) {
        const float chest = rig.measures().chestHeight;
        engine::GameObject& plate =
            AddProp(*torso, "NumberPlate",
                    {.position = {0.0f, 0.55f * chest, 0.5f * rig.measures().bodyDepth + 0.01f},
                     .size = {0.16f, 0.08f, 0.015f},
                     .colour = Hex("#F4F6F7")});
        plate.SetActive(false);
        view._others.emplace_back(plate);
    }

    auto& inventory = root.AddComponent<prison::PrisonerInventory>();
    inventory._prisonerOveralls =
        AddProp(root, "PrisonerOveralls",
                {.position = {0.0f, 1.0f, 0.38f}, .size = {0.42f, 0.14f, 0.3f}, .colour = Hex("#FF8A1F")});

    engine::GameObject& chain = root.scene().CreateObject("Handcuffs", &root);
    auto& line = chain.AddComponent<engine::LineRenderer>();
    line.SetWidth(0.025f, 0.025f);
    line.SetColours(Hex("#BFC5CC"), Hex("#BFC5CC"));
    auto& handcuffs = chain.AddComponent<prison::Handcuffs>();
    // Drawn after FigurePose has placed the hands in the same late frame.
    handcuffs.SetExecutionOrder(10);
    handcuffs._startPoint = AddWrist(rig.joint(engine::FigureJoint::LeftHand), root, "LeftWrist");
    handcuffs._endPoint = AddWrist(rig.joint(engine::FigureJoint::RightHand), root, "RightWrist");

    engine::GameObject& sleep = root.scene().CreateObject("SleepEffect", &root);
    sleep.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    auto& particles = sleep.AddComponent<engine::ParticleSystem>(SleepEffect());

    root.AddComponent<prison::PrisonerAnimatorController>();
    root.AddComponent<prison::PrisonerStateNew>();
    auto& prisoner = root.AddComponent<prison::PrisonerAI>();
    prisoner.GuardianPoint = guardianPoint;
    prisoner.PrisonerView = view;
    prisoner._collider = collider;
    prisoner._handcuffs.emplace_back(handcuffs);
    prisoner._sleepParticle = particles;
    prisoner._inventory = inventory;
}

} // namespace

std::vector<std::pair<std::string, engine::TemplateBuilder>> PrisonerTemplateBuilders() {
    std::vector<std::pair<std::string, engine::TemplateBuilder>> builders;
    for (const CivilianLook& look : kLooks) {
        // Capturing by reference is sound because look refers to an element of kLooks, which has
        // static storage and outlives every builder.
        builders.emplace_back(look.name, [&look](engine::GameObject& root) { BuildPrisoner(root, look); });
    }
    return builders;
}

} // namespace content
