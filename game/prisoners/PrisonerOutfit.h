#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class FigureRig;
}

namespace prison {

// One outfit of a prisoner's figure (its civilian clothes or a prison outfit): while its object
// is active the figure's body is drawn in the outfit's colours; when the last active outfit of
// the figure goes, the body is hidden with it, so PrisonerView shows and hides the prisoner by
// switching outfit objects. The head is not part of the body.
class PrisonerOutfit : public engine::Component {
public:
    glm::vec4 shirtColour{1.0f};
    glm::vec4 trousersColour{1.0f};
    // Belt and chest badge.
    glm::vec4 accentColour{1.0f};

    engine::FigureRig* rig() const { return _rig.Get(); }

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Paint() const;
    void ShowBody(bool shown) const;
    bool AnotherOutfitActive() const;

    engine::Ref<engine::FigureRig> _rig;
};

} // namespace prison
