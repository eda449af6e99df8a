#pragma once

#include "ui/animations/TweenSettings.h"
#include "ui/animations/UIAnimation.h"

#include <glm/glm.hpp>
#include <type_traits>

namespace Driftwood::UI {

// Which part of the anchored position an anchored-position animation moves.
enum class AnchorPosAxes { XY, X, Y };

// Moves the element's anchored position (canvas units) to `EndPos()`: both axes (a vec2), or
// one axis (a float) with the other left to others on every step.
template <AnchorPosAxes Axes> class AnchorPosAnimationOf : public UITweenAnimation {
public:
    using Position = std::conditional_t<Axes == AnchorPosAxes::XY, glm::vec2, float>;

    Position EndPos() const { return _endPos; }
    void SetEndPos(Position endPos) { _endPos = endPos; }
    TweenSettings& MoveSettings() { return _moveSettings; }
    void SetMoveSettings(const TweenSettings& settings) { _moveSettings = settings; }

protected:
    engine::TweenRef PlayTween() override;

private:
    Position _endPos{0};
    TweenSettings _moveSettings = TweenSettings::GetUISettings();
};

using AnchorPosAnimation = AnchorPosAnimationOf<AnchorPosAxes::XY>;
// The anchored position's x only; y is left to others.
using AnchorPosXAnimation = AnchorPosAnimationOf<AnchorPosAxes::X>;
// The anchored position's y only.
using AnchorPosYAnimation = AnchorPosAnimationOf<AnchorPosAxes::Y>;

extern template class AnchorPosAnimationOf<AnchorPosAxes::XY>;
extern template class AnchorPosAnimationOf<AnchorPosAxes::X>;
extern template class AnchorPosAnimationOf<AnchorPosAxes::Y>;

} // namespace Driftwood::UI
