/*
 * Creates prisoners from shuffled templates and runs the timed release loop. Spawning waits for
 * room at the reception, makes a prisoner at a random spawn point, gives it an escort and queues
 * it, then sleeps for the interval. SpawnPrisonerInCell shares CreatePrisoner but skips the
 * escort, the queue and the release count. Events from the prisoners feed the run counts in
 * PrisonInfo.
 */
#include "game/prisoners/PrisonerSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/level/PrisonInfo.h"
#include "game/prisoners/PrisonerAI.h"
#include "game/prisoners/Reception.h"
#include "game/prisoners/SequrityAI.h"
#include "game/prisoners/SequritySpawner.h"
#include "game/prisoners/TemplateShuffle.h"

namespace prison {

namespace {
constexpr float kGrowFrom = 0.1f;
constexpr float kGrowSeconds = 0.3f;
} // namespace

void PrisonerSpawner::Construct(PrisonInfo& mapInfo, SequritySpawner& sequritySpawner) {
    _prisonInfo = &mapInfo;
    _sequritySpawner = &sequritySpawner;
}

void PrisonerSpawner::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &PrisonerSpawner::Construct);
}

void PrisonerSpawner::OnCreate() {
    // The shuffle happens once, so the level must fill _prisonerTemplates before this runs; later
    // changes to that list are not picked up.
    _shuffledTemplates = ShuffleTemplates(_prisonerTemplates, engine().random());
}

void PrisonerSpawner::StartSpawning() {
    StopRoutine(_spawning);
    _spawning = StartRoutine(Spawning());
}

const std::string* PrisonerSpawner::GetRandomPrisoner() {
    return NextTemplate(_shuffledTemplates, _templateIndex);
}

PrisonerAI* PrisonerSpawner::CreatePrisoner(const glm::vec3& position, const glm::quat& rotation) {
    const std::string* name = GetRandomPrisoner();
    if (name == nullptr) {
        return nullptr;
    }
    engine::GameObject* made = engine().Instantiate(*name, position, rotation, &gameObject());
    if (made == nullptr) {
        return nullptr;
    }
    made->SetName("Prisoner " + std::to_string(counter));
    ++counter;
    PrisonerAI* prisoner = made->GetComponent<PrisonerAI>();
    if (prisoner != nullptr) {
        // Subscribed here and not in Spawning, so restored inmates also count when they leave.
        prisoner->OnGoExitEvent.Subscribe(*this, &PrisonerSpawner::OnPrisonerGoExit);
    }
    return prisoner;
}

void PrisonerSpawner::OnReleasedPrisonerInBed(PrisonerAI& prisoner) {
    // Unsubscribing on the first arrival makes each release count as jailed once, however often
    // the prisoner returns to bed afterwards.
    prisoner.OnMoveToCellEvent.Unsubscribe(*this, &PrisonerSpawner::OnReleasedPrisonerInBed);
    if (PrisonInfo* info = _prisonInfo.Get()) {
        ++info->runCounts.jailed;
    }
}

void PrisonerSpawner::OnPrisonerGoExit(PrisonerAI& /*prisoner*/) {
    if (PrisonInfo* info = _prisonInfo.Get()) {
        ++info->runCounts.releasedAtTermEnd;
    }
}

PrisonerAI* PrisonerSpawner::SpawnPrisonerInCell(const glm::vec3& position, const glm::quat& rotation) {
    return CreatePrisoner(position, rotation);
}

engine::Routine PrisonerSpawner::Spawning() {
    _spawning = co_await engine::ThisRoutine{};
    for (;;) {
        const PrisonInfo* info = _prisonInfo.Get();
        Reception* reception = info != nullptr ? info->MainReception.Get() : nullptr;
        // Ends the routine for good; it takes another StartSpawning to resume releases.
        if (reception == nullptr || _spawnPoints.empty()) {
            co_return;
        }
        engine::Ref<Reception> desk(reception);
        if (reception->OrderIsFull()) {
            // The reception may be destroyed during the wait, so the predicate goes through a Ref
            // and also ends when it is gone; otherwise the routine would wait forever. The raw
            // pointer is fetched again afterwards for the same reason.
            co_await engine::WaitUntil{[desk] {
                const Reception* r = desk.Get();
                return r == nullptr || !r->OrderIsFull();
            }};
            reception = desk.Get();
            if (reception == nullptr) {
                co_return;
            }
        }

        // The draw is used directly as an index, so it relies on Range excluding its upper bound.
        const int at = engine().random().Range(0, static_cast<int>(_spawnPoints.size()));
        engine::GameObject* point = _spawnPoints[static_cast<std::size_t>(at)].Get();
        PrisonerAI* prisoner =
            point != nullptr ? CreatePrisoner(point->transform().position(), point->transform().rotation())
                             : nullptr;
        if (prisoner != nullptr) {
            if (PrisonInfo* counts = _prisonInfo.Get()) {
                ++counts->runCounts.released;
            }
            prisoner->OnMoveToCellEvent.Subscribe(*this, &PrisonerSpawner::OnReleasedPrisonerInBed);
            engine::GameObject* guardianPoint = prisoner->GuardianPoint.Get();
            // The escort follows the guardian point, or the prisoner itself when the template has
            // none.
            engine::Transform& follow =
                guardianPoint != nullptr ? guardianPoint->transform() : prisoner->transform();
            SequritySpawner* escorts = _sequritySpawner.Get();
            SequrityAI* escort =
                escorts != nullptr ? escorts->GetFreeSequrity(follow.position(), follow.rotation()) : nullptr;
            prisoner->SetSequrity(escort);
            if (escort != nullptr) {
                escort->FollowTarget(follow);
            }
            // No co_await lies between the room check above and this call.
            reception->TryAddPrisonerToQueue(*prisoner);
            prisoner->transform().SetLocalScale(glm::vec3(kGrowFrom));
            // The prisoner grows from a tenth of its size to full size in 0.3 seconds.
            engine::tweens::Scale(prisoner->transform(), 1.0f, kGrowSeconds);
        }
        // The wait is outside the if, so a failed creation also pauses here; without it the loop
        // would spin without suspending.
        co_await engine::WaitForSeconds{_spawnInterval};
    }
}

} // namespace prison
