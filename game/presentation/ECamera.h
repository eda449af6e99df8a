#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace prison {

// The named views of the camera rig.
enum class ECamera {
    Default = 0,
    RightSide = 1,
    LeftSide = 2,
    LeftCorridor = 3,
    RightCorridor = 4,
    LeftCellDefault = 5,
    RightCellDefault = 6,
};

// The views' names, indexed by value (as the level file writes them).
inline constexpr std::array<std::string_view, 7> kECameraNames{
    "Default",       "RightSide",       "LeftSide",        "LeftCorridor",
    "RightCorridor", "LeftCellDefault", "RightCellDefault"};

// The view of that name, or none.
inline std::optional<ECamera> ECameraFromName(std::string_view name) {
    for (std::size_t i = 0; i < kECameraNames.size(); ++i) {
        if (kECameraNames[i] == name) {
            return static_cast<ECamera>(i);
        }
    }
    return std::nullopt;
}

} // namespace prison
