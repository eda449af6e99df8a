#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <utility>
#include <vector>

namespace content {

namespace templates {
inline constexpr const char* kHelper = "Helper";
inline constexpr const char* kPorter = "Porter";
inline constexpr const char* kGuardian = "Guardian";
} // namespace templates

// The hired staff, walking on the navmesh with the character graph, a floor view and the body
// collider on a child: the helper (yellow overalls, a toolbox in the hand shown on holes), the
// porter (violet vest, its stack carried at the chest) and the guardian (green uniform, cap).
// The level sets their cells, item source, level rows and floor.
std::vector<std::pair<std::string, engine::TemplateBuilder>> StaffTemplateBuilders();

} // namespace content
