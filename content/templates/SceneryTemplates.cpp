/*
 * Builds the scenery pieces purely out of props, with no game components and no shared state. Each
 * function fills the root it is given, and SceneryTemplates pairs the functions with the names
 * they are looked up by. Positions are prop centres and sizes full extents, measured from a pivot
 * on the floor, so a part of height h standing on the floor has y = h / 2. The designated
 * initialisers must keep the field order of PropDef, and a field left out takes its default.
 */
#include "content/templates/SceneryTemplates.h"

#include "content/kit/Props.h"
#include "engine/core/GameObject.h"

namespace content {

namespace {

void Stove(engine::GameObject& root) {
    AddProp(root, "Body",
            {.position = {0, 0.45f, 0},
             .size = {1.0f, 0.9f, 0.8f},
             .colour = Hex("#B8BEC8"),
             .castsShadow = true});
    // The slab is 0.02 wider and deeper than the body and ends at y = 0.945, the level on which
    // the pot and the pan stand.
    AddProp(root, "Top",
            {.position = {0, 0.92f, 0}, .size = {1.02f, 0.05f, 0.82f}, .colour = Hex("#3A3F4B")});
    AddProp(root, "Pot",
            {.shape = PropShape::Cylinder,
             .position = {-0.2f, 1.07f, 0},
             .size = {0.34f, 0.26f, 0.34f},
             .colour = Hex("#8A93A6")});
    // The pot ends at y = 1.2, so a disc centred there stands 0.005 above it and stays visible.
    AddProp(root, "Soup",
            {.shape = PropShape::Cylinder,
             .position = {-0.2f, 1.2f, 0},
             .size = {0.3f, 0.01f, 0.3f},
             .colour = Hex("#F2994A")});
    AddProp(root, "Pan",
            {.shape = PropShape::Cylinder,
             .position = {0.25f, 0.98f, 0},
             .size = {0.3f, 0.06f, 0.3f},
             .colour = Hex("#2D3142")});
}

void MedicineCabinet(engine::GameObject& root) {
    AddProp(root, "Body",
            {.position = {0, 0.9f, 0},
             .size = {1.0f, 1.8f, 0.5f},
             .colour = Hex("#F4F1EA"),
             .castsShadow = true});
    // The front is built in layers along +z: the body ends at 0.25, the glass fills 0.25 to 0.27
    // and the cross 0.27 to 0.29. Making one layer thicker means moving those in front of it.
    AddProp(root, "Glass",
            {.position = {0, 1.1f, 0.26f}, .size = {0.8f, 1.1f, 0.02f}, .colour = Hex("#BDE8D4")});
    AddProp(root, "Cross Bar",
            {.position = {0, 1.55f, 0.28f}, .size = {0.3f, 0.09f, 0.02f}, .colour = Hex("#EB5757")});
    AddProp(root, "Cross Post",
            {.position = {0, 1.55f, 0.28f}, .size = {0.09f, 0.3f, 0.02f}, .colour = Hex("#EB5757")});
}

void TrashCan(engine::GameObject& root) {
    AddProp(root, "Can",
            {.shape = PropShape::Cylinder,
             .position = {0, 0.4f, 0},
             .size = {0.8f, 0.8f, 0.8f},
             .colour = Hex("#4A5060"),
             .castsShadow = true});
    AddProp(root, "Rim",
            {.shape = PropShape::Cylinder,
             .position = {0, 0.82f, 0},
             .size = {0.86f, 0.06f, 0.86f},
             .colour = Hex("#2D3142")});
    // The can is not hollow. This dark disc, narrower than the rim and 0.005 above it, gives the
    // impression of an opening.
    AddProp(root, "Inside",
            {.shape = PropShape::Cylinder,
             .position = {0, 0.85f, 0},
             .size = {0.7f, 0.01f, 0.7f},
             .colour = Hex("#1E2129")});
}

void ReceptionDesk(engine::GameObject& root) {
    AddProp(root, "Desk", {.position = {0, 0.52f, 0}, .size = {5.0f, 1.05f, 1.0f}, .colour = Hex("#C9B79C")});
    // The top ends at y = 1.095, and the papers, 0.03 thick and centred at 1.11, lie exactly on
    // it.
    AddProp(root, "Top", {.position = {0, 1.07f, 0}, .size = {5.1f, 0.05f, 1.1f}, .colour = Hex("#8A6A4A")});
    AddProp(root, "Monitor",
            {.position = {0.8f, 1.3f, 0.1f}, .size = {0.5f, 0.35f, 0.05f}, .colour = Hex("#2D3142")});
    AddProp(root, "Papers",
            {.position = {-0.9f, 1.11f, 0}, .size = {0.35f, 0.03f, 0.25f}, .colour = Hex("#FFFFFF")});
}

void Counter(engine::GameObject& root) {
    AddProp(root, "Counter",
            {.position = {0, 0.5f, 0}, .size = {5.4f, 1.0f, 1.0f}, .colour = Hex("#F2EBDD")});
    // Overhangs the counter by 0.05 on every side.
    AddProp(root, "Top", {.position = {0, 1.02f, 0}, .size = {5.5f, 0.05f, 1.1f}, .colour = Hex("#8A93A6")});
}

void SteelCot(engine::GameObject& root) {
    AddProp(root, "Frame", {.position = {0, 0.3f, 0}, .size = {0.9f, 0.1f, 2.0f}, .colour = Hex("#8A93A6")});
    AddProp(root, "Mattress",
            {.position = {0, 0.4f, 0}, .size = {0.85f, 0.12f, 1.9f}, .colour = Hex("#E4DFD6")});
    // The pillow marks the +z end as the head of the cot, which matters when the cot is rotated in
    // a level.
    AddProp(root, "Pillow",
            {.shape = PropShape::RoundedBox,
             .position = {0, 0.5f, 0.75f},
             .size = {0.6f, 0.1f, 0.3f},
             .colour = Hex("#FFFFFF")});
    // The four sign combinations give one leg near each corner, set inside the 0.9 by 2.0 frame.
    // The legs share one name, so a lookup by name cannot tell them apart.
    for (float x : {-0.4f, 0.4f}) {
        for (float z : {-0.95f, 0.95f}) {
            AddProp(root, "Leg",
                    {.position = {x, 0.15f, z}, .size = {0.05f, 0.3f, 0.05f}, .colour = Hex("#4A5060")});
        }
    }
}

void LaundryCart(engine::GameObject& root) {
    AddProp(root, "Cart",
            {.position = {0, 0.45f, 0},
             .size = {1.1f, 0.6f, 0.7f},
             .colour = Hex("#8A93A6"),
             .castsShadow = true});
    // The same orange as the prison trousers and the overalls bundle in the prisoner templates;
    // the colour is written out in each place, so change them together. The bundle sinks 0.05 into
    // the cart, which hides its lower edge.
    AddProp(root, "Overalls",
            {.shape = PropShape::RoundedBox,
             .position = {0, 0.8f, 0},
             .size = {1.0f, 0.2f, 0.6f},
             .colour = Hex("#FF8A1F")});
}

void Van(engine::GameObject& root) {
    AddProp(root, "Body",
            {.shape = PropShape::RoundedBox,
             .position = {0, 1.0f, 0},
             .size = {5.0f, 1.6f, 1.6f},
             .colour = Hex("#F2EBDD"),
             .castsShadow = false});
    // Only the -z side has a stripe; it starts on the body's surface at z = -0.8 and stands 0.02
    // out from it.
    AddProp(root, "Stripe",
            {.position = {0, 1.0f, -0.81f}, .size = {5.0f, 0.25f, 0.02f}, .colour = Hex("#1F3A93")});
    // The windscreen reaches x = -2.51, just past the body's end at -2.5, so it shows at the front
    // as well as the sides. The nose of the van therefore points to -x.
    AddProp(root, "Windscreen",
            {.position = {-2.3f, 1.4f, 0}, .size = {0.42f, 0.5f, 1.5f}, .colour = Hex("#2D3A66")});
    for (float x : {-1.6f, 1.6f}) {
        for (float z : {-0.8f, 0.8f}) {
            // A cylinder's axis runs along y, so the turn about x points it along z like an axle.
            // The diameter of 0.6 with the centre at 0.3 lets the wheel touch the floor.
            AddProp(root, "Wheel",
                    {.shape = PropShape::Cylinder,
                     .position = {x, 0.3f, z},
                     .size = {0.6f, 0.2f, 0.6f},
                     .eulerDegrees = {90, 0, 0},
                     .colour = Hex("#1E2129")});
        }
    }
}

// What an unbought plot shows: a dashed outline of the cell's floor and a few crates.
void PlotCrates(engine::GameObject& root) {
    const glm::vec4 dash = Hex("#FFFFFF");
    // Six dashes along each short edge, centred at x = -2.5, -1.5 and so on up to 2.5. Each is 0.6
    // long, which leaves gaps of 0.4.
    for (int i = 0; i < 6; ++i) {
        const float t = -2.5f + static_cast<float>(i);
        AddProp(root, "Dash", {.position = {t, 0.02f, -3.2f}, .size = {0.6f, 0.02f, 0.12f}, .colour = dash});
        AddProp(root, "Dash", {.position = {t, 0.02f, 3.2f}, .size = {0.6f, 0.02f, 0.12f}, .colour = dash});
    }
    // Seven dashes along each long edge, from z = -3 to 3. The short edges' dashes end at x = 2.8,
    // where these lines run, so the outline closes at the corners.
    for (int i = 0; i < 7; ++i) {
        const float t = -3.0f + static_cast<float>(i);
        AddProp(root, "Dash", {.position = {-2.8f, 0.02f, t}, .size = {0.12f, 0.02f, 0.6f}, .colour = dash});
        AddProp(root, "Dash", {.position = {2.8f, 0.02f, t}, .size = {0.12f, 0.02f, 0.6f}, .colour = dash});
    }
    AddProp(root, "Crate",
            {.position = {-1.6f, 0.3f, 2.0f},
             .size = glm::vec3(0.6f),
             .colour = Hex("#C9A36B"),
             .castsShadow = true});
    AddProp(root, "Crate",
            {.position = {-1.0f, 0.25f, 2.3f},
             .size = glm::vec3(0.5f),
             .eulerDegrees = {0, 20, 0},
             .colour = Hex("#B8915A"),
             .castsShadow = true});
    // Stands on the first crate, whose top is at 0.6: half of 0.5 added to that gives y = 0.85.
    AddProp(root, "Crate",
            {.position = {-1.5f, 0.85f, 2.05f},
             .size = glm::vec3(0.5f),
             .eulerDegrees = {0, -15, 0},
             .colour = Hex("#D8B37B"),
             .castsShadow = true});
}

} // namespace

// The names are the keys under which the pieces are registered, and they need not match the
// function, as PrisonerVan and Van show. A new piece has to be added here to become available.
std::vector<std::pair<std::string, std::function<void(engine::GameObject&)>>> SceneryTemplates() {
    return {{"Stove", Stove},
            {"MedicineCabinet", MedicineCabinet},
            {"TrashCan", TrashCan},
            {"ReceptionDesk", ReceptionDesk},
            {"Counter", Counter},
            {"SteelCot", SteelCot},
            {"LaundryCart", LaundryCart},
            {"PrisonerVan", Van},
            {"PlotCrates", PlotCrates}};
}

} // namespace content
