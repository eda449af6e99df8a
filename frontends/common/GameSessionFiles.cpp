/*
 * Builds a session on the headless backends by delegating to the main constructor with a fixed
 * chooser.
 */
#include "frontends/common/GameSession.h"
#include "frontends/common/HeadlessBackends.h"

namespace frontend {

GameSession::GameSession(const CommandLine& options)
    : GameSession(options, [](engine::Engine&, const std::filesystem::path& dataDirectory) {
          return HeadlessBackends(dataDirectory);
      }) {
}

} // namespace frontend
