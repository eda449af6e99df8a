/*
 * Draws a floor rectangle from five thin boxes, one translucent fill and four opaque edges, all
 * parented to the given object.
 */
#include "content/level/kinds/WorkTile.h"

#include "content/kit/Props.h"
#include "engine/core/GameObject.h"

namespace content {

void AddWorkTile(engine::GameObject& object, glm::vec2 size) {
    const glm::vec4 yellow = Hex("#FFD54F");
    const float line = 0.1f;
    // Heights are box centres: the fill spans 0.001 to 0.011 and the edges 0.006 to 0.018, so the
    // outline's top stays above the fill.
    const float y = 0.012f;
    AddProp(object, "Tile Fill",
            {.position = {0, y * 0.5f, 0},
             .size = {size.x, 0.01f, size.y},
             .colour = glm::vec4(yellow.x, yellow.y, yellow.z, 0.3f)});
    // Edges are inset by half their width: with a depth of 1.4 this one runs from -0.7 to -0.6.
    AddProp(
        object, "Tile Edge S",
        {.position = {0, y, -size.y * 0.5f + line * 0.5f}, .size = {size.x, 0.012f, line}, .colour = yellow});
    AddProp(
        object, "Tile Edge N",
        {.position = {0, y, size.y * 0.5f - line * 0.5f}, .size = {size.x, 0.012f, line}, .colour = yellow});
    AddProp(
        object, "Tile Edge W",
        {.position = {-size.x * 0.5f + line * 0.5f, y, 0}, .size = {line, 0.012f, size.y}, .colour = yellow});
    AddProp(
        object, "Tile Edge E",
        {.position = {size.x * 0.5f - line * 0.5f, y, 0}, .size = {line, 0.012f, size.y}, .colour = yellow});
}

} // namespace content
