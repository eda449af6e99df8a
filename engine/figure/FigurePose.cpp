/*
 * Poses a figure's joints from the state of an Animator. Advance is the path for one step: Bind
 * finds the rig and animator, ReadAnimator turns parameters and clip blends into target weights,
 * Smooth eases the stored weights and advances the looping phases, Compose layers the poses by
 * weight, and Apply writes the result to the joint transforms. Parameter indices and clip lengths
 * are cached per graph, and the two-bone arm poses are solved once per rig, so both must be ready
 * before the steps that read them. Without an animator the targets stay zero and the figure idles.
 */
#include "engine/figure/FigurePose.h"

#include "engine/anim/AnimationGraph.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/figure/FigureRig.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;
const glm::vec3 kAxisX{1, 0, 0};
const glm::vec3 kAxisY{0, 1, 0};
const glm::vec3 kAxisZ{0, 0, 1};
// The sign doubles as the X direction: SolveReachPoses multiplies shoulder offsets by it, so left
// joints lie at -X and right joints at +X.
constexpr float kLeft = -1.0f;
constexpr float kRight = 1.0f;

// Gesture and reach constants, degrees unless named otherwise.
constexpr float kKneeBend = 45.0f; // at the top of a full-speed stride
// Used twice: SolveReachPoses places the hands on a face bowed by this angle, and Compose bows the
// head by it. Sharing the constant keeps hands and face together.
constexpr float kCryHeadBow = 25.0f;
constexpr float kThreatenShakeHz = 7.0f;
constexpr float kCrySobHz = 5.0f;
constexpr float kSleepArmsOut = 6.0f;

float Radians(float degrees) {
    return degrees * (kTwoPi / 360.0f);
}

// A hanging limb lifted `out` degrees sideways away from the body, then swung `forward` degrees
// (negative: backward). `side` is kLeft or kRight.
glm::quat Limb(float forward, float out, float side) {
    // The sideways lift acts first and the swing second, so the swing axis stays the parent's X
    // however far the limb is lifted. A limb hanging along -Y swings towards +Z for a positive
    // `forward`, hence the minus sign.
    return glm::angleAxis(Radians(-forward), kAxisX) * glm::angleAxis(Radians(side * out), kAxisZ);
}
// Elbows bend forward (negative), knees backward (positive), about the joint's X axis.
glm::quat Hinge(float degrees) {
    return glm::angleAxis(Radians(degrees), kAxisX);
}
// An upright part tipped forward, turned left (positive yaw) and rolled.
glm::quat Lean(float forward, float yaw = 0.0f, float roll = 0.0f) {
    // The order is yaw * pitch * roll: roll turns about the part's own axis before it tips, and
    // yaw turns the tipped part about the parent's vertical.
    glm::quat q = glm::angleAxis(Radians(forward), kAxisX);
    if (yaw != 0.0f) {
        q = glm::angleAxis(Radians(yaw), kAxisY) * q;
    }
    if (roll != 0.0f) {
        q = q * glm::angleAxis(Radians(roll), kAxisZ);
    }
    return q;
}

