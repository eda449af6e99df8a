#pragma once

#include <glm/glm.hpp>
#include <string>

namespace prison {

// What the autopilot may be after, most urgent first: a kind that comes earlier takes over
// from a later one only where Autopilot says so (the tutorial and escape attempts).
enum class GoalKind {
    Tutorial,  // where the tutorial's arrow or path line points
    Escape,    // into a cell where a prisoner is breaking out
    Repair,    // stand at a broken window or crack
    Reception, // stand at the desk while prisoners wait and a bed is free
    Restock,   // bring a matching item into a closed counter's hand-over area
    Fetch,     // stand at an item source for the item a closed counter needs
    Trash,     // throw away a full stack that no closed counter wants
    Pay,       // stand in the cheapest zone the wallet covers
    Collect,   // walk into a pile with money on it
    Serve,     // stand at a counter while prisoners wait
};

const char* GoalKindName(GoalKind kind);

// One goal: where to go and whether to stand there.
struct Goal {
    GoalKind kind = GoalKind::Collect;
    // Names the goal across decisions ("pay BuyingZone_3"); the same key is the same goal.
    std::string key;
    glm::vec3 target{0.0f};
    // Reached within this ground distance of the target, metres.
    float radius = 0.3f;
};

} // namespace prison
