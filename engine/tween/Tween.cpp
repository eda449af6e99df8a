/*
 * Turns calls on a tween or sequence handle into changes of a record that the manager owns. A
 * handle holds a link, an index and a generation, so the methods look the record up again with
 * Find and do nothing when it is gone. Queries read the record, settings write fields that the
 * manager picks up on its next advance, and killing, completing and building sequences are passed
 * on to TweenManager. Settings that would upset values already fixed, or a place already given in
 * a sequence, are refused with a warning, so they belong between creation and the first advance.
 */
#include "engine/tween/Tween.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/TweenRecord.h"

#include <cmath>
#include <string>

namespace engine {

using detail::kNoIndex;
using detail::TweenKind;
using detail::TweenRecord;
using detail::TweenValueType;

namespace {

const char* ValueTypeName(TweenValueType type) {
    switch (type) {
    case TweenValueType::None:
        return "no value";
    case TweenValueType::Float:
        return "float";
    case TweenValueType::Vec2:
        return "vec2";
    case TweenValueType::Vec3:
        return "vec3";
    case TweenValueType::Vec4:
        return "vec4";
    case TweenValueType::Quat:
        return "quat";
    }
    return "unknown";
}

// Guards the pause controls: true, after a warning, when a sequence drives the tween. PlayTimeline
// does not look at a child's paused flag, so setting it would not hold the child back.
bool InSequence(const TweenRecord& r, const char* what) {
    if (r.parent == kNoIndex) {
        return false;
    }
    Log::Warning(LogTag::Tweens, std::string("") + what +
                                     " has no effect on a tween inside a sequence; its sequence drives it");
    return true;
}

} // namespace

// ---------------------------------------------------------------- queries

TweenRecord* TweenRef::Find() const {
    // The link's manager is null once the manager is destroyed. A lookup can also change state:
    // the manager silently kills a record whose target or owner has died, and then returns null.
    TweenManager* manager = Manager();
    return manager != nullptr ? manager->Find(_index, _generation) : nullptr;
}

bool TweenRef::IsActive() const {
    return Find() != nullptr;
}

bool TweenRef::IsPlaying() const {
    const TweenRecord* r = Find();
    return r != nullptr && Manager()->IsPlaying(*r);
}

bool TweenRef::IsComplete() const {
    const TweenRecord* r = Find();
    return r != nullptr && r->complete;
}

bool TweenRef::IsPaused() const {
    const TweenRecord* r = Find();
    return r != nullptr && r->paused;
}

float TweenRef::Elapsed() const {
    const TweenRecord* r = Find();
    return r != nullptr ? static_cast<float>(detail::Split(*r, r->elapsed).local) : 0.0f;
}

float TweenRef::Duration() const {
    const TweenRecord* r = Find();
    return r != nullptr ? static_cast<float>(detail::LoopSeconds(*r)) : 0.0f;
}

int TweenRef::CompletedLoops() const {
    const TweenRecord* r = Find();
    if (r == nullptr) {
        return 0;
    }
    // CompleteRecord replaces an endless count of -1 with a real one before it finishes the tween.
    if (r->complete) {
        return r->loops;
    }
    const double d = detail::LoopSeconds(*r);
    // With loops of 2 s, 5 s played gives floor(2.5) = 2. The epsilon counts a loop that rounding
    // left a hair short, and a zero length reads as 0 instead of being divided by.
    return d > 0 ? static_cast<int>(std::floor((r->elapsed + detail::kTimeEpsilon) / d)) : 0;
}

// ---------------------------------------------------------------- control

void TweenRef::Kill(bool complete) const {
    if (TweenRecord* r = Find()) {
        // The scope is held while completion and kill callbacks run, so the record is not freed
        // under them. KillRecord just marks it; Compact frees it later.
        TweenManager::CallScope scope(*Manager());
        Manager()->KillRecord(*r, complete);
    }
}

void TweenRef::Complete() const {
    if (TweenRecord* r = Find()) {
        TweenManager::CallScope scope(*Manager());
        Manager()->CompleteRecord(*r, true);
    }
}

void TweenRef::Pause() const {
    if (TweenRecord* r = Find(); r != nullptr && !InSequence(*r, "Pause")) {
        r->paused = true;
    }
}

void TweenRef::Play() const {
    if (TweenRecord* r = Find(); r != nullptr && !InSequence(*r, "Play")) {
        r->paused = false;
    }
}

void TweenRef::TogglePause() const {
    if (TweenRecord* r = Find(); r != nullptr && !InSequence(*r, "TogglePause")) {
        r->paused = !r->paused;
    }
}

// ---------------------------------------------------------------- settings

void TweenRef::ApplyDelay(float seconds) const {
    TweenRecord* r = Find();
    if (r == nullptr) {
        return;
    }
    // Written as a negated comparison so that NaN is refused along with negative numbers.
    WARDEN_FAIL_IF(!(seconds >= 0.0f), Warning, Tweens,
                   "a delay of " + std::to_string(seconds) + " s is not valid; ignored");
    WARDEN_FAIL_IF(r->everPlayed || r->delayElapsed > 0, Warning, Tweens,
                   "SetDelay has no effect once the tween is under way");
    // Later items were placed using this tween's old length, and a new delay would not move them.
    WARDEN_FAIL_IF(r->parent != kNoIndex, Warning, Tweens,
                   "set the delay of a tween before adding it to a sequence; ignored");
    r->delay = seconds;
}

void TweenRef::ApplyLoops(int count, LoopType type) const {
    TweenRecord* r = Find();
    if (r == nullptr) {
        return;
    }
    WARDEN_FAIL_IF(r->parent != kNoIndex, Warning, Tweens,
                   "set the loops of a tween before adding it to a sequence; ignored");
    if (count == 0 || count < -1) {
        Log::Warning(LogTag::Tweens,
                     "a loop count of " + std::to_string(count) + " is not valid (-1 or 1 and up); using 1");
        count = 1;
    }
    // Incremental looping adds end minus start for the loops already played, and a sequence has
    // neither value.
    if (r->kind == TweenKind::Sequence && type == LoopType::Incremental) {
        Log::Warning(LogTag::Tweens, "sequences do not loop incrementally; using Restart");
        type = LoopType::Restart;
    }
    r->loops = count;
    r->loopType = type;
}

void TweenRef::ApplyCallback(detail::CallbackSlot slot, std::function<void()> callback,
                             const Ref<Object>& owner) const {
    // A slot holds one callback, so a second call replaces the first. This also works from inside
    // the running callback, because RunCallback keeps a replacement it finds in the slot.
    TweenRecord* r = Find();
    if (r == nullptr) {
        return;
    }
    detail::TweenCallback owned{std::move(callback), owner};
    switch (slot) {
    case detail::CallbackSlot::Complete:
        r->onComplete = std::move(owned);
        break;
    case detail::CallbackSlot::Update:
        r->onUpdate = std::move(owned);
        break;
    case detail::CallbackSlot::Kill:
        r->onKill = std::move(owned);
        break;
    }
}

void TweenRef::ApplyLate(bool late) const {
    if (TweenRecord* r = Find()) {
        r->late = late;
    }
}

void TweenRef::ApplyRealTime(bool realTime) const {
    if (TweenRecord* r = Find()) {
        r->realTime = realTime;
    }
}

void TweenRef::ApplyAutoKill(bool autoKill) const {
    if (TweenRecord* r = Find()) {
        r->autoKill = autoKill;
    }
}

void TweenRef::ApplyId(std::int64_t id) const {
    if (TweenRecord* r = Find()) {
        r->id = id;
        // A separate flag, so that any number, 0 included, can serve as an id.
        r->hasId = true;
    }
}

void TweenRef::ApplyKillWith(const Ref<Object>& owner) const {
    TweenRecord* r = Find();
    if (r == nullptr) {
        return;
    }
    // From here on TargetsAlive treats a dead owner as the end of the tween, so an object already
    // gone would kill it at the next check.
    WARDEN_FAIL_IF(!owner, Warning, Tweens, "KillWith was given no object (or a destroyed one); ignored");
    r->owner = owner;
    r->hasOwner = true;
}

const Tween& Tween::SetEase(Ease ease) const {
    if (TweenRecord* r = Find()) {
        r->ease = ease;
        // ValueAt prefers a custom curve over the enum, so an old one has to go.
        r->curve = nullptr;
    }
    return *this;
}

const Tween& Tween::SetEase(std::function<float(float)> curve) const {
    TweenRecord* r = Find();
    if (r == nullptr) {
        return *this;
    }
    WARDEN_FAIL_IF(!curve, Warning, Tweens, "an empty ease curve was given; the ease is unchanged", *this);
    r->curve = std::move(curve);
    return *this;
}

const Tween& Tween::SetRelative(bool relative) const {
    TweenRecord* r = Find();
    if (r == nullptr) {
        return *this;
    }
    // The flag is read when ResolveEnd works out the end value; after that it would change
    // nothing.
    WARDEN_FAIL_IF(r->resolved, Warning, Tweens,
                   "SetRelative has no effect once the values are fixed (after From or the start)", *this);
    r->relative = relative;
    return *this;
}

const Tween& Tween::From() const {
    TweenRecord* r = Find();
    if (r == nullptr) {
        return *this;
    }
    WARDEN_FAIL_IF(r->kind == TweenKind::Call, Warning, Tweens,
                   "a delayed call has no value to play from; From ignored", *this);
    WARDEN_FAIL_IF(r->resolved, Warning, Tweens, "From has no effect once the values are fixed", *this);
    TweenManager& manager = *Manager();
    TweenManager::CallScope scope(manager);
    // The end is worked out from the current value, then the two swap places. At x = 10 with an
    // end of 4 the tween plays 4 to 10; with a relative 4 it plays 14 to 10.
    const glm::vec4 current = manager.Read(*r);
    const glm::vec4 from = manager.ResolveEnd(*r, current);
    r->start = from;
    r->end = current;
    // Marks the values as final, so Resolve does not read the target again when the tween starts.
    // A start value set earlier is dropped.
    r->resolved = true;
    r->hasStartOverride = false;
    manager.Write(*r, from);
    return *this;
}

void Tween::ApplyStartValue(TweenValueType type, const glm::vec4& value) const {
    TweenRecord* r = Find();
    if (r == nullptr) {
        return;
    }
    // Values are stored as a vec4 whatever their type, so a mismatch could not be noticed later
    // on.
    WARDEN_FAIL_IF(type != r->valueType, Warning, Tweens,
                   std::string("a start value of type ") + ValueTypeName(type) + " was given to a tween of " +
                       ValueTypeName(r->valueType) + "; ignored");
    WARDEN_FAIL_IF(r->resolved, Warning, Tweens, "SetStartValue has no effect once the values are fixed");
    r->startOverride = value;
    r->hasStartOverride = true;
}

// ---------------------------------------------------------------- sequences

const Sequence& Sequence::Append(const TweenRef& tween) const {
    if (Find() != nullptr) {
        // Find has shown that the index still belongs to this sequence; AddToSequence takes the
        // bare index and does not check it again. The 0 is a filler, since Append and Join work
        // out their own time.
        Manager()->AddToSequence(_index, tween, TweenManager::Placement::Append, 0);
    }
    return *this;
}

const Sequence& Sequence::Join(const TweenRef& tween) const {
    if (Find() != nullptr) {
        Manager()->AddToSequence(_index, tween, TweenManager::Placement::Join, 0);
    }
    return *this;
}

const Sequence& Sequence::Insert(float atSeconds, const TweenRef& tween) const {
    if (Find() != nullptr) {
        Manager()->AddToSequence(_index, tween, TweenManager::Placement::Insert, atSeconds);
    }
    return *this;
}

const Sequence& Sequence::AppendInterval(float seconds) const {
    if (Find() != nullptr) {
        Manager()->AddInterval(_index, seconds, false);
    }
    return *this;
}

const Sequence& Sequence::PrependInterval(float seconds) const {
    if (Find() != nullptr) {
        Manager()->AddInterval(_index, seconds, true);
    }
    return *this;
}

const Sequence& Sequence::AppendCallback(std::function<void()> callback) const {
    if (Find() != nullptr) {
        // No time means the end of the timeline as it stands at this call.
        Manager()->AddCallback(_index, std::nullopt, std::move(callback));
    }
    return *this;
}

const Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
    if (Find() != nullptr) {
        Manager()->AddCallback(_index, atSeconds, std::move(callback));
    }
    return *this;
}

} // namespace engine
