#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "ui/toggles/BaseToggle.h"

#include <string>

namespace Driftwood::UI::Toggles {

// Swaps the picture of an image with the toggle: `onSprite` while on, `offSprite` while off.
// Updated at the first frame, whenever enabled, and on every value change while enabled.
class ImageToggle : public BaseToggle {
public:
    // Null (the default): the image on the same object, found at creation.
    void SetTargetImage(engine::Image* image) { _targetImage = image; }
    engine::Image* TargetImage() const { return _targetImage.Get(); }
    // Sprite names.
    void SetSprites(std::string onSprite, std::string offSprite) {
        _onSprite = std::move(onSprite);
        _offSprite = std::move(offSprite);
    }

protected:
    virtual void OnValueChanged(bool value);

    void OnCreate() override;
    void OnEnabled() override;
    void OnBeforeFirstFrame() override;
    void OnDisabled() override;

private:
    void Refresh();

    engine::Ref<engine::Image> _targetImage;
    std::string _onSprite;
    std::string _offSprite;
    engine::Ref<engine::Toggle> _subscribed;
};

} // namespace Driftwood::UI::Toggles
