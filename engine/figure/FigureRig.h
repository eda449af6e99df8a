#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/figure/FigureDef.h"

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class GameObject;
class MeshRenderer;
class Transform;

// The posable joints of a figure. Each is a child object whose origin is the joint's pivot, so
// turning it swings everything below. Left is -X (the figure's own left, facing +Z).
enum class FigureJoint {
    Pelvis, // child of the figure's root, at hip height
    Torso,  // pivot at the waist
    Head,   // pivot at the base of the neck
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};
inline constexpr std::size_t kFigureJointCount = 15;

const char* ToString(FigureJoint joint);

// Sizes of a built figure in metres, for posing (reach, lying height) and tools. Joint offsets
// are in the parent joint's space.
struct FigureMeasures {
    float height = 0;      // ground to the top of the head, hair included
    float hipHeight = 0;   // pelvis pivot above the root
    float waistHeight = 0; // torso pivot above the pelvis pivot
    float chestHeight = 0; // waist to the top of the shoulders (the head's pivot)
    float bodyDepth = 0;
    // Pelvis pivot above the ground when lying on the back: whichever of the back and the back of
    // the head (hair and headwear included) sticks out further rests on the ground.
    float lyingHeight = 0;
    glm::vec3 shoulder{0}; // right shoulder joint in torso space; the left one mirrors x
    glm::vec3 hip{0};      // right hip joint in pelvis space; the left one mirrors x
    float upperArm = 0;    // shoulder to elbow
    float lowerArm = 0;    // elbow to wrist (the hand's pivot)
    float handRadius = 0;  // the hand's centre is this far below the wrist
    float upperLeg = 0;    // hip to knee
    float lowerLeg = 0;    // knee to ankle
    float footHeight = 0;  // ankle above the sole
    float headRadius = 0;
    glm::vec3 headCentre{0}; // in head space
};

// Handle to a built figure, on its root: its joints, anchors and measures. Made by BuildFigure
// (engine/figure/FigureBuilder.h).
// Joints are held as safe references: one destroyed reads as null and posing skips it.
class FigureRig : public Component {
public:
    // Null once the joint's object is destroyed.
    GameObject* joint(FigureJoint j) const { return _joints[Index(j)].Get(); }
    Transform* jointTransform(FigureJoint j) const;
    // Where a stack of carried items goes: on the back of the torso, +Z forward, +Y up.
    GameObject* carryAnchor() const { return _carryAnchor.Get(); }
    // Where a tool goes: the centre of the right hand.
    GameObject* handAnchor() const { return _handAnchor.Get(); }
    // The one renderer that draws the figure's blob shadow.
    MeshRenderer* torsoRenderer() const { return _torsoRenderer.Get(); }

    const FigureDef& def() const { return _def; }
    const FigureMeasures& measures() const { return _measures; }
    // A joint's local position as built (posing offsets the pelvis and torso from it).
    const glm::vec3& restPosition(FigureJoint j) const { return _restPositions[Index(j)]; }
    // Every joint back to its built position with no rotation.
    void ResetPose();

    static constexpr std::size_t Index(FigureJoint j) { return static_cast<std::size_t>(j); }

private:
    friend class FigureBuilder; // BuildFigure's worker

    FigureDef _def;
    FigureMeasures _measures;
    std::array<Ref<GameObject>, kFigureJointCount> _joints;
    std::array<glm::vec3, kFigureJointCount> _restPositions{};
    Ref<GameObject> _carryAnchor;
    Ref<GameObject> _handAnchor;
    Ref<MeshRenderer> _torsoRenderer;
};

} // namespace engine