float SmoothStep(float from, float to, float x) {
    // `from` must differ from `to`, or this divides by zero. Outside the range the result holds at
    // 0 or 1; halfway, for example x = 0.325 between 0 and 0.65, it is 0.5.
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Wrap01(float x) {
    // floor rounds down, so negative input wraps upwards too: -0.25 gives 0.75.
    return x - std::floor(x);
}

// Two-bone reach: rotations of an upper limb (pivot `pivot`, length `a`) and its lower limb
// (hinge about local X bending forward, length `b` to the end point) putting the end on
// `target`, all in the parent's space. The bend plane keeps the parent's X as its axis.
void SolveReach(const glm::vec3& pivot, float a, float b, const glm::vec3& target, glm::quat& upper,
                glm::quat& lower) {
    glm::vec3 toTarget = target - pivot;
    float d = glm::length(toTarget);
    // The margins keep the distance just inside what two bones can span. A target too far or too
    // near keeps its direction, and the end point stops short of it or past it. Both lengths must
    // be above zero, because the cosine below divides by their product.
    const float reachMin = std::abs(a - b) + 1e-4f;
    const float reachMax = a + b - 1e-4f;
    // With the target on the pivot there is no direction to normalise, so the limb is pointed
    // straight down and folded as far as it goes.
    if (d < 1e-6f) {
        toTarget = glm::vec3(0, -1, 0);
        d = reachMin;
    }
    d = std::clamp(d, reachMin, reachMax);
    // Law of cosines, with bend 0 for a straight limb. For a = b = 1 and d = 1.414 the cosine is
    // 0, the bend is 90 degrees, and `end` below becomes (0, -1, 1), which is again 1.414 from the
    // pivot.
    const float cosBend = std::clamp((d * d - a * a - b * b) / (2.0f * a * b), -1.0f, 1.0f);
    const float bend = std::acos(cosBend);
    lower = glm::angleAxis(-bend, kAxisX);

    // The end point in the upper limb's own space, and the frames to map onto each other.
    const glm::vec3 end{0.0f, -a - b * std::cos(bend), b * std::sin(bend)};
    const glm::vec3 e1 = glm::normalize(end);
    const glm::vec3 e3 = kAxisX;
    // `end` has no X part, so e1 is already perpendicular to e3 and the three vectors form an
    // orthonormal, right-handed frame.
    const glm::vec3 e2 = glm::cross(e3, e1);
    const glm::vec3 f1 = glm::normalize(toTarget);
    // Strips from X its part along the target direction, leaving the hinge axis nearest to the
    // parent's X.
    glm::vec3 f3 = kAxisX - glm::dot(kAxisX, f1) * f1;
    // A target straight out to the side leaves nothing of X to normalise, so Z supplies the axis
    // instead.
    if (glm::length(f3) < 1e-4f) {
        f3 = kAxisZ - glm::dot(kAxisZ, f1) * f1;
    }
    f3 = glm::normalize(f3);
    const glm::vec3 f2 = glm::cross(f3, f1);
    const glm::mat3 from(e1, e2, e3);
    const glm::mat3 to(f1, f2, f3);
    // Both frames are orthonormal, so the transpose is the inverse. The product takes e1 to f1,
    // which turns the bent limb's end point towards the target.
    upper = glm::normalize(glm::quat_cast(to * glm::transpose(from)));
}

// Moves `q` toward `target` by `w` (0 keeps, 1 replaces), the short way round.
void Mix(glm::quat& q, const glm::quat& target, float w) {
    if (w <= 0.0f) {
        return;
    }
    if (w >= 1.0f) {
        q = target;
        return;
    }
    // q and -q are the same rotation; picking the sign with a non-negative dot gives the shorter
    // way. It also keeps the weighted sum away from zero length, so the normalise below is well
    // defined.
    const glm::quat t = glm::dot(q, target) < 0.0f ? -target : target;
    q = glm::normalize(q * (1.0f - w) + t * w);
}

// Weights above 1 are capped, so the value cannot overshoot the target; zero or less leaves it
// unchanged.
void Mix(glm::vec3& v, const glm::vec3& target, float w) {
    if (w > 0.0f) {
        v += (target - v) * std::min(w, 1.0f);
    }
}

std::size_t J(FigureJoint j) {
    return FigureRig::Index(j);
}

} // namespace

// What the animator asks for at this moment, before smoothing. The defaults mean idle, and a
// negative time means the clip is not playing. `time` needs its own -1 per gesture: an entry left
// out would start at 0, which Smooth takes for a running clip.
struct FigurePose::Targets {
    float move = 0;
    float carrying = 0;
    float sleeping = 0;
    float interacting = 0;
    float handcuffs = 0;
    std::array<float, kGestureCount> gesture{};
    std::array<float, kGestureCount> time{-1.0f, -1.0f, -1.0f, -1.0f};
    float workTime = -1; // normalised time of the work loop while it plays
};

// Local joint rotations plus offsets that Apply adds to the rest positions. Joints that no layer
// touches keep the identity set here; the hands rely on this while the figure idles or walks.
struct FigurePose::Pose {
    std::array<glm::quat, kFigureJointCount> rotation;
    glm::vec3 pelvisOffset{0.0f};
    glm::vec3 torsoOffset{0.0f};

