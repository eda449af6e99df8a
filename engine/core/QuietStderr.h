#pragma once

namespace engine {

// While alive, output to the process's standard error goes nowhere. For the few calls into
// outside libraries that print their own diagnostics there (OpenAL and ALSA on a machine without
// a sound card print nine lines while failing to open a device): the engine says what matters in
// one line of its own. Does nothing when the environment variable `keepVariable` is set, so a
// player can still see the libraries' lines (ALSOFT_LOGLEVEL for OpenAL, WAYLAND_DEBUG for the
// display). One thread at a time.
class QuietStderr {
public:
    explicit QuietStderr(const char* keepVariable);
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int _saved = -1;
};

} // namespace engine
