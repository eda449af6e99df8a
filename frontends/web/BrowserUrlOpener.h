#pragma once

#include "toolkit/ui/buttons/UrlOpener.h"

namespace frontend {

// Opens the address (the last argument; OpenURL has checked it) in a new browser tab, with no
// link back to the game's page. The desktop's program name in argv[0] is ignored: the browser
// has no programs.
class BrowserUrlOpener final : public Driftwood::UI::UrlOpener {
public:
    bool Spawn(const std::vector<std::string>& argv) override;
};

} // namespace frontend
