#pragma once

namespace engine {
class Engine;
}

namespace frontend {

// Installs every backend of the browser front end but the preferences store, which GameSession
// takes at construction (the first scene reads it as it loads; LocalStoragePrefsStore::Open):
//  - audio: emscripten's OpenAL over Web Audio (silent, with one line, when it cannot start;
//    the page resumes it on the first touch or click);
//  - haptics: navigator.vibrate where the browser has it (VibrateHapticsBackend);
//  - URL opening: a new browser tab (BrowserUrlOpener).
void InstallWebBackends(engine::Engine& engine);

} // namespace frontend
