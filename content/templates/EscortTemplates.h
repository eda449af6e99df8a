#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <utility>
#include <vector>

namespace content {

namespace templates {
inline constexpr const char* kEscortA = "EscortA";
inline constexpr const char* kEscortB = "EscortB";
inline constexpr const char* kReceptionist = "Receptionist";
inline constexpr const char* kCook = "Cook";
inline constexpr const char* kPharmacist = "Pharmacist";
} // namespace templates

// The security escorts (a navy uniform with a gold badge; A wears a cap, B a helmet) walking on
// the navmesh, and the worker figures of the desk and the counters (no agent), each with its
// animator controller.
std::vector<std::pair<std::string, engine::TemplateBuilder>> EscortAndWorkerTemplates();

} // namespace content
