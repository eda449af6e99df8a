/*
 * Plays an AnimationGraph on one object: it holds the parameter values, the current clip and the
 * clip fading out. Game code sets parameters and triggers at any time, but they take effect only
 * in Advance, which the animation system calls once per frame. Advance picks a clip, plays it for
 * the frame's time and, if a one-shot ends early, repeats with the time left. Play first settles
 * the new state and then calls the event receivers, which may disable or destroy the animator or
 * replace its graph, so playback is checked again after each event.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// A chain of one-shots ending within one frame (zero-length clips re-triggering themselves)
// stops here until the next frame.
constexpr int kMaxClipChangesPerAdvance = 8;
// A loop passed more often than this in one frame skips the events of the extra cycles.
constexpr int kMaxLoopCyclesWithEvents = 8;
// Frame deltas are floats summed in doubles: a one-shot or a fade counts as ended this close
// to its end.
constexpr double kEndToleranceSeconds = 1e-5;

// Reads each type as one number. A double holds each int and float exactly, so conditions compare
// without rounding.
double NumericValue(const AnimatorParameter& p) {
    switch (p.type) {
    case AnimatorParameterType::Integer:
        return p.intValue;
    case AnimatorParameterType::Float:
        return p.floatValue;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
        return p.boolValue ? 1.0 : 0.0;
    }
    return 0;
}

// An undeclared parameter counts as 0, so IsFalse or Less 1 holds for it while IsTrue does not.
bool Holds(const AnimationGraph::ResolvedCondition& c, const std::vector<AnimatorParameter>& parameters) {
    const double value =
        c.parameter >= 0 ? NumericValue(parameters[static_cast<std::size_t>(c.parameter)]) : 0.0;
    // A threshold of 0.1f and a float parameter set to 0.1f widen to the same double, so Equals
    // works for values written alike.
    const double threshold = c.threshold;
    switch (c.test) {
    case ConditionTest::IsTrue:
        return value != 0;
    case ConditionTest::IsFalse:
        return value == 0;
    case ConditionTest::Greater:
        return value > threshold;
    case ConditionTest::Less:
        return value < threshold;
    case ConditionTest::Equals:
        return value == threshold;
    case ConditionTest::NotEquals:
        return value != threshold;
    }
    return false;
}

// Handlers of events at from <= t < to (t <= to when `includeEnd`), in time order.
void CollectEvents(const AnimationClip& clip, double from, double to, bool includeEnd,
                   std::vector<std::string_view>& out) {
    // The half-open range makes an event on the border of two steps fire once: with steps 0 to
    // 0.25 and 0.25 to 0.5, an event at 0.25 belongs to the second. The collected names are views
    // into the clip, so the graph must outlive `out`.
    for (const auto& e : clip.events) {
        const double t = e.timeSeconds;
        if (t >= from && (t < to || (includeEnd && t <= to))) {
            out.push_back(e.handlerName);
        }
    }
}

} // namespace

// ---------------------------------------------------------------- graph and parameters

void Animator::SetGraph(std::shared_ptr<const AnimationGraph> graph) {
    // Replaces the graph and resets parameters and playback with it. _parameters is filled in the
    // graph's order, so an index from FindParameter or a resolved condition fits both lists.
    // Values set before this call are lost.
    _graph = std::move(graph);
    _parameters.clear();
    if (_graph != nullptr) {
        for (const auto& def : _graph->parameters()) {
            AnimatorParameter p;
            p.name = def.name;
            p.type = def.type;
            p.boolValue = def.type == AnimatorParameterType::Bool && def.defaultValue != 0;
            p.intValue = def.type == AnimatorParameterType::Integer ? static_cast<int>(def.defaultValue) : 0;
            p.floatValue = def.type == AnimatorParameterType::Float ? def.defaultValue : 0.0f;
            _parameters.push_back(std::move(p));
        }
    }
    // Clip indexes belong to the old graph's list and mean nothing in the new one, so both
    // playbacks and the fade are dropped.
    _current = {};
    _previous = {};
    _fadeElapsed = 0;
    _fadeSeconds = 0;
}

// Keeps a mistake repeated each frame from filling the log. The key is the name alone, so a
// second, different problem with the same parameter is not reported.
void Animator::WarnOnce(std::string_view name, const std::string& text) {
    if (_warned.find(name) != _warned.end()) {
        return;
    }
    _warned.emplace(name);
    Log::Warning(LogTag::Animation, "Animator on '" + gameObject().name() + "': " + text);
}

// Gives the index a setter may write to, or -1 after a warning. The type must match exactly:
// SetFloat on an Integer parameter is ignored, not converted.
int Animator::Writable(std::string_view name, AnimatorParameterType type) {
    if (_graph == nullptr) {
        WarnOnce(name, "no graph is set; parameter '" + std::string(name) + "' is ignored");
        return -1;
    }
    const int index = _graph->FindParameter(name);
    if (index < 0) {
        WarnOnce(name, "graph '" + _graph->name() + "' has no parameter '" + std::string(name) +
                           "'; the value is ignored");
        return -1;
    }
    const auto& p = _parameters[static_cast<std::size_t>(index)];
    if (p.type != type) {
        WarnOnce(name, "parameter '" + p.name + "' is a " + ToString(p.type) + ", not a " + ToString(type) +
                           "; the value is ignored");
        return -1;
    }
    return index;
}

// The silent counterpart of Writable: a missing graph, unknown name or wrong type gives null,
// which the getters turn into false or 0. The pointer aims into _parameters, so it must not be
// kept across SetGraph.
const AnimatorParameter* Animator::Readable(std::string_view name, AnimatorParameterType type) const {
    if (_graph == nullptr) {
        return nullptr;
    }
    const int index = _graph->FindParameter(name);
    if (index < 0 || _parameters[static_cast<std::size_t>(index)].type != type) {
        return nullptr;
    }
    return &_parameters[static_cast<std::size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Writable(name, AnimatorParameterType::Bool); i >= 0) {
        _parameters[static_cast<std::size_t>(i)].boolValue = value;
    }
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = Readable(name, AnimatorParameterType::Bool);
    return p != nullptr && p->boolValue;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Writable(name, AnimatorParameterType::Integer); i >= 0) {
        _parameters[static_cast<std::size_t>(i)].intValue = value;
    }
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = Readable(name, AnimatorParameterType::Integer);
    return p != nullptr ? p->intValue : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    WARDEN_FAIL_IF(!std::isfinite(value), Warning, Animation,
                   "Animator on '" + gameObject().name() + "': non-finite value for '" + std::string(name) +
                       "' is ignored");
    if (int i = Writable(name, AnimatorParameterType::Float); i >= 0) {
        _parameters[static_cast<std::size_t>(i)].floatValue = value;
    }
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = Readable(name, AnimatorParameterType::Float);
    return p != nullptr ? p->floatValue : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    if (int i = Writable(name, AnimatorParameterType::Trigger); i >= 0) {
        // The flag stays set until ChooseClip starts the one-shot, so setting it twice before then
        // plays the clip once, and setting it during another one-shot queues it. ResetTrigger
        // withdraws a request not yet taken.
        _parameters[static_cast<std::size_t>(i)].boolValue = true;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Writable(name, AnimatorParameterType::Trigger); i >= 0) {
        _parameters[static_cast<std::size_t>(i)].boolValue = false;
    }
}

void Animator::SetSpeed(float speed) {
    // Play only moves time forward, so a negative speed is refused. Speed 0 freezes clip time,
    // though Advance still chooses clips.
    WARDEN_FAIL_IF(!std::isfinite(speed) || speed < 0, Warning, Animation,
                   "Animator on '" + gameObject().name() + "': speed " + std::to_string(speed) +
                       " refused (0 or more); " + std::to_string(_speed) + " kept");
    _speed = speed;
}

// ---------------------------------------------------------------- renderer view

const AnimationClip* Animator::Clip(int index) const {
    // An index of -1 gives null here, so callers can pass a playback's clip without checking it
    // first.
    if (_graph == nullptr || index < 0 || static_cast<std::size_t>(index) >= _graph->clips().size()) {
        return nullptr;
    }
    return &_graph->clips()[static_cast<std::size_t>(index)];
}

std::string_view Animator::currentClip() const {
    const auto* clip = Clip(_current.clip);
    return clip != nullptr ? std::string_view(clip->name) : std::string_view();
}

std::string_view Animator::previousClip() const {
    const auto* clip = Clip(_previous.clip);
    return clip != nullptr ? std::string_view(clip->name) : std::string_view();
}

float Animator::NormalizedTime(const Playback& p) const {
    const auto* clip = Clip(p.clip);
    if (clip == nullptr) {
        return 0;
    }
    // Only a one-shot can have zero length; it counts as complete, which also avoids dividing by
    // zero.
    if (clip->lengthSeconds <= 0) {
        return 1;
    }
    // The cap matters for a one-shot that is fading out, whose time keeps running past its length
    // in Play.
    return static_cast<float>(std::min(1.0, p.timeSeconds / clip->lengthSeconds));
}

float Animator::blendWeight() const {
    // With nothing fading out, the current clip has full weight. During a fade of 0.15 s, 0.05 s
    // in, the weight is about 0.33.
    if (_previous.clip < 0 || _fadeSeconds <= 0) {
        return 1;
    }
    return static_cast<float>(std::clamp(_fadeElapsed / _fadeSeconds, 0.0, 1.0));
}

bool Animator::isPlayingOneShot() const {
    const auto* clip = Clip(_current.clip);
    // A finished one-shot can remain the current clip until another replaces it, so `finished` is
    // what tells ChooseClip that it may move on.
    return clip != nullptr && !clip->isLooping && !_current.finished;
}

// ---------------------------------------------------------------- playback

void Animator::OnEnabled() {
    engine().System<AnimationSystem>().Add(*this);
}

void Animator::OnDisabled() {
    // The system may be absent at this point, so it is looked up and tested rather than assumed.
    if (auto* system = engine().FindSystem<AnimationSystem>()) {
        system->Remove(*this);
    }
}

void Animator::Advance(float deltaSeconds) {
    if (!isActiveAndEnabled() || _graph == nullptr || _graph->clips().empty()) {
        return;
    }
    // Handlers may replace the graph or destroy this animator: both end this advance.
    const std::shared_ptr<const AnimationGraph> graph = _graph;
    const Ref<Animator> self(this);
    // A negative delta becomes 0, so time does not run backwards.
    double seconds = std::max(0.0, static_cast<double>(deltaSeconds) * _speed);
    // Carries leftover time into the next clip. A one-shot of 0.5 s that stands at 0.4 uses 0.1 of
    // a 0.25 s step, and the clip chosen next starts with the remaining 0.15.
    for (int change = 0; change < kMaxClipChangesPerAdvance; ++change) {
        ChooseClip();
        // Play leaves in `seconds` the time left over after a one-shot ended.
        if (Play(seconds, self, graph) != PlayResult::OneShotEnded) {
            return;
        }
    }
}

int Animator::ChooseLoop() const {
    for (const auto& loop : _graph->loops()) {
        const bool holds = std::all_of(loop.conditions.begin(), loop.conditions.end(),
                                       [&](const auto& c) { return Holds(c, _parameters); });
        if (holds) {
            return loop.clip;
        }
    }
    // If no loop's conditions hold, the first one plays, so a graph with loops has something to
    // show. A graph of one-shots only gives -1.
    return _graph->loops().empty() ? -1 : _graph->loops().front().clip;
}

void Animator::ChooseClip() {
    // The first clip is set directly, without StartClip, as there is nothing to fade from. A
    // trigger that is already set can still replace it a few lines below.
    if (_current.clip < 0) {
        _current = Playback{ChooseLoop(), 0, false};
    }
    if (isPlayingOneShot()) {
        return; // triggers wait for its end
    }
    for (const auto& shot : _graph->oneShots()) {
        if (shot.trigger < 0) {
            continue;
        }
        auto& trigger = _parameters[static_cast<std::size_t>(shot.trigger)];
        if (trigger.boolValue) {
            // Cleared before the clip starts, so a handler may set it again to request another
            // run. One trigger is used per call; others that are set wait for the next choice.
            trigger.boolValue = false;
            StartClip(shot.clip);
            return;
        }
    }
    const int loop = ChooseLoop();
    // A loop that is still the right one is left alone, so its time runs on instead of restarting.
    // A finished one-shot has a clip index of its own, which differs from each loop's, so it is
    // replaced here.
    if (loop >= 0 && loop != _current.clip) {
        StartClip(loop);
    }
}

// Starts a clip from time 0 and makes the current one the clip that fades out. Only two clips are
// blended: if B replaced A and C starts during that fade, B fades out and A is dropped at once.
void Animator::StartClip(int clip) {
    const double fade = _graph->crossFadeSeconds();
    if (_current.clip >= 0 && fade > 0) {
        _previous = _current;
        _fadeElapsed = 0;
        _fadeSeconds = fade;
    } else {
        _previous = {};
        _fadeElapsed = 0;
        _fadeSeconds = 0;
    }
    _current = Playback{clip, 0, false};
}

Animator::PlayResult Animator::Play(double& seconds, const Ref<Animator>& self,
                                    const std::shared_ptr<const AnimationGraph>& graph) {
    const AnimationClip* clip = Clip(_current.clip);
    // With no loop to return to, a finished one-shot stays at its end until a trigger starts
    // another clip.
    if (clip == nullptr || _current.finished) {
        return PlayResult::Playing;
    }

    if (const AnimationClip* fading = Clip(_previous.clip)) {
        // The clip fading out keeps moving, silently.
        _fadeElapsed += seconds;
        _previous.timeSeconds += seconds;
        if (fading->isLooping) {
            _previous.timeSeconds =
                std::fmod(_previous.timeSeconds, static_cast<double>(fading->lengthSeconds));
        }
        // The tolerance ends a fade whose summed frame times fall just short of its length,
        // instead of letting it last one more frame.
        if (_fadeElapsed + kEndToleranceSeconds >= _fadeSeconds) {
            _previous = {};
        }
    }

    // State first, calls after: a handler sees the animator as it is after this step.
    std::vector<std::string_view> calls;
    PlayResult result = PlayResult::Playing;
    const double length = clip->lengthSeconds;
    const double from = _current.timeSeconds;
    double to = from + seconds;
    if (clip->isLooping) {
        // Covers the rest of the current cycle; the loop below adds each new one. With length 1,
        // time 0.75 and a step of 1.5, `to` is 2.25: events are taken from 0.75 to 1, then 0 to 1,
        // then 0 to 0.25, and the time ends at 0.25.
        CollectEvents(*clip, from, std::min(to, length), false, calls);
        int cycles = 0;
        while (to >= length) {
            to -= length;
            // After eight wraps the remaining whole cycles are removed in one fmod, without their
            // events, so a huge step cannot queue an unbounded number of calls.
            if (++cycles > kMaxLoopCyclesWithEvents) {
                to = std::fmod(to, length);
                break;
            }
            CollectEvents(*clip, 0, std::min(to, length), false, calls);
        }
        _current.timeSeconds = to;
        seconds = 0;
    } else if (to + kEndToleranceSeconds >= length) {
        // The end is included because no later step of this one-shot would pick up an event placed
        // exactly there. The end handler is queued after all of them.
        CollectEvents(*clip, from, length, true, calls);
        if (!clip->endHandler.empty()) {
            calls.push_back(clip->endHandler);
        }
        // When the tolerance ended the clip slightly early, `to - length` is negative and no time
        // is left over.
        seconds = std::max(0.0, to - length);
        _current.timeSeconds = length;
        // Set before the handlers run, so a trigger they set can be taken by the next ChooseClip,
        // even within the same Advance.
        _current.finished = true;
        result = PlayResult::OneShotEnded;
    } else {
        CollectEvents(*clip, from, to, false, calls);
        _current.timeSeconds = to;
        seconds = 0;
    }

    for (std::string_view handler : calls) {
        // The names live in `graph`, which this call keeps alive.
        if (!Dispatch(handler, self, graph)) {
            // The remaining calls are dropped and no member is touched, since a handler has
            // disabled or destroyed this animator or changed its graph.
            return PlayResult::Stopped;
        }
    }
    return result;
}

// Calls the receivers on this object and returns whether playback may go on. An event nobody
// receives is only a warning and does not stop the clip.
bool Animator::Dispatch(std::string_view handler, const Ref<Animator>& self,
                        const std::shared_ptr<const AnimationGraph>& graph) {
    // Collected first: a handler may add, remove or destroy components.
    std::vector<std::pair<Ref<Component>, AnimationEventReceiver*>> receivers;
    for (const auto& c : gameObject().components()) {
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get())) {
            // The Ref is what shows later whether the component still exists; the raw receiver
            // pointer is used only after that test.
            receivers.emplace_back(Ref<Component>(c.get()), receiver);
        }
    }
    if (receivers.empty()) {
        // The prefix keeps this key apart from a parameter of the same name, so each gets its own
        // warning.
        WarnOnce(std::string("event:") + std::string(handler),
                 "no component receives animation event '" + std::string(handler) + "'");
        return true;
    }
    for (auto& [component, receiver] : receivers) {
        Component* alive = component.Get();
        // Tested right before each call, because an earlier receiver may have destroyed or
        // disabled this one.
        if (alive != nullptr && alive->isActiveAndEnabled()) {
            receiver->OnAnimationEvent(handler);
        }
    }
    // From here `this` may be gone: only the locals are touched.
    return StillPlaying(self, graph);
}

// Works from its arguments alone, as the animator may no longer exist. Comparing the graph
// pointers detects a handler that called SetGraph with another graph, after which the clip indexes
// and queued events no longer apply.
bool Animator::StillPlaying(const Ref<Animator>& self, const std::shared_ptr<const AnimationGraph>& graph) {
    const Animator* animator = self.Get();
    return animator != nullptr && animator->isActiveAndEnabled() && animator->_graph == graph;
}

} // namespace engine
