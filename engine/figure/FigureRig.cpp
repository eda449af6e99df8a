/*
 * Names the headwear and joint enums as text, and reaches or resets the joints of a built figure.
 * Both rig methods accept a joint without a live object: the lookup gives null and the reset
 * passes over it.
 */
#include "engine/figure/FigureRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

const char* ToString(FigureHeadwear headwear) {
    switch (headwear) {
    case FigureHeadwear::None:
        return "None";
    case FigureHeadwear::Cap:
        return "Cap";
    case FigureHeadwear::Helmet:
        return "Helmet";
    }
    // Reached only by a value that matches no case, such as an integer cast out of range, so the
    // caller still gets a printable string.
    return "?";
}

const char* ToString(FigureJoint joint) {
    switch (joint) {
    case FigureJoint::Pelvis:
        return "Pelvis";
    case FigureJoint::Torso:
        return "Torso";
    case FigureJoint::Head:
        return "Head";
    case FigureJoint::LeftUpperArm:
        return "LeftUpperArm";
    case FigureJoint::LeftLowerArm:
        return "LeftLowerArm";
    case FigureJoint::LeftHand:
        return "LeftHand";
    case FigureJoint::RightUpperArm:
        return "RightUpperArm";
    case FigureJoint::RightLowerArm:
        return "RightLowerArm";
    case FigureJoint::RightHand:
        return "RightHand";
    case FigureJoint::LeftUpperLeg:
        return "LeftUpperLeg";
    case FigureJoint::LeftLowerLeg:
        return "LeftLowerLeg";
    case FigureJoint::LeftFoot:
        return "LeftFoot";
    case FigureJoint::RightUpperLeg:
        return "RightUpperLeg";
    case FigureJoint::RightLowerLeg:
        return "RightLowerLeg";
    case FigureJoint::RightFoot:
        return "RightFoot";
    }
    return "?";
}

// The result can be null, so check it before use.
Transform* FigureRig::jointTransform(FigureJoint j) const {
    GameObject* o = joint(j);
    return o != nullptr ? &o->transform() : nullptr;
}

// Only positions are stored per joint, because the rest rotation is identity for each of them.
// Scale is not touched here.
void FigureRig::ResetPose() {
    for (std::size_t i = 0; i < kFigureJointCount; ++i) {
        // The index i pairs a joint with its rest position, so both arrays must keep the same
        // joint order.
        if (GameObject* o = _joints[i].Get()) {
            o->transform().SetLocalPosition(_restPositions[i]);
            o->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        }
    }
}

} // namespace engine
