#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace engine {

class AnimationGraph;
class Animator;
class FigureRig;

// Which animator parameters and clips drive a FigurePose, and how fast it follows them.
// An empty name switches that pose off. The defaults are the poses' own names; a graph that
// declares them needs no def.
struct FigurePoseDef {
    std::string moveState = "MoveState";     // float 0 (idle) .. 1 (full walk)
    std::string carrying = "Carrying";       // bool: arms up in front holding a stack
    std::string sleeping = "Sleeping";       // bool: lying on the back
    std::string interacting = "Interacting"; // bool: right arm hammering
    std::string handcuffs = "Handcuffs";     // bool: hands together in front
    // One-shot clips: the gesture plays while its clip does.
    std::string pointingClip = "Pointing";
    std::string threatenClip = "Threaten";
    std::string cryingClip = "Crying";
    std::string victoryClip = "Victory";
    // Loop whose time paces the hammer strikes while it plays (so clip events can match hits).
    std::string workClip = "Work";

    // Time constants of the exponential smoothing of every pose weight, seconds.
    float blendSeconds = 0.12f;
    float sleepBlendSeconds = 0.35f; // lying down and getting up
    // Walk cycles per second at a MoveState just above 0 and at 1.
    float slowCyclesPerSecond = 0.8f;
    float fastCyclesPerSecond = 1.6f;
    float legSwingDegrees = 30.0f; // hip swing each way at MoveState 1
    float armSwingDegrees = 28.0f;
    float breathSeconds = 3.5f;  // one idle breath
    float breathHeight = 0.005f; // bob of the chest, fraction of the figure's height
    // Hammer strikes per second while interacting and the work clip is not playing.
    float strikesPerSecond = 1.6f;
};

// The smoothed weight of each pose, 0..1 (move is the walk amount), for debug views and tests.
struct FigurePoseWeights {
    float move = 0;
    float carrying = 0;
    float sleeping = 0;
    float interacting = 0;
    float handcuffs = 0;
    float pointing = 0;
    float threaten = 0;
    float crying = 0;
    float victory = 0;
};

// Poses a built figure (the FigureRig on the same object) from an Animator on the object or
// among its children: each late frame, after animation advanced, it reads the parameters and
// the clip state and sets the joints' local rotations (and the pelvis and chest offsets).
// Walking, carrying, sleeping, working and handcuffs follow parameters; the gestures follow
// their one-shot clips (current or fading-out clip, its normalised time and blend weight).
// Every weight is smoothed exponentially, so nothing snaps; the first pose after binding starts
// settled. Deterministic given the frame times. Time runs at the animator's speed (0 holds).
//
// Without a rig it logs once and poses nothing; without an animator it logs once and stands
// idle (an animator added later is picked up). Parameters and clips missing from the graph, or
// of another type, are logged once per graph and read as off.
class FigurePose : public Component {
public:
    explicit FigurePose(FigurePoseDef def = {});

    const FigurePoseDef& def() const { return _def; }

    // Reads the animator and poses the joints now, advancing by `deltaSeconds`. The late frame
    // calls it with the frame's scaled delta times the animator's speed; tools may call it to
    // preview a pose.
    void Advance(float deltaSeconds);

    const FigurePoseWeights& weights() const { return _weights; }
    // 0..1 through the current walk cycle; the left leg leads (swings forward) in the first half.
    float walkPhase() const { return _walkPhase; }

protected:
    void OnLateFrame() override;

private:
    enum Gesture { kPointing, kThreaten, kCrying, kVictory, kGestureCount };
    struct Targets;
    struct Pose;

    bool Bind();
    void ResolveGraph(const std::shared_ptr<const AnimationGraph>& graph);
    Targets ReadAnimator() const;
    void Smooth(const Targets& t, float deltaSeconds);
    void SolveReachPoses();
    void Compose(Pose& pose) const;
    void Apply(const Pose& pose) const;

    FigurePoseDef _def;
    Ref<FigureRig> _rig;
    Ref<Animator> _animator;
    // The graph the indices below were read from (held, so a new graph never looks like it).
    std::shared_ptr<const AnimationGraph> _resolvedGraph;
    bool _warnedNoRig = false;
    bool _warnedNoAnimator = false;
    bool _settled = false; // the first pose after binding jumps to its targets

    // Parameter indices in the animator's list, -1 when unused or missing.
    int _moveIndex = -1;
    int _carryIndex = -1;
    int _sleepIndex = -1;
    int _interactIndex = -1;
    int _handcuffsIndex = -1;

    FigurePoseWeights _weights;
    std::array<float, kGestureCount> _gestureTimes{}; // last normalised time of each gesture
    float _walkPhase = 0;
    float _breathPhase = 0;
    float _strikePhase = 0;

    std::array<float, kGestureCount> _gestureSeconds{}; // clip lengths, for shakes in seconds

    // Arm rotations that reach fixed points in torso space, solved once per rig: index 0 is the
    // left arm, 1 the right.
    struct Reach {
        glm::quat upper[2]{glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, 0)};
        glm::quat lower[2]{glm::quat(1, 0, 0, 0), glm::quat(1, 0, 0, 0)};
    };
    Reach _carryReach;
    Reach _cuffReach;
    Reach _cryReach;
};

} // namespace engine
