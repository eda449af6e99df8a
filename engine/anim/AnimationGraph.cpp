/*
 * Builds the tables an animator plays from: parameters, clips, loops with their conditions and
 * one-shots with their triggers. The Add methods check each definition, log what is wrong and
 * store a repaired form, and return the graph so that calls can be chained. Entries are only ever
 * appended, so the indexes that loops, one-shots and animators hold stay valid. Conditions are
 * kept by name as well as by index, and are resolved again whenever a parameter or a loop is
 * added.
 */
#include "engine/anim/AnimationGraph.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

const char* ToString(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return "Bool";
    case AnimatorParameterType::Integer:
        return "Integer";
    case AnimatorParameterType::Float:
        return "Float";
    case AnimatorParameterType::Trigger:
        return "Trigger";
    }
    return "?";
}

AnimationGraph::AnimationGraph(std::string name) : _name(std::move(name)) {
}

AnimationGraph& AnimationGraph::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
AnimationGraph& AnimationGraph::AddInteger(std::string name, int defaultValue) {
    // Defaults of all types share one float field, which holds integers exactly up to 16777216 in
    // size.
    return AddParameter(std::move(name), AnimatorParameterType::Integer, static_cast<float>(defaultValue));
}
AnimationGraph& AnimationGraph::AddFloat(std::string name, float defaultValue) {
    if (!std::isfinite(defaultValue)) {
        Log::Error(LogTag::Animation,
                   "graph '" + _name + "': float '" + name + "' has a non-finite default; 0 used");
        defaultValue = 0;
    }
    return AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}
AnimationGraph& AnimationGraph::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f);
}

// All parameter kinds end up here. An unnamed or repeated parameter leaves the graph unchanged,
// and the position in _parameters becomes the parameter's index for good.
AnimationGraph& AnimationGraph::AddParameter(std::string name, AnimatorParameterType type,
                                             float defaultValue) {
    WARDEN_FAIL_IF(name.empty(), Error, Animation,
                   "graph '" + _name + "': a parameter without a name is ignored", *this);
    if (int existing = FindParameter(name); existing >= 0) {
        const auto& kept = _parameters[static_cast<std::size_t>(existing)];
        Log::Error(LogTag::Animation, "graph '" + _name + "': parameter '" + name +
                                          "' is declared twice; the first (" + ToString(kept.type) +
                                          ") is kept");
        return *this;
    }
    // The index is taken before the push, when size() is still the new entry's position, and the
    // name is copied into the map before the next line moves it away.
    _parameterIndex.emplace(name, static_cast<int>(_parameters.size()));
    _parameters.push_back({std::move(name), type, defaultValue});
    // A loop added earlier may have named this parameter while it was undeclared; resolving again
    // replaces its -1 with the real index.
    ResolveConditions();
    return *this;
}

int AnimationGraph::FindParameter(std::string_view name) const {
    auto it = _parameterIndex.find(name);
    return it != _parameterIndex.end() ? it->second : -1;
}

