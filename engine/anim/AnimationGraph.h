#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Integer, Float, Trigger };

const char* ToString(AnimatorParameterType type);

// How a loop clip's condition compares its parameter. Bools and triggers read as 0 or 1,
// integers and floats as their value.
enum class ConditionTest { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };

// One test of a loop clip: "MoveState" Greater 0.1, "IsLaying" IsTrue.
struct AnimatorCondition {
    std::string parameter;
    ConditionTest test = ConditionTest::IsTrue;
    float threshold = 0;

    static AnimatorCondition IsTrue(std::string parameter) {
        return {std::move(parameter), ConditionTest::IsTrue};
    }
    static AnimatorCondition IsFalse(std::string parameter) {
        return {std::move(parameter), ConditionTest::IsFalse};
    }
    static AnimatorCondition Greater(std::string parameter, float threshold) {
        return {std::move(parameter), ConditionTest::Greater, threshold};
    }
    static AnimatorCondition Less(std::string parameter, float threshold) {
        return {std::move(parameter), ConditionTest::Less, threshold};
    }
    static AnimatorCondition Equals(std::string parameter, float value) {
        return {std::move(parameter), ConditionTest::Equals, value};
    }
    static AnimatorCondition NotEquals(std::string parameter, float value) {
        return {std::move(parameter), ConditionTest::NotEquals, value};
    }
};

// A named call made when playback passes `timeSeconds` into a clip (every cycle of a loop).
struct AnimationEventDef {
    float timeSeconds = 0;
    std::string handlerName;
};

// A clip that repeats while all its conditions hold. Loops are tried in the order they were
// added; the first that holds plays. Add the default (no conditions) last.
struct LoopClipDef {
    std::string name;
    float lengthSeconds = 1;
    std::vector<AnimatorCondition> conditions;
    std::vector<AnimationEventDef> events;
};

// A clip played once when its trigger is set; when it ends, `endHandler` is called (if any)
// and the animator returns to the loops.
struct OneShotClipDef {
    std::string name;
    std::string trigger;
    float lengthSeconds = 1;
    std::string endHandler;
    std::vector<AnimationEventDef> events;
};

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0; // bools: 0 or 1; triggers start unset
};

// A clip as the animator plays it.
struct AnimationClip {
    std::string name;
    float lengthSeconds = 1;
    bool isLooping = true;
    std::string endHandler;                // one-shots only
    std::vector<AnimationEventDef> events; // sorted by time
};

// The definition an Animator plays: parameters, looping clips picked by conditions and
// one-shot clips started by triggers. Built once and shared (read-only) by many animators.
// Bad definitions are logged as errors and repaired so that the graph still plays.
class AnimationGraph {
public:
    explicit AnimationGraph(std::string name = "AnimationGraph");

    AnimationGraph& AddBool(std::string name, bool defaultValue = false);
    AnimationGraph& AddInteger(std::string name, int defaultValue = 0);
    AnimationGraph& AddFloat(std::string name, float defaultValue = 0);
    AnimationGraph& AddTrigger(std::string name);
    // Declare parameters before the clips that test them. A one-shot's trigger is declared
    // for it when missing.
    AnimationGraph& AddLoop(LoopClipDef clip);
    AnimationGraph& AddOneShot(OneShotClipDef clip);
    // Length of the cross-fade between clips, seconds (default 0.15; 0 cuts).
    AnimationGraph& SetCrossFadeSeconds(float seconds);

    const std::string& name() const { return _name; }
    float crossFadeSeconds() const { return _crossFadeSeconds; }
    const std::vector<AnimatorParameterDef>& parameters() const { return _parameters; }
    // Index into parameters(), or -1.
    int FindParameter(std::string_view name) const;
    const std::vector<AnimationClip>& clips() const { return _clips; }
    // Index into clips(), or -1.
    int FindClip(std::string_view name) const;

    // --- used by the animator
    struct ResolvedCondition {
        int parameter = -1; // -1: undeclared, reads as 0
        ConditionTest test = ConditionTest::IsTrue;
        float threshold = 0;
    };
    struct Loop {
        int clip = -1;
        std::vector<ResolvedCondition> conditions;
    };
    struct OneShot {
        int clip = -1;
        int trigger = -1; // parameter index
    };
    // In the order they were added.
    const std::vector<Loop>& loops() const { return _loops; }
    const std::vector<OneShot>& oneShots() const { return _oneShots; }

private:
    AnimationGraph& AddParameter(std::string name, AnimatorParameterType type, float defaultValue);
    int AddClip(AnimationClip clip);
    std::vector<AnimationEventDef> CheckedEvents(const std::string& clipName, float lengthSeconds,
                                                 std::vector<AnimationEventDef> events) const;
    void ResolveConditions();

    std::string _name;
    float _crossFadeSeconds = 0.15f;
    std::vector<AnimatorParameterDef> _parameters;
    std::map<std::string, int, std::less<>> _parameterIndex;
    std::vector<AnimationClip> _clips;
    std::vector<Loop> _loops;
    std::vector<std::vector<AnimatorCondition>> _loopConditionNames;
    std::vector<OneShot> _oneShots;
};

} // namespace engine
