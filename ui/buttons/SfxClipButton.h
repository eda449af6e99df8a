#pragma once

#include "ui/buttons/BaseButton.h"

#include <string>

namespace Driftwood::UI::Buttons {

// Requests a sound effect by id on click.
class SfxClipButton : public BaseButton {
public:
    const std::string& SfxClip() const { return _sfxClip; }
    void SetSfxClip(std::string id) { _sfxClip = std::move(id); }

protected:
    void OnClick() override;

private:
    std::string _sfxClip;
};

} // namespace Driftwood::UI::Buttons
