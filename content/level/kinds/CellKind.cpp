/*
 * Builds a whole prison cell from a few JSON fields. The reader returns a builder that holds
 * copies of them; the builder adds the cell's components to the node and calls the Build helpers,
 * which create child objects in cell-local axes and store pointers to them in those components.
 * The three furnishings are made up front as separate children and listed in CellContentView,
 * which is also given the cell's LevelByUpgrades. Upgrade zones are separate nodes, so they are
 * looked up by name in a deferred step and attached in the order the file lists them.
 */
#include "content/level/kinds/CellKind.h"

#include "content/audio/GameSounds.h"
#include "content/kit/Props.h"
#include "content/level/kinds/CameraVolumeParts.h"
#include "content/level/kinds/PaidZoneParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/ParticleSystem.h"
#include "game/cells/Cell.h"
#include "game/cells/CellContentView.h"
#include "game/cells/CellObjectBrokenLook.h"
#include "game/cells/CellObject_Crack.h"
#include "game/cells/CellObject_Window.h"
#include "game/cells/CellsBed.h"
#include "game/cells/Door.h"
#include "game/level/LevelBuild.h"
#include "game/level/PrisonInfo.h"
#include "game/zones/LevelByUpgrades.h"
#include "game/zones/SeparateTrigger.h"
#include "game/zones/UpgradeZone.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace content {

namespace {

// Cell-local axes: x is u (from the back wall toward the bars at u 3), z is v (along the corridor).
constexpr std::array<float, 4> kBedSlots{-1.2f, 1.2f, -2.4f, 2.4f};
// Centre line of the beds: a frame 0.9 wide covers u -2.3 to -1.4. Subtracting it turns a cell u
// into a bed-local x, as the wait point does: u -0.4 becomes -0.4 + 1.85 = 1.45.
constexpr float kBedU = -1.85f;

// Colours are hex strings for Hex(). `height` is the top of the frame in metres, and the pillow
// and blankets are placed relative to it.
struct BedLook {
    const char* frame;
    const char* blanket;
    const char* pillow;
    float height;
};

// Indexed by furnishing level, like kFloorColours. The builder's loop runs from 0 to 2, so another
// level needs a new entry in both arrays.
constexpr std::array<BedLook, 3> kBedLooks{{
    {"#8A93A6", "#9AA3B5", "#E9EEF2", 0.45f}, // steel cots, grey blankets
    {"#A47148", "#2F80ED", "#F2F2F2", 0.5f},  // wooden beds, blue blankets
    {"#D8A86B", "#F2994A", "#FFFFFF", 0.6f},  // thick mattresses, bright quilts
}};

constexpr std::array<const char*, 3> kFloorColours{"#B8B2A7", "#C9B79C", "#D8A86B"};

// Position and yaw are relative to the parent, so a cell that is moved or turned in the level
// carries its parts along. Nested children add up their offsets.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, glm::vec3 position,
                          float yawDegrees = 0.0f) {
    engine::GameObject& child = parent.scene().CreateObject(name, &parent);
    child.transform().SetLocalPosition(position);
    child.transform().SetLocalEulerAngles({0.0f, yawDegrees, 0.0f});
    return child;
}

// A volume of `size` (x, y, z) centred at `centre` with the SeparateTrigger zones listen to.
prison::SeparateTrigger& Volume(engine::GameObject& parent, const std::string& name, glm::vec3 centre,
                                glm::vec3 size) {
    // The child itself stands at `centre`, which is why the collider's own centre is zero; giving
    // it the offset again would shift the box twice.
    engine::GameObject& object = Child(parent, name, centre);
    auto& box = object.AddComponent<engine::BoxCollider>(glm::vec3(0.0f), size);
    box.isTrigger = true;
    return object.AddComponent<prison::SeparateTrigger>();
}