int AnimationGraph::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < _clips.size(); ++i) {
        if (_clips[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Returns the new clip's index. An unnamed clip is named after that index, so the third clip
// becomes "clip 2". A repeated name is logged but the clip is still added, since loops and
// one-shots refer to clips by index.
int AnimationGraph::AddClip(AnimationClip clip) {
    if (clip.name.empty()) {
        clip.name = "clip " + std::to_string(_clips.size());
        Log::Error(LogTag::Animation,
                   "graph '" + _name + "': a clip without a name is called '" + clip.name + "'");
    } else if (FindClip(clip.name) >= 0) {
        Log::Error(LogTag::Animation, "graph '" + _name + "': clip name '" + clip.name +
                                          "' is used twice; lookups by name find the first");
    }
    _clips.push_back(std::move(clip));
    return static_cast<int>(_clips.size()) - 1;
}

// Returns the events fit for playback: unnamed ones dropped, times forced into the clip, sorted.
// In a clip of 1 s an event at 1.4 moves to 1.0, one at -0.2 to 0, and one with a NaN time to 0.
std::vector<AnimationEventDef> AnimationGraph::CheckedEvents(const std::string& clipName, float lengthSeconds,
                                                             std::vector<AnimationEventDef> events) const {
    std::vector<AnimationEventDef> kept;
    for (auto& e : events) {
        if (e.handlerName.empty()) {
            Log::Error(LogTag::Animation, "graph '" + _name + "': clip '" + clipName +
                                              "' has an event without a handler name; ignored");
            continue;
        }
        if (!std::isfinite(e.timeSeconds) || e.timeSeconds < 0 || e.timeSeconds > lengthSeconds) {
            const float clamped =
                std::isfinite(e.timeSeconds) ? std::clamp(e.timeSeconds, 0.0f, lengthSeconds) : 0;
            Log::Error(LogTag::Animation, "graph '" + _name + "': event '" + e.handlerName + "' of clip '" +
                                              clipName + "' lies outside the clip; moved to " +
                                              std::to_string(clamped) + " s");
            e.timeSeconds = clamped;
        }
        kept.push_back(std::move(e));
    }
    // The sort is stable, so events at the same time keep the order they were defined in.
    // Animator's CollectEvents walks this list as it stands and relies on it for time order.
    std::stable_sort(kept.begin(), kept.end(), [](const AnimationEventDef& a, const AnimationEventDef& b) {
        return a.timeSeconds < b.timeSeconds;
    });
    return kept;
}

AnimationGraph& AnimationGraph::AddLoop(LoopClipDef def) {
    // Zero is refused here, unlike for one-shots: Animator::Play wraps the time of a loop by its
    // length, and std::fmod by zero gives NaN.
    if (!std::isfinite(def.lengthSeconds) || def.lengthSeconds <= 0) {
        Log::Error(LogTag::Animation,
                   "graph '" + _name + "': loop '" + def.name + "' needs a positive length; 1 s used");
        def.lengthSeconds = 1;
    }
    AnimationClip clip;
    // Copied, not moved, because the messages below still print def.name.
    clip.name = def.name;
    clip.lengthSeconds = def.lengthSeconds;
    clip.isLooping = true;
    clip.events = CheckedEvents(def.name, def.lengthSeconds, std::move(def.events));
    for (const auto& c : def.conditions) {
        if (FindParameter(c.parameter) < 0) {
            Log::Error(LogTag::Animation, "graph '" + _name + "': loop '" + def.name +
                                              "' tests undeclared parameter '" + c.parameter +
                                              "' (reads as 0 until declared)");
        }
    }
    Loop loop;
    loop.clip = AddClip(std::move(clip));
    // _loops and _loopConditionNames run in parallel: entry i of one belongs to entry i of the
    // other. Both must be extended before ResolveConditions, which indexes the names by loop.
    _loops.push_back(std::move(loop));
    _loopConditionNames.push_back(std::move(def.conditions));
    ResolveConditions();
    return *this;
}

AnimationGraph& AnimationGraph::AddOneShot(OneShotClipDef def) {
    if (!std::isfinite(def.lengthSeconds) || def.lengthSeconds < 0) {
        Log::Error(LogTag::Animation, "graph '" + _name + "': one-shot '" + def.name +
                                          "' has a negative length; it ends as soon as it starts");
        def.lengthSeconds = 0;
    }
    OneShot shot;
    // A one-shot that cannot be started is still stored, with its trigger left at -1. ChooseClip
    // skips it, and its clip can still be found by name.
    if (def.trigger.empty()) {
        Log::Error(LogTag::Animation,
                   "graph '" + _name + "': one-shot '" + def.name + "' has no trigger; it never plays");
    } else {
        if (FindParameter(def.trigger) < 0) {
            // The name is known not to be empty here, so the declaration succeeds and the lookup
            // below finds an index.
            AddTrigger(def.trigger);
        }
        const int trigger = FindParameter(def.trigger);
        if (_parameters[static_cast<std::size_t>(trigger)].type != AnimatorParameterType::Trigger) {
            Log::Error(LogTag::Animation, "graph '" + _name + "': one-shot '" + def.name +
                                              "' is started by '" + def.trigger +
                                              "', which is not a trigger; it never plays");
        } else {
            // Sharing a trigger is logged but allowed. ChooseClip takes the first one-shot in
            // order and clears the trigger, so the later one does not get its turn.
            for (const auto& other : _oneShots) {
                if (other.trigger == trigger) {
                    Log::Error(LogTag::Animation, "graph '" + _name + "': trigger '" + def.trigger +
                                                      "' already starts one-shot '" +
                                                      _clips[static_cast<std::size_t>(other.clip)].name +
                                                      "'; that one plays");
                }
            }
            shot.trigger = trigger;
        }
    }
    AnimationClip clip;
    clip.name = def.name;
    clip.lengthSeconds = def.lengthSeconds;
    clip.isLooping = false;
    clip.endHandler = std::move(def.endHandler);
    clip.events = CheckedEvents(def.name, def.lengthSeconds, std::move(def.events));
    shot.clip = AddClip(std::move(clip));
    _oneShots.push_back(shot);
    return *this;
}

AnimationGraph& AnimationGraph::SetCrossFadeSeconds(float seconds) {
    WARDEN_FAIL_IF(!std::isfinite(seconds) || seconds < 0, Error, Animation,
                   "graph '" + _name + "': cross-fade must be 0 or more seconds; " +
                       std::to_string(_crossFadeSeconds) + " kept",
                   *this);
    // With 0 stored here, Animator::StartClip keeps no previous clip and switches at once.
    _crossFadeSeconds = seconds;
    return *this;
}

// Rebuilds the conditions of every loop from the stored names. Each list is cleared first, because
// this runs many times while a graph is built and would otherwise append the same conditions
// again.
void AnimationGraph::ResolveConditions() {
    for (std::size_t i = 0; i < _loops.size(); ++i) {
        auto& resolved = _loops[i].conditions;
        resolved.clear();
        for (const auto& c : _loopConditionNames[i]) {
            resolved.push_back({FindParameter(c.parameter), c.test, c.threshold});
        }
    }
}

} // namespace engine
