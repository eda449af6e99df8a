#pragma once

#include <memory>

namespace engine {

// Loads a GL entry point by name; null when missing. SDL_GL_GetProcAddress has this shape.
using GlLoaderFn = void* (*)(const char* name);

// A GL context with no window and no display server (EGL on the surfaceless
// platform): rendering goes into framebuffer objects. For tests, benchmarks, screenshots and the
// headless front end. Current on the creating thread from creation on; several may live at once.
class OffscreenContext {
public:
    enum class Api {
        GlEs3,    // OpenGL ES 3.0 or later: what phones and browsers (WebGL 2) have
        GlCore33, // desktop OpenGL 3.3 core profile, as a desktop window may have
    };
    // Null, with one log line saying why, when no such context can be made (no EGL, no driver).
    static std::unique_ptr<OffscreenContext> Create(Api api = Api::GlEs3);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Makes the context current on the calling thread (nothing to do when it is); false with a log
    // line on failure.
    bool MakeCurrent();
    // Loads entry points of this context.
    static GlLoaderFn loader();

private:
    struct State;
    explicit OffscreenContext(std::unique_ptr<State> state);
    std::unique_ptr<State> _state;
};

} // namespace engine
