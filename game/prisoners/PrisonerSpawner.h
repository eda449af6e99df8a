#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {
class GameObject;
namespace di {
class Container;
}
} // namespace engine

namespace prison {

class PrisonInfo;
class PrisonerAI;
class SequritySpawner;

// Releases prisoners at the entrance, one every `_spawnInterval` seconds while the main
// reception's queue has room, each with a new escort, and queues them at the reception. Also
// recreates the saved inmates of the cells at the start of a game. Released and restored
// prisoners share one running number in their names ("Prisoner 0", "Prisoner 1", ...).
class PrisonerSpawner : public engine::Component {
public:
    // Prisoner template names (engine templates whose root carries a PrisonerAI). Set by the level.
    std::vector<std::string> _prisonerTemplates;
    // Where new prisoners appear (position and orientation). Set by the level.
    std::vector<engine::Ref<engine::GameObject>> _spawnPoints;
    float _spawnInterval = 3.0f;

    // The object factory is the engine's Instantiate, which hands made objects their collaborators.
    void Construct(PrisonInfo& mapInfo, SequritySpawner& sequritySpawner);
    void InjectDependencies(engine::di::Container& container) override;

    // Stops the release routine if it runs and starts it anew.
    void StartSpawning();
    bool IsSpawning() const { return _spawning.IsRunning(); }
    // A prisoner for a restored inmate, made at `position` / `rotation`; null without templates.
    PrisonerAI* SpawnPrisonerInCell(const glm::vec3& position, const glm::quat& rotation);

    const std::vector<std::string>& ShuffledTemplates() const { return _shuffledTemplates; }
    int Counter() const { return counter; }

protected:
    void OnCreate() override;

private:
    const std::string* GetRandomPrisoner();
    PrisonerAI* CreatePrisoner(const glm::vec3& position, const glm::quat& rotation);
    engine::Routine Spawning();
    // The run's counts: a released prisoner's first arrival in bed, and every start of leaving.
    void OnReleasedPrisonerInBed(PrisonerAI& prisoner);
    void OnPrisonerGoExit(PrisonerAI& prisoner);

    std::vector<std::string> _shuffledTemplates;
    engine::RoutineHandle _spawning;
    int _templateIndex = 0;
    engine::Ref<PrisonInfo> _prisonInfo;
    engine::Ref<SequritySpawner> _sequritySpawner;
    int counter = 0;
};

} // namespace prison
