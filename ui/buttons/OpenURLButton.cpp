#include "ui/buttons/OpenURLButton.h"

#include "ui/buttons/UrlOpener.h"

namespace Driftwood::UI::Buttons {

void OpenURLButton::OnClick() {
    OpenURL(_url);
}

} // namespace Driftwood::UI::Buttons