    Pose() { rotation.fill(glm::quat(1, 0, 0, 0)); }
    glm::quat& operator[](FigureJoint j) { return rotation[J(j)]; }
};

// One second is the neutral clip length: until a graph supplies a real one, normalised time counts
// as seconds.
FigurePose::FigurePose(FigurePoseDef def) : _def(std::move(def)) {
    _gestureSeconds.fill(1.0f);
}

// Scaling by the animator's speed keeps the procedural cycles and blends in step with its clips;
// at speed 0 they stand still. The animator is bound inside Advance, so the first call runs
// unscaled.
void FigurePose::OnLateFrame() {
    float dt = time().deltaTime;
    if (const Animator* animator = _animator.Get()) {
        dt *= animator->speed();
    }
    Advance(dt);
}

// ---------------------------------------------------------------- binding

bool FigurePose::Bind() {
    // Returns false without a rig, since there is nothing to pose, but true without an animator.
    // Lookups are repeated on later calls until they succeed, so components added afterwards are
    // picked up, while each warning is logged once.
    if (!_rig) {
        FigureRig* rig = gameObject().GetComponent<FigureRig>();
        if (rig == nullptr) {
            if (!_warnedNoRig) {
                _warnedNoRig = true;
                Log::Warning(
                    LogTag::Figure,
                    "FigurePose on '" + gameObject().name() +
                        "': no FigureRig on the object (build one with BuildFigure); nothing is posed");
            }
            return false;
        }
        _rig = Ref<FigureRig>(rig);
        // Makes the next Smooth jump to its targets, so a newly bound figure does not blend in
        // from stale weights.
        _settled = false;
        // Reads the measures through _rig, so it must follow the assignment above.
        SolveReachPoses();
    }
    if (!_animator) {
        Animator* animator = gameObject().GetComponentInChildren<Animator>(true);
        if (animator != nullptr) {
            _animator = Ref<Animator>(animator);
            ResolveGraph(animator->graph());
        } else if (!_warnedNoAnimator) {
            _warnedNoAnimator = true;
            Log::Warning(LogTag::Figure,
                         "FigurePose on '" + gameObject().name() +
                             "': no Animator on the object or its children; the figure stands idle");
        }
    }
    return true;
}

// Caches indices and clip lengths so that reading the animator needs no name lookups for
// parameters. The graph is remembered even when null, because Advance compares against it to
// notice a change, and old indices are cleared first so they cannot be applied to another graph.
void FigurePose::ResolveGraph(const std::shared_ptr<const AnimationGraph>& graph) {
    _resolvedGraph = graph;
    _moveIndex = _carryIndex = _sleepIndex = _interactIndex = _handcuffsIndex = -1;
    _gestureSeconds.fill(1.0f);
    if (graph == nullptr) {
        return;
    }
    std::vector<std::string> missing;
    auto parameter = [&](const std::string& name, AnimatorParameterType type) {
        // An empty name switches the input off without a warning.
        if (name.empty()) {
            return -1;
        }
        const int index = graph->FindParameter(name);
        // A parameter of the wrong type counts as missing, because ReadAnimator picks floatValue
        // or boolValue without checking the type again.
        if (index < 0 || graph->parameters()[static_cast<std::size_t>(index)].type != type) {
            missing.push_back(std::string(ToString(type)) + " '" + name + "'");
            return -1;
        }
        return index;
    };
    _moveIndex = parameter(_def.moveState, AnimatorParameterType::Float);
    _carryIndex = parameter(_def.carrying, AnimatorParameterType::Bool);
    _sleepIndex = parameter(_def.sleeping, AnimatorParameterType::Bool);
    _interactIndex = parameter(_def.interacting, AnimatorParameterType::Bool);
    _handcuffsIndex = parameter(_def.handcuffs, AnimatorParameterType::Bool);

    // The order pointing, threaten, crying, victory is repeated in ReadAnimator and Smooth, and
    // Compose reads the entries through kPointing, kThreaten, kCrying and kVictory. A change of
    // order has to be made in all of these places.
    const std::string* clips[kGestureCount] = {&_def.pointingClip, &_def.threatenClip, &_def.cryingClip,
                                               &_def.victoryClip};
    for (int g = 0; g < kGestureCount; ++g) {
        if (clips[g]->empty()) {
            continue;
        }
        const int clip = graph->FindClip(*clips[g]);
        if (clip < 0) {
            missing.push_back("clip '" + *clips[g] + "'");
        } else {
            _gestureSeconds[static_cast<std::size_t>(g)] =
                std::max(graph->clips()[static_cast<std::size_t>(clip)].lengthSeconds, 1e-3f);
        }
    }
    // Gathers the gaps into one warning per resolved graph instead of one for each name.
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) {
            list += (list.empty() ? "" : ", ") + m;
        }
        Log::Warning(LogTag::Figure, "FigurePose on '" + gameObject().name() + "': graph '" + graph->name() +
                                         "' lacks " + list + "; those poses stay off");
    }
}

