#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Scene;
} // namespace engine

namespace prison {

class UIManager;

// Names of the world-anchored widget templates.
namespace widget_templates {
inline constexpr const char* kReception = "InteractView_Reception";
inline constexpr const char* kKitchen = "InteractView_Kitchen";
inline constexpr const char* kPharmacy = "InteractView_Pharmacy";
inline constexpr const char* kCellObject = "InteractView_CellObject";
inline constexpr const char* kPlayer = "InteractView_Player";
inline constexpr const char* kClosedBadge = "ClosedBadge";
inline constexpr const char* kPriceLabel = "PriceLabel";
} // namespace widget_templates

// The widget templates by name: the five progress rings (90 px, each kind its colour, the
// player's unclamped), the closed badge and the paid zones' price label.
std::vector<std::pair<std::string, std::function<void(engine::GameObject&)>>> WidgetTemplateBuilders();
// Registers every one of them with `engine`.
void RegisterWidgetTemplates(engine::Engine& engine);

// Builds the interface manager on a canvas of its own, drawn under the scene's other interface
// (the wallet, the joystick): the widgets' container, the tips panel under the wallet and the
// tutorial's joystick hint at the bottom.
UIManager& BuildUIManager(engine::Scene& scene);

} // namespace prison
