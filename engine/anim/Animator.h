#pragma once

#include "engine/anim/AnimationGraph.h"
#include "engine/core/Component.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A parameter's current value, as the renderer and debug views read it.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    bool boolValue = false; // bools, and triggers (set or not)
    int intValue = 0;
    float floatValue = 0;
};

// Plays an AnimationGraph on its object: holds the parameters, picks the looping clip whose
// conditions hold, plays one-shot clips when their triggers are set, cross-fades between clips,
// and calls its object's AnimationEventReceivers at clip events and one-shot ends.
//
// Advanced by AnimationSystem in the Animate hook with the frame's scaled delta times speed();
// a disabled animator (or one on an inactive object) does not advance.
//
// Triggers: a trigger set while a one-shot plays stays set (queued); when the one-shot ends
// (after its end handler ran), the next set trigger starts its clip at once. Triggers are flags,
// not counters: setting one twice before it is used plays its clip once.
class Animator : public Component {
public:
    // Replaces the graph: parameters take the new graph's defaults and playback starts over
    // in the first loop that holds, without a cross-fade.
    void SetGraph(std::shared_ptr<const AnimationGraph> graph);
    const std::shared_ptr<const AnimationGraph>& graph() const { return _graph; }

    // Setting a parameter the graph does not declare, or with another type, is ignored and
    // logs a warning once per name. Reading one gives false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }

    // Playback rate, 1 = normal; 0 holds the pose. Negative or non-finite values are refused.
    float speed() const { return _speed; }
    void SetSpeed(float speed);

    // --- for the renderer
    // Empty before the first advance or without a graph.
    std::string_view currentClip() const;
    // 0..1 within the current clip (loops wrap; a finished one-shot reads 1).
    float normalizedTime() const { return NormalizedTime(_current); }
    // The clip being faded out, empty when no cross-fade runs.
    std::string_view previousClip() const;
    float previousNormalizedTime() const { return NormalizedTime(_previous); }
    // Weight of the current clip, 0..1 over the cross-fade (1 when none runs); the previous
    // clip weighs 1 - blendWeight().
    float blendWeight() const;
    bool isPlayingOneShot() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AnimationSystem;

    struct Playback {
        int clip = -1;
        double timeSeconds = 0; // wrapped into the length for loops
        bool finished = false;  // a one-shot whose end has been reached
    };
    enum class PlayResult { Playing, OneShotEnded, Stopped };

    void Advance(float deltaSeconds);
    void ChooseClip();
    void StartClip(int clip);
    int ChooseLoop() const;
    PlayResult Play(double& seconds, const Ref<Animator>& self,
                    const std::shared_ptr<const AnimationGraph>& graph);
    bool Dispatch(std::string_view handler, const Ref<Animator>& self,
                  const std::shared_ptr<const AnimationGraph>& graph);
    // Static: called when `this` may already be destroyed.
    static bool StillPlaying(const Ref<Animator>& self, const std::shared_ptr<const AnimationGraph>& graph);
    float NormalizedTime(const Playback& p) const;
    const AnimationClip* Clip(int index) const;

    // Parameter index of `name` when it exists with `type`, else -1 (warned once per name).
    int Writable(std::string_view name, AnimatorParameterType type);
    const AnimatorParameter* Readable(std::string_view name, AnimatorParameterType type) const;
    void WarnOnce(std::string_view name, const std::string& text);

    std::shared_ptr<const AnimationGraph> _graph;
    std::vector<AnimatorParameter> _parameters;
    std::set<std::string, std::less<>> _warned;
    float _speed = 1;
    Playback _current;
    Playback _previous;
    double _fadeElapsed = 0;
    double _fadeSeconds = 0;
    int _systemIndex = -1;
};

} // namespace engine