// ---------------------------------------------------------------- reading and smoothing

FigurePose::Targets FigurePose::ReadAnimator() const {
    Targets t;
    const Animator* animator = _animator.Get();
    if (animator == nullptr || animator->graph() == nullptr) {
        return t;
    }
    const auto& parameters = animator->parameters();
    // Index -1 or one beyond the animator's list reads as 0, so an unresolved parameter leaves its
    // pose off.
    auto number = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < parameters.size()
                   ? parameters[static_cast<std::size_t>(index)].floatValue
                   : 0.0f;
    };
    auto flag = [&](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < parameters.size() &&
                       parameters[static_cast<std::size_t>(index)].boolValue
                   ? 1.0f
                   : 0.0f;
    };
    t.move = std::clamp(number(_moveIndex), 0.0f, 1.0f);
    t.carrying = flag(_carryIndex);
    t.sleeping = flag(_sleepIndex);
    t.interacting = flag(_interactIndex);
    t.handcuffs = flag(_handcuffsIndex);

    const std::string_view current = animator->currentClip();
    const std::string_view previous = animator->previousClip();
    const float blend = animator->blendWeight();
    const bool oneShot = animator->isPlayingOneShot();
    const std::string* clips[kGestureCount] = {&_def.pointingClip, &_def.threatenClip, &_def.cryingClip,
                                               &_def.victoryClip};
    // During a crossfade the incoming clip gets `blend` and the outgoing one the rest: going from
    // pointing to threaten at blend 0.3 gives 0.7 and 0.3. A gesture restarted over itself adds up
    // to 1 and so does not dip.
    for (std::size_t g = 0; g < kGestureCount; ++g) {
        const std::string& name = *clips[g];
        if (name.empty()) {
            continue;
        }
        if (oneShot && current == name) {
            t.gesture[g] += blend;
            t.time[g] = animator->normalizedTime();
        }
        if (!previous.empty() && previous == name) {
            t.gesture[g] += 1.0f - blend;
            // When the same clip is both current and previous, the time of the current run wins.
            if (t.time[g] < 0.0f) {
                t.time[g] = animator->previousNormalizedTime();
            }
        }
        t.gesture[g] = std::min(t.gesture[g], 1.0f);
    }
    // No one-shot test here, as the work clip is a loop. Its time locks the hammer strike to the
    // clip.
    if (!_def.workClip.empty() && current == _def.workClip) {
        t.workTime = animator->normalizedTime();
    }
    return t;
}

