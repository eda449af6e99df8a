#pragma once

#include "engine/platform/PlatformBackends.h"

namespace frontend {

// The browser's platform backends:
//  - saved data: the browser's localStorage (LocalStoragePrefsStore);
//  - audio: emscripten's OpenAL over Web Audio (silent, with one line, when it cannot start;
//    the page resumes it on the first touch or click);
//  - haptics: navigator.vibrate where the browser has it (VibrateHapticsBackend);
//  - web addresses: a new browser tab (BrowserUrlOpener).
engine::PlatformBackends WebBackends();

} // namespace frontend
