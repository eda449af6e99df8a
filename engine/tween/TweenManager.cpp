/*
 * Owns the pool of tween records and plays them. A record is allocated by a Create method, moved
 * by Advance through Step and MoveTo, and marked killed when it ends; Compact later frees it and
 * raises its generation, so old handles stop matching. A sequence holds a sorted timeline of
 * children and callbacks and moves those children itself, while Advance skips them. User callbacks
 * may create, kill or move tweens in the middle of a pass, so freeing waits until no CallScope is
 * open, and a move compares serial numbers to see whether a callback overtook it.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/detail/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/quaternion_exponential.hpp>
#include <limits>
#include <string>

namespace engine {

using detail::kNoIndex;
using detail::kTimeEpsilon;
using detail::LoopPosition;
using detail::SequenceData;
using detail::SequenceEntry;
using detail::TweenKind;
using detail::TweenValueType;

namespace {

// Records live in chunks that stay in place when the pool grows, so a Record reference remains
// valid while callbacks create more tweens.
constexpr std::uint32_t kChunkSize = 64;
constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 20;

// The caller makes sure that the target is alive and that the kind is one made for a GameObject; a
// Value tween may be tied to some other Object.
GameObject& TargetObject(const detail::TweenRecord& r) {
    return *static_cast<GameObject*>(r.target.Get());
}

bool IsRotation(const detail::TweenRecord& r) {
    return r.valueType == TweenValueType::Quat;
}

} // namespace

TweenManager::TweenManager() : _link(std::make_shared<detail::TweenLink>()) {
    _link->manager = this;
    // 200 + 20 records need four chunks of 64, so 256 slots exist from the start.
    SetCapacity(kDefaultTweens, kDefaultSequences);
}

TweenManager::~TweenManager() {
    // Done before the members go, so handles captured by callbacks that are still stored already
    // read as inactive when those are destroyed.
    _link->manager = nullptr;
}

// ---------------------------------------------------------------- storage

void TweenManager::SetCapacity(int tweens, int sequences) {
    WARDEN_FAIL_IF(tweens < 0 || sequences < 0, Warning, Tweens,
                   "capacity of " + std::to_string(tweens) + " tweens and " + std::to_string(sequences) +
                       " sequences is not valid; capacity unchanged");
    // A lower capacity frees nothing; it moves the mark at which Allocate logs growth.
    _tweenCapacity = tweens;
    _sequenceCapacity = sequences;
    const std::size_t records =
        static_cast<std::size_t>(_tweenCapacity) + static_cast<std::size_t>(_sequenceCapacity);
    while (_chunks.size() * kChunkSize < records) {
        GrowChunk();
    }
    _active.reserve(records);
    _free.reserve(_chunks.size() * kChunkSize);
    _doomed.reserve(records);
    while (_spareSequences.size() < static_cast<std::size_t>(_sequenceCapacity)) {
        auto data = std::make_unique<SequenceData>();
        data->entries.reserve(8);
        _spareSequences.push_back(std::move(data));
    }
}

void TweenManager::GrowChunk() {
    // The second chunk adds indices 64 to 127, and counting down leaves 64 on top of the stack.
    const auto base = static_cast<std::uint32_t>(_chunks.size() * kChunkSize);
    _chunks.push_back(std::make_unique<Record[]>(kChunkSize));
    // Lowest index first out, so that slots are handed out in a repeatable order.
    for (std::uint32_t i = kChunkSize; i-- > 0;) {
        _free.push_back(base + i);
    }
}

// Index 130 is slot 2 of chunk 2. The range is not checked here, which is why Find tests a
// handle's index first.
TweenManager::Record& TweenManager::At(std::uint32_t index) const {
    return _chunks[index / kChunkSize][index % kChunkSize];
}

TweenManager::Made TweenManager::Allocate(TweenKind kind, float seconds) {
    if (kind == TweenKind::Sequence) {
        // The capacity is a hint and not a limit; the flag keeps the message from repeating.
        if (++_liveSequences > _sequenceCapacity && !_grewSequences) {
            _grewSequences = true;
            Log::Info(LogTag::Tweens,
                      "more than " + std::to_string(_sequenceCapacity) +
                          " sequences alive at once; growing (TweenManager::SetCapacity preallocates)");
        }
    } else if (++_liveTweens > _tweenCapacity && !_grewTweens) {
        _grewTweens = true;
        Log::Info(LogTag::Tweens,
                  "more than " + std::to_string(_tweenCapacity) +
                      " tweens alive at once; growing (TweenManager::SetCapacity preallocates)");
    }
    if (_free.empty()) {
        GrowChunk();
    }
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Record& r = At(index);
    r.inUse = true;
    r.kind = kind;
    if (!(seconds >= 0.0f)) {
        Log::Warning(LogTag::Tweens, "duration of " + std::to_string(seconds) + " s is not valid; using 0");
        seconds = 0;
    }
    r.duration = seconds;
    if (kind == TweenKind::Sequence) {
        if (_spareSequences.empty()) {
            r.sequence = std::make_unique<SequenceData>();
        } else {
            r.sequence = std::move(_spareSequences.back());
            _spareSequences.pop_back();
        }
    }
    // New tweens go to the end of the list even if they are about to join a sequence; Compact
    // takes those out again.
    _active.push_back(index);
    return {index, r};
}

void TweenManager::Free(std::uint32_t index) {
    // Children are freed through their sequence's timeline, because Compact has dropped them from
    // _active and would not reach them otherwise.
    Record& r = At(index);
    if (r.sequence != nullptr) {
        for (const SequenceEntry& entry : r.sequence->entries) {
            if (entry.child != kNoIndex) {
                Free(entry.child);
            }
        }
        r.sequence->entries.clear();
        r.sequence->duration = 0;
        r.sequence->lastAppendAt = 0;
        r.sequence->locked = false;
        _spareSequences.push_back(std::move(r.sequence));
        --_liveSequences;
    } else {
        --_liveTweens;
    }
    // The new generation makes handles to the old tween fail in Find once the slot is used again.
    std::uint32_t generation = r.generation + 1;
    if (generation == 0) {
        generation = 1; // 0 is what a default handle holds
    }
    r = Record{};
    r.generation = generation;
    // Put on the free list last: resetting the record destroys its callbacks, whose captures may
    // run code that allocates a tween.
    _free.push_back(index);
}

void TweenManager::Compact() {
    // An open scope means that a loop or callback may still be using the records, so the work is
    // left for a later call.
    if (!_needsCompaction || _depth > 0) {
        return;
    }
    // Code run by the destructors below may kill tweens and come back here; the scope makes that
    // nested call return at once and leave _doomed alone. The flag is cleared first, so such kills
    // ask for another compaction.
    CallScope scope(*this);
    _needsCompaction = false;
    _doomed.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t index = _active[i];
        const Record& r = At(index);
        if (r.parent != kNoIndex) {
            continue; // its sequence drives it and frees it
        }
        if (r.killed) {
            _doomed.push_back(index);
            continue;
        }
        // Survivors move forward in place, so tweens keep advancing in the order they were made.
        _active[kept++] = index;
    }
    _active.resize(kept);
    // Freeing destroys callbacks, whose captures may run code: only after the list is settled.
    for (std::uint32_t index : _doomed) {
        Free(index);
    }
    _doomed.clear();
}

TweenManager::Record* TweenManager::Find(std::uint32_t index, std::uint32_t generation) {
    // The index, the slot and the generation are tested before the target. An object can die
    // between two passes, and its tween is then killed right here, without callbacks, instead of
    // at its next advance.
    if (index >= _chunks.size() * kChunkSize) {
        return nullptr;
    }
    Record& r = At(index);
    if (!r.inUse || r.generation != generation || r.killed) {
        return nullptr;
    }
    if (!TargetsAlive(r)) {
        KillSilently(r);
        return nullptr;
    }
    return &r;
}

template <class Handle> Handle TweenManager::MakeHandle(std::uint32_t index) const {
    return Handle(_link, index, At(index).generation);
}

int TweenManager::ActiveCount() const {
    // Walks the slots rather than _active, since Compact removes sequence children from that list.
    // Tweens whose target died unnoticed are left out but not killed.
    int count = 0;
    for (std::size_t i = 0; i < _chunks.size() * kChunkSize; ++i) {
        const Record& r = At(static_cast<std::uint32_t>(i));
        if (r.inUse && !r.killed && TargetsAlive(r)) {
            ++count;
        }
    }
    return count;
}

// ---------------------------------------------------------------- creation

Tween TweenManager::CreateTransformTween(TransformTween kind, GameObject& object, const glm::vec4& end,
                                         float seconds) {
    TweenKind recordKind = TweenKind::Position;
    TweenValueType type = TweenValueType::Vec3;
    switch (kind) {
    case TransformTween::Position:
        recordKind = TweenKind::Position;
        break;
    case TransformTween::LocalPosition:
        recordKind = TweenKind::LocalPosition;
        break;
    case TransformTween::Rotation:
        recordKind = TweenKind::Rotation;
        type = TweenValueType::Quat;
        break;
    case TransformTween::LocalRotation:
        recordKind = TweenKind::LocalRotation;
        type = TweenValueType::Quat;
        break;
    case TransformTween::Scale:
        recordKind = TweenKind::Scale;
        break;
    }
    Made made = Allocate(recordKind, seconds);
    made.record.target = Ref<Object>(&object);
    made.record.hasTarget = true;
    made.record.valueType = type;
    // Kept as given; ResolveEnd turns it into the real end value later, because a relative end
    // needs the start value.
    made.record.endArgument = end;
    return MakeHandle<Tween>(made.index);
}

Tween TweenManager::CreateJump(GameObject& object, const glm::vec3& end, float jumpPower, int jumps,
                               float seconds) {
    if (jumps < 1) {
        Log::Warning(LogTag::Tweens,
                     "a jump needs at least one hop (got " + std::to_string(jumps) + "); using 1");
        jumps = 1;
    }
    Made made = Allocate(TweenKind::Jump, seconds);
    made.record.target = Ref<Object>(&object);
    made.record.hasTarget = true;
    made.record.valueType = TweenValueType::Vec3;
    made.record.endArgument = glm::vec4(end, 0);
    made.record.jumpPower = jumpPower;
    made.record.jumpCount = jumps;
    return MakeHandle<Tween>(made.index);
}

Tween TweenManager::CreateFace(GameObject& object, const glm::vec3& point, const glm::vec3& up,
                               float seconds) {
    Made made = Allocate(TweenKind::Face, seconds);
    made.record.target = Ref<Object>(&object);
    made.record.hasTarget = true;
    made.record.valueType = TweenValueType::Quat;
    // A point, not a rotation: ResolveEnd works out the rotation from where the object stands when
    // the values are fixed.
    made.record.endArgument = glm::vec4(point, 0);
    // A length below 1e-6 counts as zero, and the record then keeps its default up.
    if (glm::dot(up, up) < 1e-12f) {
        Log::Warning(LogTag::Tweens, "a facing tween needs a non-zero up direction; using +Y");
    } else {
        made.record.up = up;
    }
    return MakeHandle<Tween>(made.index);
}

Tween TweenManager::CreateValue(const Ref<Object>& target, bool hasTarget, TweenValueType type,
                                std::unique_ptr<detail::ValueAccess> access, const glm::vec4& end,
                                float seconds) {
    // Checked before Allocate, so a refused tween takes no slot and the caller gets an inactive
    // handle.
    WARDEN_FAIL_IF(hasTarget && !target, Warning, Tweens,
                   "the lifetime target of a value tween is none or destroyed; none was made", {});
    Made made = Allocate(TweenKind::Value, seconds);
    made.record.target = target;
    made.record.hasTarget = hasTarget;
    made.record.valueType = type;
    made.record.access = std::move(access);
    made.record.endArgument = end;
    return MakeHandle<Tween>(made.index);
}

Tween TweenManager::CreateCall(float seconds, std::function<void()> action) {
    Made made = Allocate(TweenKind::Call, seconds);
    // MoveTween runs this when the time is up, before the completion callback. Nothing is read or
    // written for this kind.
    made.record.action = std::move(action);
    made.record.ease = Ease::Linear;
    return MakeHandle<Tween>(made.index);
}

Sequence TweenManager::CreateSequence() {
    Made made = Allocate(TweenKind::Sequence, 0);
    return MakeHandle<Sequence>(made.index);
}

// ---------------------------------------------------------------- values

bool TweenManager::TargetsAlive(const Record& r) const {
    // An object that was never set does not count as dead, which is what the two flags are for.
    return (!r.hasTarget || r.target.IsAlive()) && (!r.hasOwner || r.owner.IsAlive());
}

glm::vec4 TweenManager::Read(const Record& r) const {
    switch (r.kind) {
    case TweenKind::Position:
    case TweenKind::Jump:
        return glm::vec4(TargetObject(r).transform().position(), 0);
    case TweenKind::LocalPosition:
        return glm::vec4(TargetObject(r).transform().localPosition(), 0);
    case TweenKind::Rotation:
    case TweenKind::Face:
        return detail::Pack(TargetObject(r).transform().rotation());
    case TweenKind::LocalRotation:
        return detail::Pack(TargetObject(r).transform().localRotation());
    case TweenKind::Scale:
        return glm::vec4(TargetObject(r).transform().localScale(), 0);
    case TweenKind::Value:
        return r.access->Get();
    case TweenKind::Call:
    case TweenKind::Sequence:
        break;
    }
    return glm::vec4(0);
}

// Counterpart of Read. A setter can run user code that kills or moves this same tween, so
// MoveTween checks for that afterwards.
void TweenManager::Write(Record& r, const glm::vec4& value) {
    switch (r.kind) {
    case TweenKind::Position:
    case TweenKind::Jump:
        TargetObject(r).transform().SetPosition(glm::vec3(value));
        break;
    case TweenKind::LocalPosition:
        TargetObject(r).transform().SetLocalPosition(glm::vec3(value));
        break;
    case TweenKind::Rotation:
    case TweenKind::Face:
        TargetObject(r).transform().SetRotation(detail::Unpack<glm::quat>(value));
        break;
    case TweenKind::LocalRotation:
        TargetObject(r).transform().SetLocalRotation(detail::Unpack<glm::quat>(value));
        break;
    case TweenKind::Scale:
        TargetObject(r).transform().SetLocalScale(glm::vec3(value));
        break;
    case TweenKind::Value:
        r.access->Set(value);
        break;
    case TweenKind::Call:
    case TweenKind::Sequence:
        break;
    }
}

glm::vec4 TweenManager::ResolveEnd(const Record& r, const glm::vec4& from) const {
    // Turns the end argument into the end value, given the start. For a plain value, a relative 3
    // from a start of 2 ends at 5.
    switch (r.kind) {
    case TweenKind::Call:
    case TweenKind::Sequence:
        return from;
    case TweenKind::Face: {
        const glm::vec3 position = TargetObject(r).transform().position();
        glm::vec3 point(r.endArgument);
        if (r.relative) {
            point += position;
        }
        const glm::vec3 direction = point - position;
        if (glm::dot(direction, direction) < 1e-12f) {
            return from; // the point is where the object is: nothing to face
        }
        return detail::Pack(LookRotation(direction, r.up));
    }
    default:
        break;
    }
    if (IsRotation(r)) {
        const glm::quat given = detail::Unpack<glm::quat>(r.endArgument);
        // The given rotation goes on the left, so it is applied after the start rotation.
        // Normalizing keeps rounding in the product from changing the length.
        return r.relative ? detail::Pack(glm::normalize(given * detail::Unpack<glm::quat>(from)))
                          : r.endArgument;
    }
    return r.relative ? from + r.endArgument : r.endArgument;
}

void TweenManager::Resolve(Record& r) {
    // Values are fixed on the first move and not at creation, so a tween waiting behind another
    // one starts from the value that one left. Later loops and rewinds reuse the same pair.
    if (r.resolved) {
        return;
    }
    if (r.kind != TweenKind::Call && r.kind != TweenKind::Sequence) {
        r.start = r.hasStartOverride ? r.startOverride : Read(r);
        r.end = ResolveEnd(r, r.start);
    }
    r.resolved = true;
}

glm::vec4 TweenManager::ValueAt(const Record& r, double elapsed) const {
    const LoopPosition at = detail::Split(r, elapsed);
    // A tween without length counts as fully played, which avoids dividing by zero.
    float progress = r.duration > 0 ? static_cast<float>(at.local / r.duration) : 1.0f;
    // With 2 s yoyo loops, 2.5 s is loop 1 at progress 0.25, which plays as 0.75.
    if (r.loopType == LoopType::Yoyo && at.loop % 2 == 1) {
        progress = 1.0f - progress;
    }
    const float eased = r.curve ? r.curve(progress) : EaseValue(r.ease, progress);
    const bool incremental = r.loopType == LoopType::Incremental && at.loop > 0;
    // The ends are returned as given, so that a finished tween holds its end value exactly.
    if (IsRotation(r)) {
        const glm::quat a = detail::Unpack<glm::quat>(r.start);
        const glm::quat b = detail::Unpack<glm::quat>(r.end);
        glm::quat q = eased == 0.0f ? a : eased == 1.0f ? b : glm::slerp(a, b, eased);
        if (incremental) {
            // b * inverse(a) is the turn made by one loop; raised to the loop number it gives the
            // turn made by the loops already finished.
            q = glm::pow(b * glm::inverse(a), static_cast<float>(at.loop)) * q;
        }
        return detail::Pack(q);
    }
    glm::vec4 v = eased == 0.0f ? r.start : eased == 1.0f ? r.end : r.start + (r.end - r.start) * eased;
    if (incremental) {
        // From 0 to 10, halfway through loop 2 with a linear ease: 5 + 10 * 2 = 25.
        v += (r.end - r.start) * static_cast<float>(at.loop);
    }
    if (r.kind == TweenKind::Jump) {
        // Hops follow linear time (like a body under gravity) while the ground track is eased.
        const float hops = progress * static_cast<float>(r.jumpCount);
        const float phase = hops - std::floor(hops);
        // The parabola is 0 at both ends of a hop and reaches jumpPower in the middle. With two
        // hops, progress 0.25 gives phase 0.5 and so the full height; at progress 1 the phase is 0
        // and the object has landed.
        v.y += r.jumpPower * 4.0f * phase * (1.0f - phase);
    }
    return v;
}

// ---------------------------------------------------------------- advancing

void TweenManager::Animate(const Time& time) {
    Advance(time, false);
}

void TweenManager::LateAnimate(const Time& time) {
    Advance(time, true);
}

void TweenManager::Advance(const Time& time, bool late) {
    {
        // The scope keeps Compact from shrinking _active during the loop, and going by index
        // instead of iterator survives its growth.
        CallScope scope(*this);
        // Tweens created by callbacks during this pass are appended and wait for the next pass.
        const std::size_t count = _active.size();
        for (std::size_t i = 0; i < count; ++i) {
            Record& r = At(_active[i]);
            // Late and normal tweens share the list, so a pass takes those that match it. A
            // complete tween can still be here when auto-kill is off.
            if (r.killed || r.parent != kNoIndex || r.late != late || r.paused || r.complete) {
                continue;
            }
            if (!TargetsAlive(r)) {
                KillSilently(r);
                continue;
            }
            Step(r, r.realTime ? time.unscaledDeltaTime : time.deltaTime);
        }
    }
    // Outside the block, because Compact does nothing while a scope is open.
    Compact();
}

void TweenManager::Step(Record& r, double dt) {
    // With a delay of 0.5 s and frames of 0.2 s, 0.6 s have passed after the third frame, so the
    // tween starts with 0.1 s already played. Carrying the rest over keeps the end time from
    // drifting with the frame rate.
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay - kTimeEpsilon) {
            return;
        }
        dt = std::max(0.0, r.delayElapsed - r.delay); // the rest of this frame plays
        r.delayElapsed = r.delay;
    } else if (dt <= 0 && r.everPlayed) {
        // The first move is let through even when dt is 0, so that the start value gets written.
        return; // no time passed: nothing changes, no callbacks
    }
    // The total below depends on the length of the timeline, which has to be final first.
    if (r.kind == TweenKind::Sequence && !r.sequence->locked) {
        Lock(r);
    }
    const double total = detail::TotalSeconds(r);
    double next = r.elapsed + dt;
    // Snaps to the exact end, so rounding cannot leave the tween a hair short for another frame.
    if (next >= total - kTimeEpsilon) {
        next = total;
    }
    MoveTo(r, next);
    if (!r.killed && r.complete && r.autoKill) {
        KillRecord(r, false);
    }
}

void TweenManager::MoveTo(Record& r, double elapsed) {
    if (r.kind == TweenKind::Sequence) {
        MoveSequence(r, elapsed);
    } else {
        MoveTween(r, elapsed);
    }
}

void TweenManager::MoveTween(Record& r, double elapsed) {
    // The serial grows with each move of this record. If a callback moves the tween again, the
    // numbers differ and this outer move stops before it reports completion for an outdated
    // position.
    const std::uint64_t serial = ++r.moveSerial;
    // A callback may kill or move this tween again: then this move is over.
    auto overtaken = [&] {
        return r.killed || r.moveSerial != serial;
    };
    if (!TargetsAlive(r)) {
        KillSilently(r);
        return;
    }
    Resolve(r);
    const double total = detail::TotalSeconds(r);
    elapsed = std::clamp(elapsed, 0.0, total);
    const bool reachedEnd = elapsed >= total;
    r.elapsed = elapsed;
    r.everPlayed = true;
    if (r.kind != TweenKind::Call) {
        Write(r, ValueAt(r, elapsed));
        if (overtaken()) {
            return;
        }
    }
    // Moving back from the end clears the mark, so the completion callback can fire again in a
    // later loop of the sequence.
    if (!reachedEnd) {
        r.complete = false;
    }
    RunCallback(r, &Record::onUpdate);
    if (overtaken() || !reachedEnd || r.complete) {
        return;
    }
    // Set before the callbacks, so that a Complete called from inside them returns at once.
    r.complete = true;
    RunCallback(r, &Record::action);
    if (!overtaken()) {
        RunCallback(r, &Record::onComplete);
    }
}

void TweenManager::Lock(Record& r) {
    SequenceData& s = *r.sequence;
    s.locked = true;
    // Children may have been changed after they were placed: measure again.
    for (const SequenceEntry& entry : s.entries) {
        double end = entry.at;
        if (entry.child != kNoIndex) {
            const Record& child = At(entry.child);
            // A nested sequence is locked first, since its total depends on its own final length.
            if (child.kind == TweenKind::Sequence && !child.sequence->locked) {
                Lock(At(entry.child));
            }
            end += child.delay + detail::TotalSeconds(child);
        }
        // Taking the larger value keeps a gap that AddInterval put at the end, which has no entry
        // of its own. An entry at 1 s with a delay of 0.5 s and a total of 2 s needs 3.5 s.
        s.duration = std::max(s.duration, end);
    }
}

void TweenManager::MoveSequence(Record& r, double elapsed) {
    // Plays the stretch between the old and the new position one loop at a time, so a long frame
    // does not skip callbacks or children in between. With a restarting 2 s timeline, going from
    // 1.5 to 4.5 plays 1.5 to 2, then 0 to 2, then 0 to 0.5.
    const std::uint64_t serial = ++r.moveSerial;
    auto overtaken = [&] {
        return r.killed || r.moveSerial != serial;
    };
    if (!TargetsAlive(r)) {
        KillSilently(r);
        return;
    }
    SequenceData& s = *r.sequence;
    if (!s.locked) {
        Lock(r);
    }
    const double total = detail::TotalSeconds(r);
    const double d = s.duration;
    const double from = r.elapsed;
    const double to = std::clamp(elapsed, 0.0, total);
    // Taken before everPlayed is set; it makes the first stretch include entries at its very
    // start.
    const bool first = !r.everPlayed;
    r.elapsed = to;
    r.everPlayed = true;
    r.resolved = true;

    // Timeline time of a loop position: yoyo plays every second loop backwards.
    auto timeline = [&](long long loop, double local) {
        return r.loopType == LoopType::Yoyo && loop % 2 == 1 ? d - local : local;
    };
    const LoopPosition p0 = detail::Split(r, from);
    const LoopPosition p1 = detail::Split(r, to);
    if (to >= from) {
        for (long long k = p0.loop; k <= p1.loop; ++k) {
            const double a = k == p0.loop ? p0.local : 0.0;
            const double b = k == p1.loop ? p1.local : d;
            const bool loopStart = k > p0.loop || first;
            // The children were left at the end of the last loop and have to return to the start
            // before the timeline plays again. A yoyo loop turns round where it is, so nothing is
            // reset.
            if (k > p0.loop && r.loopType != LoopType::Yoyo) {
                RewindChildren(r);
            }
            // A loop of zero length still plays once when it starts, so its entries are not
            // missed.
            if (loopStart || b > a) {
                PlayTimeline(r, timeline(k, a), timeline(k, b), loopStart);
            }
            if (overtaken()) {
                return;
            }
        }
    } else {
        // Only nested sequences play backwards (inside a yoyo parent).
        for (long long k = p0.loop; k >= p1.loop; --k) {
            const double a = k == p0.loop ? p0.local : d;
            const double b = k == p1.loop ? p1.local : 0.0;
            // Going back into an earlier loop enters it at its end, so the children are put there
            // before they play backwards.
            if (k < p0.loop && r.loopType != LoopType::Yoyo) {
                FastForwardChildren(r);
            }
            if (a > b) {
                PlayTimeline(r, timeline(k, a), timeline(k, b), false);
            }
            if (overtaken()) {
                return;
            }
        }
    }
    const bool reachedEnd = to >= total;
    if (!reachedEnd) {
        r.complete = false;
    }
    RunCallback(r, &Record::onUpdate);
    if (overtaken() || !reachedEnd || r.complete) {
        return;
    }
    r.complete = true;
    RunCallback(r, &Record::onComplete);
}

void TweenManager::PlayTimeline(Record& r, double from, double to, bool includeFrom) {
    // The two times lie within one loop and are already mirrored for yoyo. The caller has raised
    // moveSerial; it is read here so that a newer move started by a callback is noticed.
    const std::uint64_t serial = r.moveSerial;
    // The timeline is locked, so entries neither move nor grow while callbacks run.
    std::vector<SequenceEntry>& entries = r.sequence->entries;
    if (to >= from) {
        // Forward: in timeline order, so a later tween of the same value wins; callbacks fire.
        for (std::size_t j = 0; j < entries.size(); ++j) {
            SequenceEntry& entry = entries[j];
            if (entry.child == kNoIndex) {
                // A callback at 1 s fires for the stretch 0.9 to 1 and not again for 1 to 1.1,
                // because the start is left out unless includeFrom is set.
                const bool passed = (includeFrom ? entry.at >= from : entry.at > from + kTimeEpsilon) &&
                                    entry.at <= to + kTimeEpsilon;
                if (passed && _silent == 0) {
                    entry.callback();
                }
            } else {
                Record& child = At(entry.child);
                if (child.killed) {
                    continue;
                }
                const double end = entry.at + child.delay + detail::TotalSeconds(child);
                // The stretch has to overlap the child's span, delay included. A child that had
                // already ended at the start of the stretch is left alone, so it does not write
                // over the value of a later tween.
                const bool touched =
                    (includeFrom ? from <= end : from + kTimeEpsilon < end) && to + kTimeEpsilon >= entry.at;
                if (touched) {
                    MoveChild(child, to - entry.at);
                }
            }
            if (r.killed || r.moveSerial != serial) {
                return;
            }
        }
    } else {
        // Backward: in reverse order, so the earliest tween of a value wins; callbacks do not fire.
        for (std::size_t j = entries.size(); j-- > 0;) {
            SequenceEntry& entry = entries[j];
            if (entry.child == kNoIndex) {
                continue;
            }
            Record& child = At(entry.child);
            if (child.killed) {
                continue;
            }
            const double end = entry.at + child.delay + detail::TotalSeconds(child);
            // Also true when the stretch goes back past the child's beginning, which lets
            // MoveChild return it to its start value.
            if (to <= end + kTimeEpsilon && from > entry.at + kTimeEpsilon) {
                MoveChild(child, to - entry.at);
            }
            if (r.killed || r.moveSerial != serial) {
                return;
            }
        }
    }
}

void TweenManager::MoveChild(Record& child, double localSeconds) {
    // The time counts from the child's entry, delay included: with a delay of 0.5 s, 2 s in gives
    // 1.5 s of play. A time inside the delay undoes a child that has played and leaves others
    // untouched.
    if (localSeconds < child.delay - kTimeEpsilon) {
        if (child.everPlayed) {
            Rewind(child);
        }
        return;
    }
    const double total = detail::TotalSeconds(child);
    double elapsed = std::max(0.0, localSeconds - child.delay);
    if (elapsed > total - kTimeEpsilon) {
        elapsed = total;
    }
    MoveTo(child, elapsed);
}

void TweenManager::Rewind(Record& r) {
    // Brings a record back to its state before the first move, without running its callbacks. The
    // values stay resolved, so the next loop plays between the same start and end.
    if (r.kind == TweenKind::Sequence) {
        RewindChildren(r);
    } else if (r.resolved && r.kind != TweenKind::Call && TargetsAlive(r)) {
        Write(r, ValueAt(r, 0));
    }
    r.elapsed = 0;
    r.complete = false;
    r.everPlayed = false;
}

void TweenManager::RewindChildren(Record& r) {
    // Reverse order: the earliest tween of a value sets it last, as at the start of the timeline.
    std::vector<SequenceEntry>& entries = r.sequence->entries;
    for (std::size_t j = entries.size(); j-- > 0;) {
        if (entries[j].child != kNoIndex) {
            Record& child = At(entries[j].child);
            if (!child.killed) {
                Rewind(child);
            }
        }
    }
}

void TweenManager::FastForwardChildren(Record& r) {
    // Puts the children at their end values by playing the whole loop with callbacks muted. This
    // is a counter and not a flag, because nested sequences may do the same inside it.
    ++_silent;
    PlayTimeline(r, 0, r.sequence->duration, true);
    --_silent;
}

// ---------------------------------------------------------------- callbacks, kill, complete

void TweenManager::RunCallback(Record& r, std::function<void()> Record::*slot) {
    std::function<void()>& stored = r.*slot;
    if (!stored || _silent > 0) {
        return;
    }
    // Moved out while it runs, so that the callback may replace itself without destroying the
    // function being executed.
    std::function<void()> running = std::move(stored);
    stored = nullptr;
    running();
    // Put back for later loops, unless the callback stored a new one meanwhile. The record is
    // still there even if the callback killed it, because freeing waits for the scope to close.
    if (!(r.*slot)) {
        r.*slot = std::move(running);
    }
}

void TweenManager::RunCallback(Record& r, detail::TweenCallback Record::*slot) {
    detail::TweenCallback& stored = r.*slot;
    // Tested before muting, so a callback whose owner died is dropped with its captures either
    // way.
    if (stored.owner.IsExpired()) {
        stored = {};
        return;
    }
    if (!stored.call || _silent > 0) {
        return;
    }
    // As above; the owner stays with the callback.
    detail::TweenCallback running = std::move(stored);
    stored = {};
    running.call();
    if (!(r.*slot).call) {
        r.*slot = std::move(running);
    }
}

void TweenManager::KillSilently(Record& r) {
    // Used when an object the tween depends on is gone, so no kill callback runs for it or its
    // children. The records stay in place until Compact.
    if (r.killed) {
        return;
    }
    r.killed = true;
    _needsCompaction = true;
    if (r.sequence != nullptr) {
        for (const SequenceEntry& entry : r.sequence->entries) {
            if (entry.child != kNoIndex) {
                KillSilently(At(entry.child));
            }
        }
    }
}

void TweenManager::KillRecord(Record& r, bool complete) {
    if (r.killed) {
        return;
    }
    if (complete && r.parent == kNoIndex) {
        // Auto-kill is held back because the kill follows below. The completion callback may
        // itself have killed the tween, and then nothing is left to do.
        CompleteRecord(r, false);
        if (r.killed) {
            return;
        }
    }
    // Marked before the kill callbacks run, so a Kill from inside one finds nothing to do.
    // Children go first, and the sequence's own kill callback runs last.
    r.killed = true;
    _needsCompaction = true;
    if (r.sequence != nullptr) {
        for (const SequenceEntry& entry : r.sequence->entries) {
            if (entry.child != kNoIndex) {
                KillRecord(At(entry.child), false);
            }
        }
    }
    RunCallback(r, &Record::onKill);
}

void TweenManager::CompleteRecord(Record& r, bool allowAutoKill) {
    // Jumps to the end as if the time had passed, so the rest of a sequence's timeline plays and
    // its callbacks fire. A tween already complete is left as it is.
    if (r.killed || r.complete) {
        return;
    }
    WARDEN_FAIL_IF(r.parent != kNoIndex, Warning, Tweens,
                   "a tween inside a sequence is completed by its sequence; Complete ignored");
    if (!TargetsAlive(r)) {
        KillSilently(r);
        return;
    }
    if (r.kind == TweenKind::Sequence && !r.sequence->locked) {
        Lock(r);
    }
    if (r.loops < 0) {
        // An endless loop ends with the loop it is in.
        const LoopPosition at = detail::Split(r, r.elapsed);
        // Loops of 1 s stopped at 2.5 s are in loop 2, so the count becomes 3 and the tween ends
        // at 3 s. This gives the move below a finite end.
        r.loops = static_cast<int>(std::min<long long>(at.loop + 1, std::numeric_limits<int>::max()));
    }
    r.delayElapsed = r.delay;
    MoveTo(r, detail::TotalSeconds(r));
    if (allowAutoKill && !r.killed && r.complete && r.autoKill) {
        KillRecord(r, false);
    }
}

int TweenManager::KillMatching(const std::function<bool(const Record&)>& match, bool complete,
                               bool includeChildren) {
    // Counts matches, so a matching sequence adds one however many children end with it.
    int killed = 0;
    {
        CallScope scope(*this);
        // Depth first through sequences, so that children of a matching sequence are not counted.
        std::function<void(Record&)> visitChildren = [&](Record& sequence) {
            for (const SequenceEntry& entry : sequence.sequence->entries) {
                if (entry.child == kNoIndex) {
                    continue;
                }
                Record& child = At(entry.child);
                if (child.killed) {
                    continue;
                }
                if (match(child)) {
                    KillRecord(child, false);
                    ++killed;
                } else if (child.sequence != nullptr) {
                    visitChildren(child);
                }
            }
        };
        // Tweens created by kill callbacks lie behind this count and stay alive.
        const std::size_t count = _active.size();
        for (std::size_t i = 0; i < count; ++i) {
            Record& r = At(_active[i]);
            if (r.killed || r.parent != kNoIndex) {
                continue;
            }
            if (match(r)) {
                KillRecord(r, complete);
                ++killed;
            } else if (includeChildren && r.sequence != nullptr) {
                visitChildren(r);
            }
        }
    }
    // Frees the killed records now, or does nothing when this was called from a callback; a later
    // Compact then frees them.
    Compact();
    return killed;
}

int TweenManager::KillTweensOf(const Ref<Object>& object, bool complete) {
    Object* target = object.Get();
    WARDEN_FAIL_IF(target == nullptr, Warning, Tweens,
                   "KillTweensOf was given no object (or a destroyed one)", 0);
    return KillMatching(
        [target](const Record& r) {
            return (r.hasTarget && r.target.Get() == target) || (r.hasOwner && r.owner.Get() == target);
        },
        complete, true);
}

int TweenManager::KillTweensWithId(std::int64_t id, bool complete) {
    return KillMatching([id](const Record& r) { return r.hasId && r.id == id; }, complete, true);
}

int TweenManager::KillAll(bool complete) {
    // Top-level records are enough here, because children end with their sequence.
    return KillMatching([](const Record&) { return true; }, complete, false);
}

// ---------------------------------------------------------------- sequences

bool TweenManager::IsPlaying(const Record& r) const {
    if (r.paused || r.complete || r.killed) {
        return false;
    }
    if (r.parent == kNoIndex) {
        return r.delayElapsed >= r.delay - kTimeEpsilon;
    }
    // A child's own delay clock does not run. It plays once its sequence has reached it, and while
    // the sequences above it are playing.
    return r.everPlayed && IsPlaying(At(r.parent));
}

void TweenManager::AddToSequence(std::uint32_t sequenceIndex, const TweenRef& item, Placement placement,
                                 double at) {
    Record& sequence = At(sequenceIndex);
    SequenceData& s = *sequence.sequence;
    WARDEN_FAIL_IF(s.locked, Warning, Tweens,
                   "a sequence is fixed once it plays or sits inside another; tween ignored");
    WARDEN_FAIL_IF(item._link != _link, Warning, Tweens,
                   "only an active tween of the same engine can be added to a sequence; ignored");
    Record* child = Find(item._index, item._generation);
    WARDEN_FAIL_IF(child == nullptr, Warning, Tweens,
                   "only an active tween of the same engine can be added to a sequence; ignored");
    // A ring of parents would make the recursive kill and free calls run without end.
    for (std::uint32_t p = sequenceIndex; p != kNoIndex; p = At(p).parent) {
        WARDEN_FAIL_IF(p == item._index, Warning, Tweens, "a sequence cannot contain itself; ignored");
    }
    WARDEN_FAIL_IF(child->parent != kNoIndex, Warning, Tweens, "the tween is already in a sequence; ignored");
    WARDEN_FAIL_IF(child->everPlayed || child->delayElapsed > 0, Warning, Tweens,
                   "a tween that started playing cannot be added to a sequence; ignored");
    // An endless child would leave no point on the timeline at which the next item could follow.
    if (child->loops < 0) {
        Log::Warning(LogTag::Tweens, "a tween inside a sequence cannot loop forever; it plays once");
        child->loops = 1;
    }
    if (child->kind == TweenKind::Sequence) {
        Lock(*child);
    }
    if (placement == Placement::Append) {
        at = s.duration;
    } else if (placement == Placement::Join) {
        at = s.lastAppendAt;
    } else if (!(at >= 0)) {
        Log::Warning(LogTag::Tweens, "a sequence time of " + std::to_string(at) + " s is not valid; using 0");
        at = 0;
    }
    // From now on Advance skips the tween, and the next Compact takes it out of _active.
    child->parent = sequenceIndex;
    _needsCompaction = true;
    SequenceEntry entry;
    entry.at = at;
    entry.child = item._index;
    // Entries stay sorted by time. upper_bound puts a new one behind those with the same time, so
    // PlayTimeline runs ties forward in the order they were added.
    auto position = std::upper_bound(s.entries.begin(), s.entries.end(), at,
                                     [](double t, const SequenceEntry& e) { return t < e.at; });
    s.entries.insert(position, std::move(entry));
    // A 2 s timeline with a 3 s tween inserted at 1 s grows to 4 s; a tween that fits inside
    // changes nothing.
    s.duration = std::max(s.duration, at + child->delay + detail::TotalSeconds(*child));
    // Insert leaves the mark alone, so a Join after it still lines up with the last appended
    // tween.
    if (placement != Placement::Insert) {
        s.lastAppendAt = at;
    }
}

void TweenManager::AddCallback(std::uint32_t sequenceIndex, std::optional<double> at,
                               std::function<void()> callback) {
    SequenceData& s = *At(sequenceIndex).sequence;
    WARDEN_FAIL_IF(s.locked, Warning, Tweens,
                   "a sequence is fixed once it plays or sits inside another; callback ignored");
    WARDEN_FAIL_IF(!callback, Warning, Tweens, "an empty callback cannot be added to a sequence; ignored");
    // Without a time the callback goes to the current end, where it still fires because
    // PlayTimeline includes the end of a stretch.
    double time = at.value_or(s.duration);
    if (!(time >= 0)) {
        Log::Warning(LogTag::Tweens,
                     "a sequence time of " + std::to_string(time) + " s is not valid; using 0");
        time = 0;
    }
    SequenceEntry entry;
    entry.at = time;
    entry.callback = std::move(callback);
    auto position = std::upper_bound(s.entries.begin(), s.entries.end(), time,
                                     [](double t, const SequenceEntry& e) { return t < e.at; });
    s.entries.insert(position, std::move(entry));
    // A callback past the end stretches the timeline to reach it. lastAppendAt is not touched, so
    // Join keeps referring to tweens.
    s.duration = std::max(s.duration, time);
}

void TweenManager::AddInterval(std::uint32_t sequenceIndex, double seconds, bool atStart) {
    SequenceData& s = *At(sequenceIndex).sequence;
    WARDEN_FAIL_IF(s.locked, Warning, Tweens,
                   "a sequence is fixed once it plays or sits inside another; interval ignored");
    WARDEN_FAIL_IF(!(seconds >= 0), Warning, Tweens,
                   "an interval of " + std::to_string(seconds) + " s is not valid; ignored");
    if (atStart) {
        // Shifting the entries by the same amount keeps them sorted.
        for (SequenceEntry& entry : s.entries) {
            entry.at += seconds;
        }
        s.lastAppendAt += seconds;
    }
    // A gap is just extra length: after an interval of 0.5 s on a 3 s timeline, the next Append
    // lands at 3.5 s.
    s.duration += seconds;
}

} // namespace engine