engine::ParticleEmitterDef Burst(const char* colour, int count, float size, float gravity) {
    engine::ParticleEmitterDef def;
    def.ratePerSecond = 0.0f;
    def.burstCount = count;
    def.looping = false;
    def.playOnCreate = false;
    def.durationSeconds = 1.0f;
    def.lifetimeSeconds = {0.5f, 0.9f};
    def.startSpeed = {1.0f, 2.5f};
    def.startSize = size;
    def.colourStart = Hex(colour);
    // Same colour with alpha 0, so the particles fade out without changing hue.
    def.colourEnd = glm::vec4(glm::vec3(Hex(colour)), 0.0f);
    def.gravity = glm::vec3(0.0f, gravity, 0.0f);
    def.shapeAngleDegrees = 60.0f;
    def.shapeRadius = 0.3f;
    return def;
}

// `level` picks the look, `slot` the place and letter: slot 0 is "Bed A" at v -1.2, slot 3 is "Bed
// D" at v 2.4. Both index fixed arrays unchecked, so callers must keep level within 0 to 2 and
// slot within 0 to 3.
void BuildBed(engine::GameObject& content, int level, int slot) {
    const BedLook& look = kBedLooks[static_cast<std::size_t>(level)];
    const float v = kBedSlots[static_cast<std::size_t>(slot)];
    const std::string letter(1, static_cast<char>('A' + slot));
    engine::GameObject& bedObject = Child(content, "Bed " + letter, {kBedU, 0.0f, v});
    auto& bed = bedObject.AddComponent<prison::CellsBed>();
    // Centred at half its height so that it stands on the floor: a frame 0.45 high sits at y
    // 0.225.
    AddProp(bedObject, "Frame",
            {.position = {0, look.height * 0.5f, 0},
             .size = {0.9f, look.height, 2.0f},
             .colour = Hex(look.frame)});
    // Half the pillow's 0.12 thickness is added to the frame height, so its underside rests on the
    // frame's top.
    AddProp(bedObject, "Pillow",
            {.shape = PropShape::RoundedBox,
             .position = {0, look.height + 0.06f, -0.75f},
             .size = {0.6f, 0.12f, 0.3f},
             .colour = Hex(look.pillow)});

    engine::GameObject& made = Child(bedObject, "Free", {0, 0, 0});
    AddProp(made, "Blanket",
            {.position = {0, look.height + 0.02f, 0.2f},
             .size = {0.86f, 0.05f, 1.4f},
             .colour = Hex(look.blanket)});
    engine::GameObject& busy = Child(bedObject, "Busy", {0, 0, 0});
    AddProp(busy, "Blanket Up",
            {.shape = PropShape::RoundedBox,
             .position = {0, look.height + 0.12f, 0.35f},
             .size = {0.88f, 0.22f, 1.2f},
             .colour = Hex(look.blanket)});
    // "Free" and "Busy" are two versions of the blanket, flat and raised. Busy starts hidden so
    // that a new bed shows as free and the two never overlap at the start.
    busy.SetActive(false);
    bed._freeState = &made;
    bed._busyState = &busy;

    // Beside the bed toward the room, facing the back wall; lying along the bed.
    bed.WaitPoint = &Child(bedObject, "WaitPoint", {-0.4f - kBedU, 0, 0}, -90.0f);
    bed._layingPoint = &Child(bedObject, "LayingPoint", {0, 0.5f, 0});
    engine::GameObject& puff = Child(bedObject, "Puff", {0, look.height + 0.2f, 0});
    bed._switchParticle = &puff.AddComponent<engine::ParticleSystem>(Burst("#FFFFFF", 14, 0.18f, -0.5f));
}

