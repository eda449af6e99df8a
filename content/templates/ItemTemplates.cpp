/*
 * Builds the carried items out of simple coloured props. Each builder first adds the Item
 * component with its type and stack height, then places props upwards from the pivot at y = 0.
 * Positions are prop centres and sizes are full extents, so a prop's top is its y plus half its
 * height; resizing one part means moving the parts that rest on it.
 */
#include "content/templates/ItemTemplates.h"

#include "content/kit/Props.h"
#include "engine/core/GameObject.h"
#include "game/player/Item.h"

namespace content {

void BuildFoodTray(engine::GameObject& root) {
    root.AddComponent<prison::Item>(prison::EItemType::Food, 0.3f);
    AddProp(root, "Tray",
            {.position = {0, 0.03f, 0},
             .size = {0.55f, 0.06f, 0.4f},
             .colour = Hex("#E86A5C"),
             .castsShadow = true});
    AddProp(root, "Bowl",
            {.shape = PropShape::Cylinder,
             .position = {-0.12f, 0.11f, 0},
             .size = {0.2f, 0.1f, 0.2f},
             .colour = Hex("#F4F1EA")});
    // The bowl spans y 0.06 to 0.16; this thin disc is centred on 0.16, so it shows 0.005 above
    // the rim.
    AddProp(root, "Soup",
            {.shape = PropShape::Cylinder,
             .position = {-0.12f, 0.16f, 0},
             .size = {0.16f, 0.01f, 0.16f},
             .colour = Hex("#F2994A")});
    AddProp(root, "Bread",
            {.shape = PropShape::RoundedBox,
             .position = {0.14f, 0.11f, 0},
             .size = {0.18f, 0.09f, 0.12f},
             .colour = Hex("#D8A86B")});
}

void BuildFirstAidKit(engine::GameObject& root) {
    root.AddComponent<prison::Item>(prison::EItemType::FirstAidKit, 0.35f);
    AddProp(root, "Box",
            {.shape = PropShape::RoundedBox,
             .position = {0, 0.16f, 0},
             .size = {0.5f, 0.32f, 0.36f},
             .colour = Hex("#FFFFFF"),
             .castsShadow = true});
    // The box's face lies at z = -0.18 and the bar is 0.01 deep, so -0.185 puts it flush on the
    // face.
    AddProp(root, "Cross Bar",
            {.position = {0, 0.16f, -0.185f}, .size = {0.22f, 0.07f, 0.01f}, .colour = Hex("#EB5757")});
    AddProp(root, "Cross Post",
            {.position = {0, 0.16f, -0.185f}, .size = {0.07f, 0.22f, 0.01f}, .colour = Hex("#EB5757")});
    AddProp(root, "Lid Cross",
            {.position = {0, 0.325f, 0}, .size = {0.22f, 0.01f, 0.07f}, .colour = Hex("#EB5757")});
    AddProp(root, "Handle",
            {.position = {0, 0.35f, 0}, .size = {0.16f, 0.04f, 0.04f}, .colour = Hex("#8A93A6")});
}

void BuildCube(engine::GameObject& root) {
    root.AddComponent<prison::Item>(prison::EItemType::Cube, 0.4f);
    AddProp(root, "Crate",
            {.position = {0, 0.2f, 0},
             .size = {0.4f, 0.4f, 0.4f},
             .colour = Hex("#9AA0A6"),
             .castsShadow = true});
    // The band is 0.01 wider than the crate on each side, which keeps their faces from coinciding
    // and flickering.
    AddProp(root, "Band",
            {.position = {0, 0.2f, 0}, .size = {0.42f, 0.08f, 0.42f}, .colour = Hex("#6B7280")});
}

} // namespace content
