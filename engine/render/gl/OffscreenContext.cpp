/*
 * Makes a GL context that needs no window or surface, through EGL; in the browser build Create
 * returns null and the loader yields null for every name. Create initialises the display, counts a
 * user of it, and from then on leaves cleanup to the destructor, whichever later step fails.
 * Contexts share the display through a count under a mutex, while a per-thread pointer to the last
 * context made current lets MakeCurrent return early.
 */
#include "engine/render/gl/OffscreenContext.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__

// The browser has no surfaceless EGL: its front end makes a WebGL 2 context and calls
// Renderer::Create with that context's loader.
namespace engine {
// Empty but complete, since the defaulted destructor below deletes it through the unique_ptr and
// needs a complete type.
struct OffscreenContext::State {};
std::unique_ptr<OffscreenContext> OffscreenContext::Create(Api) {
    Log::Warning(LogTag::Render, "offscreen GL context unavailable: not in the browser; rendering is off");
    return nullptr;
}
OffscreenContext::OffscreenContext(std::unique_ptr<State> state) : _state(std::move(state)) {
}
OffscreenContext::~OffscreenContext() = default;
bool OffscreenContext::MakeCurrent() {
    return false;
}
GlLoaderFn OffscreenContext::loader() {
    return [](const char*) -> void* {
        return nullptr;
    };
}
} // namespace engine

#else

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {

// Reads and clears the calling thread's last EGL error, so it has to run before another EGL call
// replaces the code.
std::string EglError(const char* what) {
    char text[160];
    std::snprintf(text, sizeof text, "%s (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
    return text;
}

void* LoadEgl(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// Every context shares the one surfaceless display, and terminating it ends them all: the last
// context to go terminates it.
std::mutex displayMutex;
int displayUsers = 0;

// The context this thread made current last, of any client API. GL calls go to the last one made
// current, so a context of the other API is released first and the check below stays cheap.
thread_local const void* lastCurrent = nullptr;

} // namespace

struct OffscreenContext::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLenum api = EGL_OPENGL_ES_API;
};

std::unique_ptr<OffscreenContext> OffscreenContext::Create(Api api) {
    auto fail = [](const std::string& why) {
        Log::Warning(LogTag::Render, "offscreen GL context unavailable: " + why + "; rendering is off");
        return std::unique_ptr<OffscreenContext>();
    };
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return fail("EGL has no eglGetPlatformDisplayEXT");
    }
    auto state = std::make_unique<State>();
    state->display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (state->display == EGL_NO_DISPLAY) {
        return fail(EglError("no surfaceless EGL display"));
    }
    EGLint major = 0;
    EGLint minor = 0;
    {
        // Held over both the initialise and the count, so another thread's last destructor cannot
        // terminate the display between the two. A failed initialise returns before an
        // OffscreenContext exists, which leaves the count untouched.
        std::lock_guard<std::mutex> lock(displayMutex);
        if (eglInitialize(state->display, &major, &minor) != EGL_TRUE) {
            return fail(EglError("eglInitialize failed"));
        }
        ++displayUsers;
    }
    // From here on the display is released by the destructor, also on failure.
    std::unique_ptr<OffscreenContext> made(new OffscreenContext(std::move(state)));
    State& s = *made->_state;
    const char* extensions = eglQueryString(s.display, EGL_EXTENSIONS);
    // eglQueryString returns null on failure, and a std::string must not be built from null; the
    // empty list then fails the check below.
    const std::string list = extensions != nullptr ? extensions : "";
    // The first extension lets MakeCurrent bind with EGL_NO_SURFACE, the second lets
    // eglCreateContext take EGL_NO_CONFIG_KHR.
    if (list.find("EGL_KHR_surfaceless_context") == std::string::npos ||
        list.find("EGL_KHR_no_config_context") == std::string::npos) {
        return fail("the EGL display cannot make a context without a surface");
    }
    const bool es = api == Api::GlEs3;
    s.api = es ? EGL_OPENGL_ES_API : EGL_OPENGL_API;
    // The bound API decides which kind of context eglCreateContext makes; s.api is set first so
    // the destructor binds the same one.
    if (eglBindAPI(s.api) != EGL_TRUE) {
        return fail(EglError(es ? "no OpenGL ES API" : "no desktop OpenGL API"));
    }
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    const EGLint coreAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    s.context =
        eglCreateContext(s.display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? esAttributes : coreAttributes);
    if (s.context == EGL_NO_CONTEXT) {
        return fail(EglError(es ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context"));
    }
    // On success the context is handed back already current on the calling thread.
    if (!made->MakeCurrent()) {
        return fail("the context cannot be made current");
    }
    return made;
}

OffscreenContext::OffscreenContext(std::unique_ptr<State> state) : _state(std::move(state)) {
}

OffscreenContext::~OffscreenContext() {
    if (_state->display == EGL_NO_DISPLAY) {
        return;
    }
    eglBindAPI(_state->api);
    // eglGetCurrentContext answers for the bound API, hence the bind above. If another context of
    // that API is current, it stays so.
    if (_state->context != EGL_NO_CONTEXT && eglGetCurrentContext() == _state->context) {
        eglMakeCurrent(_state->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    // A later State could be allocated at this address and would then match the old pointer.
    if (lastCurrent == _state.get()) {
        lastCurrent = nullptr;
    }
    if (_state->context != EGL_NO_CONTEXT) {
        eglDestroyContext(_state->display, _state->context);
    }
    std::lock_guard<std::mutex> lock(displayMutex);
    // With two contexts the count goes 2, 1, 0, and the display ends with the second destructor.
    // The context is destroyed before this, while the display is still initialised.
    if (--displayUsers == 0) {
        eglTerminate(_state->display);
        eglReleaseThread();
    }
}

bool OffscreenContext::MakeCurrent() {
    // The pointer shows that no other context of this class was made current on this thread since;
    // the two queries catch a change of API or context made elsewhere.
    if (lastCurrent == _state.get() && eglQueryAPI() == _state->api &&
        eglGetCurrentContext() == _state->context) {
        return true;
    }
    // Each client API has its own current context on a thread: release the other one's.
    const EGLenum other = _state->api == EGL_OPENGL_ES_API ? EGL_OPENGL_API : EGL_OPENGL_ES_API;
    if (eglBindAPI(other) == EGL_TRUE && eglGetCurrentContext() != EGL_NO_CONTEXT) {
        eglMakeCurrent(_state->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglBindAPI(_state->api);
    // Cleared before the attempt, so after a failure the next call takes the full path instead of
    // the early return.
    lastCurrent = nullptr;
    WARDEN_FAIL_IF(eglMakeCurrent(_state->display, EGL_NO_SURFACE, EGL_NO_SURFACE, _state->context) !=
                       EGL_TRUE,
                   Error, Render, EglError("offscreen GL context: eglMakeCurrent failed"), false);
    lastCurrent = _state.get();
    return true;
}

GlLoaderFn OffscreenContext::loader() {
    return &LoadEgl;
}

} // namespace engine

#endif // __EMSCRIPTEN__