void BuildFurnishing(engine::GameObject& content, int level) {
    AddProp(
        content, "Floor",
        {.position = {0.05f, 0.015f, 0}, .size = {5.8f, 0.01f, 6.7f}, .colour = Hex(kFloorColours[level])});
    AddProp(content, "Toilet",
            {.shape = PropShape::RoundedBox,
             .position = {2.4f, 0.25f, 2.9f},
             .size = {0.45f, 0.5f, 0.55f},
             .colour = Hex("#D9DEE4")});
    AddProp(content, "Bulb",
            {.shape = PropShape::Sphere,
             .position = {0, 2.8f, 0},
             .size = glm::vec3(0.18f),
             .colour = Hex("#FFF3B0")});
    // The tests stack: level 2 passes this one too, so the best furnishing has the sink, table,
    // stool and rug as well as its own extras. Each furnishing is a complete set, not an addition
    // to the one before.
    if (level >= 1) {
        AddProp(content, "Sink",
                {.position = {2.6f, 0.8f, 2.0f}, .size = {0.4f, 0.15f, 0.5f}, .colour = Hex("#EEF2F5")});
        AddProp(content, "Table",
                {.position = {2.3f, 0.38f, -2.9f}, .size = {0.8f, 0.76f, 0.6f}, .colour = Hex("#A47148")});
        AddProp(content, "Stool",
                {.shape = PropShape::Cylinder,
                 .position = {1.6f, 0.22f, -2.9f},
                 .size = {0.35f, 0.45f, 0.35f},
                 .colour = Hex("#7A5230")});
        // Spans y 0.02 to 0.03. The floor slab's top is at 0.015 + 0.005 = 0.02, so the rug lies
        // on it without sharing a surface height.
        AddProp(content, "Rug",
                {.position = {0.2f, 0.025f, 0}, .size = {1.6f, 0.01f, 2.4f}, .colour = Hex("#2D3A66")});
    }
    if (level >= 2) {
        AddProp(content, "TV",
                {.position = {-2.8f, 1.7f, 2.4f}, .size = {0.08f, 0.5f, 0.8f}, .colour = Hex("#2D3142")});
        AddProp(content, "Plant Pot",
                {.shape = PropShape::Cylinder,
                 .position = {2.5f, 0.2f, -1.6f},
                 .size = {0.35f, 0.4f, 0.35f},
                 .colour = Hex("#C0633A")});
        AddProp(content, "Plant",
                {.shape = PropShape::Sphere,
                 .position = {2.5f, 0.65f, -1.6f},
                 .size = glm::vec3(0.55f),
                 .colour = Hex("#34C759")});
        AddProp(content, "Poster",
                {.position = {-2.82f, 1.6f, -1.0f}, .size = {0.02f, 0.7f, 0.5f}, .colour = Hex("#EB5757")});
    }
    // Levels 0, 1 and 2 get 2, 3 and 4 beds, which uses up kBedSlots; a further level would need a
    // fifth slot.
    for (int slot = 0; slot < level + 2; ++slot) {
        BuildBed(content, level, slot);
    }
}

void BuildCrack(engine::GameObject& cell, int floorIndex) {
    (void)floorIndex;
    engine::GameObject& object = Child(cell, "Crack", {0.4f, 0.0f, -2.9f});
    auto& crack = object.AddComponent<prison::CellObject_Crack>();
    crack.Type = prison::ECellObjectType::Crack;
    // In cell axes the zone runs from v -3.35, the wall with the crack, to v -2.35, and from the
    // floor to y 2, so it covers the floor in front of the crack.
    crack.SetTriggerZone(&Volume(object, "Zone", {0.0f, 1.0f, 0.05f}, {1.2f, 2.0f, 1.0f}));
    // On the side wall (v -3.35), projecting into it.
    engine::GameObject& decalObject = Child(object, "Decal", {0.0f, 0.65f, -0.45f});
    // The projector's box is thin along its y axis. A quarter turn about x lays that axis along v,
    // through the wall. Child() takes only a yaw, so the tilt is set here.
    decalObject.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto material = PropMaterial(cell.engine(), Hex("#3A3F4B"));
    auto& decal = decalObject.AddComponent<engine::DecalProjector>(glm::vec3(1.0f, 0.05f, 1.0f), material);
    crack._crackDecal = &decal;
    crack.LookAtPopint = &Child(object, "LookAtPoint", {0.0f, 0.9f, -0.45f});
    crack._showParticle = &Child(object, "Dust", {0.0f, 0.65f, -0.35f})
                               .AddComponent<engine::ParticleSystem>(Burst("#C9C2B6", 24, 0.12f, -4.0f));
}