void FigurePose::Smooth(const Targets& t, float deltaSeconds) {
    const float dt = std::max(0.0f, deltaSeconds);
    // Exponential easing does not depend on the frame rate: two half steps cover as much as one
    // whole step. With a step equal to the blend time, 63% of the gap closes; a blend time of zero
    // or less jumps at once.
    auto rate = [&](float seconds) {
        return seconds > 0.0f ? 1.0f - std::exp(-dt / seconds) : 1.0f;
    };
    const float k = _settled ? rate(_def.blendSeconds) : 1.0f;
    const float kSleep = _settled ? rate(_def.sleepBlendSeconds) : 1.0f;
    _settled = true;

    // The tail of the curve is cut off so that a settled pose is exact (0.1% of the way is
    // far below a pixel).
    auto follow = [](float& weight, float target, float step) {
        weight += (target - weight) * step;
        if (std::abs(target - weight) < 1e-3f) {
            weight = target;
        }
    };
    FigurePoseWeights& w = _weights;
    follow(w.move, t.move, k);
    follow(w.carrying, t.carrying, k);
    follow(w.sleeping, t.sleeping, kSleep);
    follow(w.interacting, t.interacting, k);
    follow(w.handcuffs, t.handcuffs, k);
    float* gestures[kGestureCount] = {&w.pointing, &w.threaten, &w.crying, &w.victory};
    for (std::size_t g = 0; g < kGestureCount; ++g) {
        follow(*gestures[g], t.gesture[g], k);
        // When a clip stops, its last time is kept, so a gesture that is fading out holds its
        // position rather than returning to the start.
        if (t.time[g] >= 0.0f) {
            _gestureTimes[g] = t.time[g];
        }
    }

    // The phase runs on at the slow rate even when standing. That does not show, because Compose
    // scales the swings by w.move.
    const float cyclesPerSecond =
        _def.slowCyclesPerSecond + (_def.fastCyclesPerSecond - _def.slowCyclesPerSecond) * w.move;
    _walkPhase = Wrap01(_walkPhase + cyclesPerSecond * dt);
    _breathPhase = _def.breathSeconds > 0.0f ? Wrap01(_breathPhase + dt / _def.breathSeconds) : 0.0f;
    // Follows the work clip while it plays; otherwise it runs freely from the phase last reached,
    // so the hammer does not jump when the clip ends.
    _strikePhase = t.workTime >= 0.0f ? t.workTime : Wrap01(_strikePhase + _def.strikesPerSecond * dt);
}

// ---------------------------------------------------------------- poses

void FigurePose::SolveReachPoses() {
    // The targets depend on the rig's measures alone, so they are solved once at binding and
    // Compose merely blends towards them. Positions are in torso space, the parent space of the
    // upper arms.
    const FigureRig* rig = _rig.Get();
    if (rig == nullptr) {
        return;
    }
    const FigureMeasures& m = rig->measures();
    const float a = m.upperArm;
    const float b = m.lowerArm + m.handRadius; // to the hand's centre
    const float front = 0.5f * m.bodyDepth;
    // Where the face is once the head bows for crying, in torso space.
    const glm::vec3 neck{0.0f, m.chestHeight, 0.0f};
    // Turns a point just in front of the face and slightly below the head's centre about the neck
    // by the crying bow.
    const glm::vec3 face = neck + glm::angleAxis(Radians(kCryHeadBow), kAxisX) *
                                      (m.headCentre + glm::vec3(0.0f, -0.15f * m.headRadius,
                                                                m.headRadius + 0.6f * m.handRadius));
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? kLeft : kRight;
        const glm::vec3 shoulder{side * m.shoulder.x, m.shoulder.y, m.shoulder.z};
        // A stack held against the chest: forearms forward, hands a little below the shoulders.
        SolveReach(shoulder, a, b,
                   {side * 0.8f * m.shoulder.x, m.shoulder.y - 0.55f * a, front + 0.35f * (a + b)},
                   _carryReach.upper[i], _carryReach.lower[i]);
        // Wrists together in front of the belly.
        SolveReach(shoulder, a, b,
                   {side * 0.9f * m.handRadius, 0.08f * m.chestHeight, front + 1.5f * m.handRadius},
                   _cuffReach.upper[i], _cuffReach.lower[i]);
        // Sets the hand centres 2.2 hand radii apart, so they sit side by side over the face; the
        // cuffed wrists above are 1.8 radii apart.
        SolveReach(shoulder, a, b, face + glm::vec3(side * 1.1f * m.handRadius, 0.0f, 0.0f),
                   _cryReach.upper[i], _cryReach.lower[i]);
    }
}

