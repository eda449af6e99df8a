/*
 * Records a banknote's local pose at creation so it can be restored later. The pose fits only
 * under the parent it had then.
 */
#include "game/zones/Cash.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace prison {

void Cash::OnCreate() {
    TweenMovable::OnCreate();
    _standardPos = transform().localPosition();
    _standardEulerAngles = transform().localEulerAngles();
    _collectAnim = gameObject().GetComponent<CollectAnimation>();
}

void Cash::SetStartTransform() {
    transform().SetLocalPosition(_standardPos);
    transform().SetLocalEulerAngles(_standardEulerAngles);
}

} // namespace prison
