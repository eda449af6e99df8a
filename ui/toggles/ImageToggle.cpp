/*
 * Shows one of two sprites to match the toggle's state. Enabling draws the current state and then
 * subscribes to changes; disabling unsubscribes. Both paths end in OnValueChanged, which does
 * nothing when there is no image.
 */
#include "ui/toggles/ImageToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Driftwood::UI::Toggles {

void ImageToggle::OnCreate() {
    BaseToggle::OnCreate();
    if (_targetImage.Get() == nullptr) {
        _targetImage = gameObject().GetComponent<engine::Image>();
    }
}

void ImageToggle::OnValueChanged(bool value) {
    if (engine::Image* image = _targetImage.Get()) {
        image->SetSpriteName(value ? _onSprite : _offSprite);
    }
}

void ImageToggle::Refresh() {
    if (engine::Toggle* t = FindToggle()) {
        OnValueChanged(t->isOn());
    }
}

void ImageToggle::OnEnabled() {
    Refresh();
    if (engine::Toggle* t = FindToggle()) {
        t->onValueChanged.Subscribe(*this, &ImageToggle::OnValueChanged);
        // Remembered so that OnDisabled leaves this very toggle without searching for it again.
        _subscribed = t;
    }
}

// Picks up sprites or an image set after enabling, since the setters do not redraw.
void ImageToggle::OnBeforeFirstFrame() {
    Refresh();
}

void ImageToggle::OnDisabled() {
    if (engine::Toggle* t = _subscribed.Get()) {
        t->onValueChanged.Unsubscribe(*this, &ImageToggle::OnValueChanged);
    }
    _subscribed.Reset();
}

} // namespace Driftwood::UI::Toggles