// Builds the pose in layers, and the order is the priority: a later layer at full weight replaces
// the joints it sets. Work comes first, then carrying, handcuffs, the gestures, and sleep over
// everything. Joints a layer leaves alone keep their earlier motion, so a figure can carry a load
// while its legs walk.
void FigurePose::Compose(Pose& pose) const {
    const FigureRig& rig = *_rig.Get();
    const FigureMeasures& m = rig.measures();
    const FigurePoseWeights& w = _weights;

    // --- idle and walk
    const float move = w.move;
    const float s = std::sin(kTwoPi * _walkPhase);
    const float c = std::cos(kTwoPi * _walkPhase);
    const float legSwing = _def.legSwingDegrees * move * s;
    const float armSwing = _def.armSwingDegrees * move * s;
    // The cosine is positive while the left leg swings forward, so the knee bends just then. At
    // phase 0 and full speed the left leg passes under the body with its knee at 45 degrees and
    // the right one straight; at phase 0.25 both are straight.
    const float kneeLeft = kKneeBend * move * std::max(0.0f, c);
    const float kneeRight = kKneeBend * move * std::max(0.0f, -c);
    pose[FigureJoint::LeftUpperLeg] = Limb(legSwing, 0.0f, kLeft);
    pose[FigureJoint::RightUpperLeg] = Limb(-legSwing, 0.0f, kRight);
    pose[FigureJoint::LeftLowerLeg] = Hinge(kneeLeft);
    pose[FigureJoint::RightLowerLeg] = Hinge(kneeRight);
    // Feet stay level with the ground whatever the shin does.
    pose[FigureJoint::LeftFoot] = Limb(kneeLeft - legSwing, 0.0f, kLeft);
    // The turns about X cancel down the leg: with legSwing 20 and kneeRight 10, the thigh turns
    // +20, the shin +10 and the foot -30.
    pose[FigureJoint::RightFoot] = Limb(kneeRight + legSwing, 0.0f, kRight);
    pose[FigureJoint::LeftUpperArm] = Limb(-armSwing, 5.0f, kLeft);
    pose[FigureJoint::RightUpperArm] = Limb(armSwing, 5.0f, kRight);
    // The elbow bends further while its arm is in front. At full speed with armSwing 30, the left
    // arm is behind and bends 20 degrees, the right one 8 + 12 + 12 = 32.
    pose[FigureJoint::LeftLowerArm] = Hinge(-(8.0f + 12.0f * move + 0.4f * std::max(0.0f, -armSwing)));
    pose[FigureJoint::RightLowerArm] = Hinge(-(8.0f + 12.0f * move + 0.4f * std::max(0.0f, armSwing)));
    // Hips turn with the leading leg, shoulders against them, the head keeps looking ahead.
    const float hipYaw = 4.0f * move * s;
    pose[FigureJoint::Pelvis] = Lean(0.0f, hipYaw);
    // Yaw adds up from parent to child. With the hips at +4, the torso ends at 4 - 8 = -4 and the
    // head at -4 + 4 = 0.
    pose[FigureJoint::Torso] = Lean(4.0f * move, -2.0f * hipYaw);
    pose[FigureJoint::Head] = Lean(-2.0f * move, hipYaw);
    // The hips drop so that the longer leg (hip to ankle, height only) keeps its foot on the
    // ground; the feet are level, so the ankle height is the sole's.
    auto legReach = [&](float thigh, float knee) {
        return m.upperLeg * std::cos(Radians(thigh)) + m.lowerLeg * std::cos(Radians(thigh - knee));
    };
    const float longest = std::max(legReach(legSwing, kneeLeft), legReach(-legSwing, kneeRight));
    // Zero or below. With both knees straight and the legs 30 degrees apart from vertical, each
    // spans 0.866 of its length, so the hips drop by 13.4% of it.
    pose.pelvisOffset.y = longest - (m.upperLeg + m.lowerLeg);
    const float breath = _def.breathHeight * m.height * std::sin(kTwoPi * _breathPhase);
    pose.torsoOffset.y = breath * (1.0f - 0.5f * move);

    // --- working: the right arm raises the hammer slowly and strikes fast
    if (w.interacting > 0.0f) {
        const float p = _strikePhase;
        // Rises until phase 0.65, falls by 0.8, then stays down until the loop restarts. At phase
        // 0.725 it is 0.5, which puts the upper arm at 75 degrees.
        const float raise = p < 0.65f ? SmoothStep(0.0f, 0.65f, p) : 1.0f - SmoothStep(0.65f, 0.8f, p);
        const float k = w.interacting;
        Mix(pose[FigureJoint::RightUpperArm], Limb(45.0f + 60.0f * raise, 10.0f, kRight), k);
        Mix(pose[FigureJoint::RightLowerArm], Hinge(-(35.0f + 55.0f * raise)), k);
        Mix(pose[FigureJoint::LeftUpperArm], Limb(35.0f, 8.0f, kLeft), k);
        Mix(pose[FigureJoint::LeftLowerArm], Hinge(-50.0f), k);
        Mix(pose[FigureJoint::Torso], Lean(8.0f), k);
        Mix(pose[FigureJoint::Head], Lean(12.0f), k);
    }

    auto reach = [&](const Reach& r, float k) {
        Mix(pose[FigureJoint::LeftUpperArm], r.upper[0], k);
        Mix(pose[FigureJoint::LeftLowerArm], r.lower[0], k);
        Mix(pose[FigureJoint::RightUpperArm], r.upper[1], k);
        Mix(pose[FigureJoint::RightLowerArm], r.lower[1], k);
        Mix(pose[FigureJoint::LeftHand], glm::quat(1, 0, 0, 0), k);
        Mix(pose[FigureJoint::RightHand], glm::quat(1, 0, 0, 0), k);
    };
    if (w.carrying > 0.0f) {
        reach(_carryReach, w.carrying);
        // Replaces the lean but repeats the walk's counter-turn, so the shoulders still work
        // against the hips while carrying.
        Mix(pose[FigureJoint::Torso], Lean(-3.0f, -2.0f * hipYaw), w.carrying);
    }
    if (w.handcuffs > 0.0f) {
        reach(_cuffReach, w.handcuffs);
        Mix(pose[FigureJoint::Head], Lean(8.0f, hipYaw), w.handcuffs);
    }

    // --- gestures, paced by their clip's normalised time
    if (w.pointing > 0.0f) {
        const float k = w.pointing;
        // Falls from 1 to 0 over the first 0.3 of the clip, so the elbow opens from 34 degrees to
        // 4 and then holds.
        const float straighten = 1.0f - SmoothStep(0.0f, 0.3f, _gestureTimes[kPointing]);
        Mix(pose[FigureJoint::RightUpperArm], Limb(88.0f, -6.0f, kRight), k);
        Mix(pose[FigureJoint::RightLowerArm], Hinge(-(4.0f + 30.0f * straighten)), k);
        Mix(pose[FigureJoint::RightHand], glm::quat(1, 0, 0, 0), k);
        Mix(pose[FigureJoint::Torso], Lean(2.0f, -8.0f), k);
        Mix(pose[FigureJoint::Head], Lean(0.0f, 6.0f), k);
    }
    if (w.threaten > 0.0f) {
        const float k = w.threaten;
        // Converting to seconds keeps the shake at the same rate for any clip length: a quarter of
        // the way into a 2 second clip is 0.5 s, or 3.5 shakes.
        const float seconds = _gestureTimes[kThreaten] * _gestureSeconds[kThreaten];
        const float shake = std::sin(kTwoPi * kThreatenShakeHz * seconds);
        Mix(pose[FigureJoint::RightUpperArm], Limb(160.0f, 8.0f, kRight), k);
        Mix(pose[FigureJoint::RightLowerArm], Hinge(-(25.0f + 12.0f * shake)), k);
        Mix(pose[FigureJoint::RightHand], Hinge(15.0f * shake), k);
        Mix(pose[FigureJoint::LeftUpperArm], Limb(-10.0f, 12.0f, kLeft), k);
        Mix(pose[FigureJoint::LeftLowerArm], Hinge(-30.0f), k);
        Mix(pose[FigureJoint::Torso], Lean(12.0f), k);
        Mix(pose[FigureJoint::Head], Lean(-8.0f), k);
    }
    if (w.crying > 0.0f) {
        const float k = w.crying;
        const float seconds = _gestureTimes[kCrying] * _gestureSeconds[kCrying];
        const float sob = std::sin(kTwoPi * kCrySobHz * seconds);
        reach(_cryReach, k);
        // Must match the bow used for _cryReach. The arms hang from the torso, so its lean and
        // roll below carry hands and head together.
        Mix(pose[FigureJoint::Head], Lean(kCryHeadBow), k);
        Mix(pose[FigureJoint::Torso], Lean(10.0f, 0.0f, 2.5f * sob), k);
        // Added to the breathing offset rather than replacing it. The absolute value lifts the
        // torso on both halves of the sine, twice per sob cycle.
        pose.torsoOffset.y += k * 0.006f * m.height * std::abs(sob);
    }
    if (w.victory > 0.0f) {
        const float k = w.victory;
        // Uses normalised time directly, so the clip holds two pumps whatever its length.
        const float pump = std::sin(kTwoPi * 2.0f * _gestureTimes[kVictory]);
        for (int i = 0; i < 2; ++i) {
            const float side = i == 0 ? kLeft : kRight;
            Mix(pose[i == 0 ? FigureJoint::LeftUpperArm : FigureJoint::RightUpperArm],
                Limb(12.0f, 150.0f + 10.0f * pump, side), k);
            Mix(pose[i == 0 ? FigureJoint::LeftLowerArm : FigureJoint::RightLowerArm], Hinge(-15.0f), k);
        }
        Mix(pose[FigureJoint::Head], Lean(-10.0f), k);
        // Hops on the positive half of the pump, while the arms are raised highest; at height 1.8
        // the peak is 0.054.
        pose.pelvisOffset.y += k * 0.03f * m.height * std::max(0.0f, pump);
    }

    // --- sleeping: on the back along the root's Z, head towards -Z, arms at the sides
    if (w.sleeping > 0.0f) {
        const float k = w.sleeping;
        // A full pose from identity, so blending over every joint also clears whatever the layers
        // above left in the knees, feet, hands and head.
        Pose lying;
        lying[FigureJoint::Pelvis] = glm::angleAxis(Radians(-90.0f), kAxisX);
        lying[FigureJoint::LeftUpperArm] = Limb(0.0f, kSleepArmsOut, kLeft);
        lying[FigureJoint::RightUpperArm] = Limb(0.0f, kSleepArmsOut, kRight);
        lying[FigureJoint::LeftUpperLeg] = Limb(0.0f, 2.0f, kLeft);
        lying[FigureJoint::RightUpperLeg] = Limb(0.0f, 2.0f, kRight);
        for (std::size_t j = 0; j < kFigureJointCount; ++j) {
            Mix(pose.rotation[j], lying.rotation[j], k);
        }
        // Apply adds the rest position, so the lying height is given as a difference from the hip
        // height.
        Mix(pose.pelvisOffset, glm::vec3(0.0f, m.lyingHeight - m.hipHeight, 0.0f), k);
        Mix(pose.torsoOffset, glm::vec3(0.0f, breath, 0.0f), k);
    }
}

