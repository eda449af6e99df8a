#pragma once

// Internal to the GL renderer.
#include "engine/render/gl/detail/GlFunctions.h"

namespace engine::gl {

// The frame's framebuffers: a multisampled colour + depth target drawn into, resolved into a
// single-sampled colour target that is read back or copied to the window. Without
// multisampling the single-sampled target gets the depth and is drawn into directly.
class RenderTarget {
public:
    // (Re)allocates when the size or sample count changed; false with a log line when the
    // driver refuses the framebuffer.
    bool Ensure(const Functions& gl, int width, int height, int samples);
    // Binds the framebuffer to draw the frame into and sets the viewport.
    void BindForDrawing(const Functions& gl) const;
    // Multisampled colour into the single-sampled target (nothing to do without multisampling).
    void Resolve(const Functions& gl) const;
    GLuint resolvedFramebuffer() const { return _resolveFbo; }
    void Destroy(const Functions& gl);

    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }
    bool isValid() const { return _resolveFbo != 0; }

private:
    int _width = 0;
    int _height = 0;
    int _samples = 0;
    GLuint _msaaFbo = 0;
    GLuint _msaaColour = 0;
    GLuint _depth = 0;
    GLuint _resolveFbo = 0;
    GLuint _resolveColour = 0;
};

} // namespace engine::gl