void BuildWindow(engine::GameObject& cell) {
    // The root stands 0.45 in front of the back wall, so parts at local x -0.45 land on the wall
    // at u -2.85.
    engine::GameObject& object = Child(cell, "Window", {-2.4f, 0.0f, 0.0f});
    auto& window = object.AddComponent<prison::CellObject_Window>();
    window.Type = prison::ECellObjectType::Window;
    // Centred at u -2.4 + 0.25 = -2.15 and 1.4 deep, the zone starts at the wall and reaches u
    // -1.45.
    window.SetTriggerZone(&Volume(object, "Zone", {0.25f, 1.0f, 0.0f}, {1.4f, 2.0f, 1.2f}));
    // On the back wall (u -2.85): four bars and two panes between y 1.3 and 2.3.
    for (int i = 0; i < 4; ++i) {
        window._objects.emplace_back(
            &AddProp(object, "Bar " + std::to_string(i + 1),
                     {.shape = PropShape::Cylinder,
                      .position = {-0.45f, 1.8f, -0.45f + 0.3f * static_cast<float>(i)},
                      .size = {0.05f, 1.0f, 0.05f},
                      .colour = Hex("#4A5060")}));
    }
    for (int i = 0; i < 2; ++i) {
        // Panes follow the bars into the same list. They are centred at v -0.3 and 0.3 and 0.58
        // wide, which leaves a 0.02 gap in the middle.
        window._objects.emplace_back(
            &AddProp(object, "Pane " + std::to_string(i + 1),
                     {.position = {-0.47f, 1.8f, -0.3f + 0.6f * static_cast<float>(i)},
                      .size = {0.02f, 1.0f, 0.58f},
                      .colour = glm::vec4(0.75f, 0.9f, 1.0f, 0.45f)}));
    }
    // The bent frame left behind when the bars and panes are gone.
    auto& look = object.AddComponent<prison::CellObjectBrokenLook>();
    look._cellObject = &window;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& pivot = Child(object, "Bent Bar " + std::to_string(i + 1),
                                          {-0.45f, 1.3f, -0.3f + 0.6f * static_cast<float>(i)});
        AddProp(pivot, "Bar",
                {.shape = PropShape::Cylinder,
                 .position = {0.0f, 0.4f, 0.0f},
                 .size = {0.05f, 0.8f, 0.05f},
                 .eulerDegrees = {i == 0 ? 35.0f : -28.0f, 0.0f, i == 0 ? 20.0f : -15.0f},
                 .colour = Hex("#4A5060")});
        // Hidden at first because the window starts whole. The pivot, not the bar, goes into the
        // look's _damage list, so the bar's tilt stays separate from the object being switched.
        pivot.SetActive(false);
        look._damage.emplace_back(&pivot);
    }
    window._showParticle = &Child(object, "Shards", {-0.3f, 1.8f, 0.0f})
                                .AddComponent<engine::ParticleSystem>(Burst("#BFE6FF", 30, 0.08f, -6.0f));
}

void BuildDoor(engine::GameObject& cell) {
    // Hinged at v -0.7 on the bars line, the leaf across the opening; swings inward.
    engine::GameObject& hingeObject = Child(cell, "Door", {3.0f, 0.0f, -0.7f});
    // The offset of 0.7 cancels the hinge's v -0.7 and centres the leaf on the opening, v -0.68 to
    // 0.68. Turning the hinge object therefore swings the leaf about its edge and not its middle.
    engine::GameObject& leaf = Child(hingeObject, "Leaf", {0.0f, 1.1f, 0.7f});
    AddProp(leaf, "Bars", {.position = {0, 0, 0}, .size = {0.06f, 2.2f, 1.36f}, .colour = Hex("#4A5060")});
    // 0.3 thick against the 0.06 of the visible bars, so a body overlaps the volume before it
    // reaches them. As a trigger it detects bodies without blocking them, and the hinge receives
    // it as its doorVolume.
    auto& volume = leaf.AddComponent<engine::BoxCollider>(glm::vec3(0.0f), glm::vec3(0.3f, 2.2f, 1.36f));
    volume.isTrigger = true;
    auto& hinge = hingeObject.AddComponent<engine::HingeJoint>();
    // The limits are symmetric, 100 degrees to either side of the angle 0.
    hinge.minAngle = -100.0f;
    hinge.maxAngle = 100.0f;
    hinge.doorVolume = &volume;
    auto& door = hingeObject.AddComponent<prison::Door>();
    door._hingeJoint = &hinge;
    auto& source = hingeObject.AddComponent<engine::AudioSource>();
    source.SetClip(sounds::Knock("DoorCreak"));
    door._audioSource = &source;
}

} // namespace