// Positions are computed from the rest pose on each call, so offsets do not build up over frames.
// Joints without a transform are skipped.
void FigurePose::Apply(const Pose& pose) const {
    const FigureRig& rig = *_rig.Get();
    for (std::size_t j = 0; j < kFigureJointCount; ++j) {
        if (Transform* t = rig.jointTransform(static_cast<FigureJoint>(j))) {
            t->SetLocalRotation(pose.rotation[j]);
        }
    }
    if (Transform* pelvis = rig.jointTransform(FigureJoint::Pelvis)) {
        pelvis->SetLocalPosition(rig.restPosition(FigureJoint::Pelvis) + pose.pelvisOffset);
    }
    if (Transform* torso = rig.jointTransform(FigureJoint::Torso)) {
        torso->SetLocalPosition(rig.restPosition(FigureJoint::Torso) + pose.torsoOffset);
    }
}

void FigurePose::Advance(float deltaSeconds) {
    if (!Bind()) {
        return;
    }
    // Catches a graph swapped on the same animator before ReadAnimator would use indices that
    // belong to the old one.
    if (const Animator* animator = _animator.Get();
        animator != nullptr && animator->graph() != _resolvedGraph) {
        ResolveGraph(animator->graph());
    }
    const Targets targets = ReadAnimator();
    // An infinite step would turn the wrapped phases into NaN, and they would stay that way, so
    // such a step counts as zero.
    Smooth(targets, std::isfinite(deltaSeconds) ? deltaSeconds : 0.0f);
    Pose pose;
    Compose(pose);
    Apply(pose);
}

} // namespace engine
