#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Settings that apply to a whole subtree: alpha multiplies down the hierarchy, a non-interactable
// group makes its buttons and toggles ignore the pointer, and a group that does not block raycasts
// lets the pointer through everything below it. A disabled group has no effect.
class CanvasGroup : public Component {
public:
    // 0..1; out-of-range values are clamped.
    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

// The combined effect of the enabled groups on an object and its ancestors.
struct GroupState {
    float alpha = 1.0f; // product of the alphas
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState EffectiveGroupState(const GameObject& object);

} // namespace engine