// "cell": a prison cell (saveable, "PrisonCell"), built in its own axes (x from the back wall to
// the bars at x 3, z along the corridor). Fields: "zones" (its level's upgrade zones, lowest
// first), "floorIndex" (0), "window" (false: outer cells have one), "view" (the camera view its
// room volume selects while the player is inside: "RightSide" or "LeftSide"; none without it). It
// holds its room volume, the door point, three furnishings (2, 3 and 4 beds), a crack, the window
// and a hinged door.
prison::LevelKind CellKind() {
    return {.saveableTag = "PrisonCell",
            .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const std::vector<std::string> zones = node.References("zones");
                // The range admits two floors, 0 and 1.
                const int floorIndex = node.json.Int("floorIndex", 0, prison::NumberRange{0.0, 1.0});
                const bool hasWindow = node.json.Bool("window", false);
                // Read as optional: a missing "view" gives none and no fault, while an unknown
                // name is still reported.
                const std::optional<prison::ECamera> cameraView = ReadCameraView(node.json, "view", false);
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    auto& level = object.AddComponent<prison::LevelByUpgrades>();
                    // Created before the cell, so showing the first furnishing is no level-up pop.
                    auto& view = object.AddComponent<prison::CellContentView>();
                    auto& cell = object.AddComponent<prison::Cell>();
                    cell.FloorIndex = floorIndex;
                    // Covers u -2.85 to 2.95, from the back wall to just short of the door line at
                    // u 3, and y 0 to 3. Someone standing at the door or at the wait point, u 5.3,
                    // is outside the room.
                    prison::SeparateTrigger& room =
                        Volume(object, "Room", {0.05f, 1.5f, 0.0f}, {5.8f, 3.0f, 6.7f});
                    cell.SetRoomTrigger(&room);
                    if (cameraView) {
                        // The camera shares the cell's own room trigger, and AddCameraSideTrigger
                        // sets playerOnly on it. In a cell with a view, the room volume therefore
                        // reports the player only, to the cell as well.
                        AddCameraSideTrigger(room, *cameraView);
                    }
                    // Across the corridor from the door: an escort standing at the door would block
                    // its prisoner's way in.
                    cell._waitPoint = &Child(object, "WaitPoint", {5.3f, 0.0f, 0.0f}, -90.0f);

                    view._roomLevel = &level;
                    // Names count from 1 and indices from 0: "Level 1" is _contents[0] with two
                    // beds. The list is filled lowest level first.
                    for (int l = 0; l < 3; ++l) {
                        engine::GameObject& content =
                            Child(object, "Level " + std::to_string(l + 1), glm::vec3(0.0f));
                        BuildFurnishing(content, l);
                        view._contents.emplace_back(&content);
                    }
                    cell._cellContentView = &view;
                    BuildCrack(object, floorIndex);
                    if (hasWindow) {
                        BuildWindow(object);
                    }
                    BuildDoor(object);

                    // Registers the cell with the prison's list; a build without a PrisonInfo
                    // still gets a working object, just no entry.
                    if (prison::PrisonInfo* info = build.prisonInfo.Get()) {
                        info->_cells.emplace_back(&cell);
                    }
                    // The deferred step runs later, so it keeps a Ref that can report the
                    // component as gone, and copies of the names. The LevelBuild is held by
                    // reference and must still be alive then.
                    engine::Ref<prison::LevelByUpgrades> ref(&level);
                    const std::string referrer = object.name();
                    build.Defer([&build, ref, zones, referrer] {
                        prison::LevelByUpgrades* made = ref.Get();
                        if (made == nullptr) {
                            return;
                        }
                        for (const std::string& name : zones) {
                            // A name that finds no zone, or a paid zone of another type, makes the
                            // cast null and is skipped. The zones after it then move up one place
                            // in _upgradesZones.
                            if (auto* zone =
                                    dynamic_cast<prison::UpgradeZone*>(FindPaidZone(build, name, referrer))) {
                                made->_upgradesZones.emplace_back(zone);
                            }
                        }
                    });
                };
            }};
}

} // namespace content
