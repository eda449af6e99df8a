#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

// The zones' and widgets' templates (banknote, progress rings, price label, closed badge) and
// the scenery of unbought plots: "PlotMarker", a dashed outline of a cell's floor with a few
// crates on it, shown until the plot is bought.
std::vector<std::pair<std::string, std::function<void(engine::GameObject&)>>> ZoneSceneryTemplates();

} // namespace content
