/*
 * Owns the renderbuffers and framebuffers that a frame is drawn into. Ensure comes first and does
 * nothing when size and sample count are unchanged; BindForDrawing then selects the multisampled
 * framebuffer or the plain one, and Resolve copies the multisampled colour across once drawing is
 * done. A name of zero means the object does not exist, and the resolve framebuffer's name doubles
 * as the validity flag.
 */
#include "engine/render/gl/detail/RenderTarget.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace engine::gl {

namespace {

// Tests whichever framebuffer is bound to GL_FRAMEBUFFER, so the caller binds and attaches first.
bool Complete(const Functions& gl, const char* which) {
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        char text[120];
        std::snprintf(text, sizeof text, "the %s framebuffer is incomplete (0x%04x)", which,
                      static_cast<unsigned>(status));
        Log::Error(LogTag::Render, text);
        return false;
    }
    return true;
}

} // namespace

bool RenderTarget::Ensure(const Functions& gl, int width, int height, int samples) {
    // Zero and negative counts become 1 before the comparison, so repeated requests for 0 samples
    // match the stored 1 and do not reallocate.
    samples = samples > 1 ? samples : 1;
    if (isValid() && width == _width && height == _height && samples == _samples) {
        return true;
    }
    // Destroy zeroes the stored size, so the new values must be written after it.
    Destroy(gl);
    _width = width;
    _height = height;
    _samples = samples;

    gl.GenRenderbuffers(1, &_resolveColour);
    gl.BindRenderbuffer(GL_RENDERBUFFER, _resolveColour);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.GenRenderbuffers(1, &_depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, _depth);
    if (samples > 1) {
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        gl.GenRenderbuffers(1, &_msaaColour);
        gl.BindRenderbuffer(GL_RENDERBUFFER, _msaaColour);
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    } else {
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    }
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);

    gl.GenFramebuffers(1, &_resolveFbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveColour);
    // With multisampling the depth buffer has several samples per pixel. Attaching it beside the
    // single-sampled colour would make this framebuffer incomplete, so it goes to the multisampled
    // one below.
    if (samples == 1) {
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    }
    bool ok = Complete(gl, "frame");
    if (ok && samples > 1) {
        gl.GenFramebuffers(1, &_msaaFbo);
        gl.BindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msaaColour);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
        ok = Complete(gl, "multisampled frame");
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        // Clears the partly built objects, so isValid() is false and the next Ensure tries again.
        Destroy(gl);
    }
    return ok && CheckErrors(gl, "framebuffer set-up");
}

void RenderTarget::BindForDrawing(const Functions& gl) const {
    gl.BindFramebuffer(GL_FRAMEBUFFER, _samples > 1 ? _msaaFbo : _resolveFbo);
    gl.Viewport(0, 0, _width, _height);
}

void RenderTarget::Resolve(const Functions& gl) const {
    if (_samples <= 1) {
        return;
    }
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, _msaaFbo);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    // Source and destination rectangles match because a multisample resolve cannot scale. Depth is
    // not copied.
    gl.BlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The multisampled contents are not needed after the resolve (saves work on tiled GPUs).
    if (gl.InvalidateFramebuffer != nullptr) {
        const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_STENCIL_ATTACHMENT};
        gl.BindFramebuffer(GL_FRAMEBUFFER, _msaaFbo);
        gl.InvalidateFramebuffer(GL_FRAMEBUFFER, 2, attachments);
    }
    // Leaves the resolved image bound for both reading and drawing.
    gl.BindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
}

void RenderTarget::Destroy(const Functions& gl) {
    // GL ignores zero names, so this also works on an empty or half-built target.
    const GLuint fbos[2] = {_msaaFbo, _resolveFbo};
    const GLuint buffers[3] = {_msaaColour, _depth, _resolveColour};
    gl.DeleteFramebuffers(2, fbos);
    gl.DeleteRenderbuffers(3, buffers);
    _msaaFbo = _resolveFbo = _msaaColour = _depth = _resolveColour = 0;
    _width = _height = _samples = 0;
}

} // namespace engine::gl
