/*
 * Creates escorts by stepping through a template order that is shuffled at creation and then
 * repeats.
 */
#include "game/prisoners/SequritySpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/prisoners/SequrityAI.h"
#include "game/prisoners/TemplateShuffle.h"

namespace prison {

void SequritySpawner::OnCreate() {
    // Works on a copy, so templates added to _sequrityTemplates after this point are not used.
    _shuffledTemplates = ShuffleTemplates(_sequrityTemplates, engine().random());
}

const std::string* SequritySpawner::GetRandomGuardian() {
    return NextTemplate(_shuffledTemplates, _templateIndex);
}

SequrityAI* SequritySpawner::GetFreeSequrity(const glm::vec3& position, const glm::quat& rotation) {
    const std::string* name = GetRandomGuardian();
    if (name == nullptr) {
        return nullptr;
    }
    engine::GameObject* made = engine().Instantiate(*name, position, rotation, &gameObject());
    // Also null when the object could not be made or carries no SequrityAI.
    return made != nullptr ? made->GetComponent<SequrityAI>() : nullptr;
}

} // namespace prison
