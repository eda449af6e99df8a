/*
 * Passes the stored address to OpenURL() on click, ignoring the result.
 */
#include "toolkit/ui/buttons/OpenURLButton.h"

#include "toolkit/ui/buttons/UrlOpener.h"

namespace Driftwood::UI::Buttons {

void OpenURLButton::OnClick() {
    OpenURL(_url);
}

} // namespace Driftwood::UI::Buttons
