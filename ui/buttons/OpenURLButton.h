#pragma once

#include "ui/buttons/BaseButton.h"

#include <string>

namespace Driftwood::UI::Buttons {

// Opens a web page on click (Engine::OpenURL: http and https addresses only).
class OpenURLButton : public BaseButton {
public:
    const std::string& Url() const { return _url; }
    void SetUrl(std::string url) { _url = std::move(url); }

protected:
    void OnClick() override;

private:
    std::string _url;
};

} // namespace Driftwood::UI::Buttons
