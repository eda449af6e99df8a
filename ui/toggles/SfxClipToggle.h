#pragma once

#include "ui/toggles/BaseToggle.h"

#include <string>

namespace Driftwood::UI::Toggles {

// Requests a sound effect by id when the toggle is clicked.
class SfxClipToggle : public BaseToggle {
public:
    const std::string& SfxClip() const { return _sfxClip; }
    void SetSfxClip(std::string id) { _sfxClip = std::move(id); }

protected:
    void OnClick() override;

private:
    std::string _sfxClip;
};

} // namespace Driftwood::UI::Toggles
