#pragma once

namespace engine {
class GameObject;
}

namespace Driftwood::UI::Buttons {
class SimpleSettingsButton;
}

namespace prison {

// Names of the settings interface's objects.
namespace settings_panel {
inline constexpr const char* kGear = "SettingsGear";
inline constexpr const char* kPanel = "SettingsPanel";
inline constexpr const char* kMusic = "MusicToggle";
inline constexpr const char* kSound = "SoundToggle";
inline constexpr const char* kVibration = "VibrationToggle";
} // namespace settings_panel

// The settings gear in the top right corner of `interfaceRoot` (a screen canvas of 1080 x 1920
// reference units) and, under it, the panel it unfolds: the "MUSIC", "SOUND" and "VIBRATION"
// switches, each a plate that is green and reads "ON" while on, grey with "OFF" while off. The
// gear and the panel stay in a column at the right edge, clear of the wallet and the tips panel
// at the top centre. Call it inside the scene's creation batch.
Driftwood::UI::Buttons::SimpleSettingsButton& BuildSettingsPanel(engine::GameObject& interfaceRoot);

} // namespace prison
