#pragma once
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace prison {

class SequrityAI;

// Makes a new escort for every released prisoner, from its templates in an order shuffled once.
class SequritySpawner : public engine::Component {
public:
    // Escort template names (engine templates whose root carries a SequrityAI). Set by the level.
    std::vector<std::string> _sequrityTemplates;

    // Always a new escort at `position` / `rotation`, a child of the spawner's object, from the
    // next template; null without templates.
    SequrityAI* GetFreeSequrity(const glm::vec3& position, const glm::quat& rotation);

    const std::vector<std::string>& ShuffledTemplates() const { return _shuffledTemplates; }

protected:
    void OnCreate() override;

private:
    const std::string* GetRandomGuardian();

    std::vector<std::string> _shuffledTemplates;
    int _templateIndex = 0;
};

} // namespace prison
