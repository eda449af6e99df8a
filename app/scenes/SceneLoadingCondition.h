#pragma once

#include <string>

namespace Marlin {

// Chooses the first scene to load (a data asset of the settings).
class SceneLoadingCondition {
public:
    virtual ~SceneLoadingCondition() = default;
    virtual std::string GetSceneName() = 0;
};

} // namespace Marlin
