/*
 * Fills the table of GL function pointers through the caller's loader and drains GL's error flags
 * into the log. Load expands the two lists from the header, so it covers exactly the members
 * declared there; it must succeed before CheckErrors or any other call uses the table.
 */
#include "engine/render/gl/detail/GlFunctions.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace engine::gl {

bool Functions::Load(LoaderFn loader, std::string& missing) {
    if (loader == nullptr) {
        missing = "(no loader)";
        return false;
    }
// Turns each list entry into a lookup, an assignment and a test: GetString is asked for as
// "glGetString". The return leaves Load itself at the first gap, so entries after it are not
// looked up and keep their earlier value.
#define WARDEN_GL_LOAD(type, name)                                                                           \
    name = reinterpret_cast<type>(loader("gl" #name));                                                       \
    if (name == nullptr) {                                                                                   \
        missing = "gl" #name;                                                                                \
        return false;                                                                                        \
    }
    // Required entries come first; the optional ones below are stored without a test and may stay
    // null while Load still returns true.
    WARDEN_GL_FUNCTIONS(WARDEN_GL_LOAD)
#undef WARDEN_GL_LOAD
#define WARDEN_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(loader("gl" #name));
    WARDEN_GL_OPTIONAL_FUNCTIONS(WARDEN_GL_LOAD_OPTIONAL)
#undef WARDEN_GL_LOAD_OPTIONAL
    return true;
}

bool CheckErrors(const Functions& gl, const char* where) {
    bool clean = true;
    // A lost context can report errors forever: read a bounded number.
    for (int i = 0; i < 8; ++i) {
        // Each call returns one flag and clears it, and several may be set at once, so one call
        // would leave errors behind to be blamed on a later check.
        const GLenum error = gl.GetError();
        if (error == GL_NO_ERROR) {
            break;
        }
        char text[96];
        // Bounded by the buffer size: a long `where` is cut short rather than written past the
        // end.
        std::snprintf(text, sizeof text, "%s: GL error 0x%04x", where, static_cast<unsigned>(error));
        Log::Error(LogTag::Render, text);
        clean = false;
    }
    return clean;
}

} // namespace engine::gl
