#pragma once

#include "engine/platform/UrlOpener.h"

namespace frontend {

// Opens the address (Engine::OpenURL has checked it) in a new browser tab, with no link back to
// the game's page.
class BrowserUrlOpener final : public engine::UrlOpener {
public:
    bool Open(const std::string& url) override;
};

} // namespace frontend
