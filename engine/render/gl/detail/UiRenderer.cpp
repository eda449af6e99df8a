/*
 * Turns the interface tree into quads and draws them in a single call. Draw walks the canvases
 * through DrawObject, which passes the accumulated group alpha down, and AddGraphic hands each
 * visible graphic to a builder that emits four vertices per quad, already in framebuffer pixels.
 * Colour, outline, fill and atlas texel travel in the vertices, so no GL state changes between
 * quads and vertex order is painting order. Init has to succeed before Draw. The walk shares the
 * vertex list, the counters and the font atlas, and the GL uploads wait until it is over.
 */
#include "engine/render/gl/detail/UiRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/UiShapeProperties.h"
#include "engine/render/gl/Renderer.h"
#include "engine/render/gl/detail/Shaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputSystem.h"

#include <cmath>
#include <cstddef>

namespace engine::gl {

namespace {

// The code goes into fill.x of each vertex, which lets filled and plain images share one draw. An
// image of another type gives 0 whatever fill method it stores.
float FillMethodCode(const Image& image) {
    if (image.type() != ImageType::Filled) {
        return 0;
    }
    switch (image.fillMethod()) {
    case FillMethod::Horizontal:
        return 1;
    case FillMethod::Vertical:
        return 2;
    case FillMethod::Radial360:
        return 3;
    }
    return 0;
}

float FillOriginCode(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Left:
        return 0;
    case FillOrigin::Right:
        return 1;
    case FillOrigin::Bottom:
        return 2;
    case FillOrigin::Top:
        return 3;
    }
    return 0;
}

float MaterialFloat(const Graphic& graphic, const char* property, float fallback) {
    const auto& material = graphic.sharedMaterial();
    return material != nullptr ? material->GetFloat(property, fallback) : fallback;
}

} // namespace

bool UiRenderer::Init(const Functions& gl, const std::string& header, const std::string& regularFont,
                      const std::string& boldFont) {
    if (!_program.Build(gl, "interface", header, shaders::kUiVertex, shaders::kUiFragment)) {
        return false;
    }
    _viewportUniform = _program.Uniform(gl, "u_viewportSize");
    _atlasSizeUniform = _program.Uniform(gl, "u_atlasSize");
    gl.UseProgram(_program.id());
    // glUniform writes to the program in use, hence the bind around it. Unit 0 is the one Draw
    // selects for the atlas.
    gl.Uniform1i(_program.Uniform(gl, "u_atlas"), 0);
    gl.UseProgram(0);

    gl.GenVertexArrays(1, &_vao);
    gl.GenBuffers(1, &_vbo);
    gl.GenBuffers(1, &_ibo);
    gl.BindVertexArray(_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The vertex array object records the index buffer binding, so Draw gets it back by binding
    // _vao. The GL_ARRAY_BUFFER binding is not recorded, so Draw has to bind _vbo again before
    // filling it.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    // glVertexAttribPointer captures the buffer bound at the time of the call, so _vbo must be
    // bound first. Slots and sizes mirror Vertex: 2 + 2 + 4 * 4 = 20 floats, a stride of 80 bytes.
    auto attribute = [&](GLuint slot, GLint size, std::size_t offset) {
        gl.EnableVertexAttribArray(slot);
        gl.VertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, local));
    attribute(2, 4, offsetof(Vertex, colour));
    attribute(3, 4, offsetof(Vertex, shape));
    attribute(4, 4, offsetof(Vertex, fill));
    attribute(5, 4, offsetof(Vertex, extra));
    gl.BindVertexArray(0);

    gl.GenTextures(1, &_atlasTexture);
    gl.BindTexture(GL_TEXTURE_2D, _atlasTexture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);

    _regularFont = _atlas.AddFont(regularFont);
    _boldFont = _atlas.AddFont(boldFont);
    return CheckErrors(gl, "interface set-up");
}

void UiRenderer::Destroy(const Functions& gl) {
    _program.Destroy(gl);
    gl.DeleteVertexArrays(1, &_vao);
    gl.DeleteBuffers(1, &_vbo);
    gl.DeleteBuffers(1, &_ibo);
    gl.DeleteTextures(1, &_atlasTexture);
    _vao = _vbo = _ibo = _atlasTexture = 0;
}

void UiRenderer::Draw(const Functions& gl, Engine& engine, int width, int height, RenderStats& stats) {
    _vertices.clear();
    _quadCount = 0;
    _glyphCount = 0;
    auto* input = engine.FindSystem<UiInputSystem>();
    if (input == nullptr) {
        return;
    }
    for (Canvas* canvas : input->SortedCanvases()) {
        const glm::vec2 screen = canvas->screenSize();
        if (screen.x <= 0 || screen.y <= 0) {
            continue;
        }
        CanvasView view;
        // A 1920 x 1080 framebuffer over a 960 x 540 canvas screen gives (2, 2), so screen
        // position (100, 50) lands on pixel (200, 100).
        view.toFramebuffer = glm::vec2(static_cast<float>(width), static_cast<float>(height)) / screen;
        view.unitsToPixels = canvas->scaleFactor();
        DrawObject(canvas->gameObject(), 1.0f, view);
    }
    stats.uiQuads = _quadCount;
    stats.glyphs = _glyphCount;
    if (_quadCount == 0) {
        return;
    }
    // Has to follow the walk: text layout works with the atlas while vertices are collected, and
    // any change must reach the texture before the draw samples it.
    UploadAtlas(gl);

    gl.BindVertexArray(_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, _vbo);
    const std::size_t bytes = _vertices.size() * sizeof(Vertex);
    // Half as much again is reserved, so small growth needs no new storage: 100 quads take 32000
    // bytes and reserve 48000.
    if (bytes > _vboCapacity) {
        _vboCapacity = bytes * 3 / 2;
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vboCapacity), nullptr, GL_DYNAMIC_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    // The index pattern does not depend on what the quads show, so it is rebuilt only when they
    // outnumber it. 100 quads make room for 100 * 3 / 2 + 16 = 166.
    if (_quadCount > _iboQuads) {
        _iboQuads = _quadCount * 3 / 2 + 16;
        std::vector<std::uint32_t> indices(_iboQuads * 6);
        for (std::size_t q = 0; q < _iboQuads; ++q) {
            // Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11, two triangles sharing a
            // diagonal.
            const auto v = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                      static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                      GL_STATIC_DRAW);
    }

    // Later quads must cover earlier ones whatever the depth buffer holds, and mirrored elements
    // reverse their winding, which culling could drop. Both tests stay off after the draw.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.UseProgram(_program.id());
    gl.Uniform2f(_viewportUniform, static_cast<float>(width), static_cast<float>(height));
    gl.Uniform2f(_atlasSizeUniform, static_cast<float>(_atlas.width()), static_cast<float>(_atlas.height()));
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, _atlasTexture);
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(_quadCount * 6), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    gl.BindVertexArray(0);
    gl.Disable(GL_BLEND);
}

void UiRenderer::UploadAtlas(const Functions& gl) {
    if (_uploadedRevision == _atlas.revision()) {
        return;
    }
    gl.BindTexture(GL_TEXTURE_2D, _atlasTexture);
    // The one-byte texels are read as tightly packed rows. With the default alignment of 4, GL
    // would step 512 bytes for a row of 510 and skew the image.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (_uploadedWidth != _atlas.width() || _uploadedHeight != _atlas.height()) {
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, _atlas.width(), _atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                      _atlas.pixels().data());
        _uploadedWidth = _atlas.width();
        _uploadedHeight = _atlas.height();
    } else {
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _atlas.width(), _atlas.height(), GL_RED, GL_UNSIGNED_BYTE,
                         _atlas.pixels().data());
    }
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    _uploadedRevision = _atlas.revision();
}

// groupAlpha is a copy, so a group fades its object and the descendants but not the siblings: two
// nested groups of 0.5 leave 0.25. An object without a RectTransform paints nothing, yet its
// children are still visited.
void UiRenderer::DrawObject(const GameObject& object, float groupAlpha, const CanvasView& view) {
    const RectTransform* rect = nullptr;
    const Shadow* shadow = nullptr;
    // This pass ends before any drawing starts, so a group or shadow counts wherever it stands in
    // the component list. Only the first active shadow is used.
    for (const auto& c : object.components()) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            group != nullptr && group->enabled()) {
            groupAlpha *= group->alpha();
        } else if (rect == nullptr) {
            rect = dynamic_cast<const RectTransform*>(c.get());
        }
        if (shadow == nullptr) {
            if (const auto* s = dynamic_cast<const Shadow*>(c.get());
                s != nullptr && s->isActiveAndEnabled()) {
                shadow = s;
            }
        }
    }
    if (groupAlpha <= 0) {
        return; // nothing below an invisible group shows
    }
    if (rect != nullptr) {
        bool geometryKnown = false;
        RectTransform::Geometry geometry;
        for (const auto& c : object.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (graphic == nullptr || !graphic->isActiveAndEnabled()) {
                continue;
            }
            glm::vec4 colour = graphic->color();
            colour.w *= groupAlpha;
            if (colour.w <= 0) {
                continue;
            }
            if (!geometryKnown) {
                geometry = rect->geometry();
                geometryKnown = true;
            }
            if (shadow != nullptr) {
                glm::vec4 shade = shadow->color();
                // colour.w already includes the group alpha, so the shadow fades with its graphic:
                // 0.5 * (0.8 * 0.5) = 0.2.
                shade.w *= colour.w;
                // The offset is in canvas screen pixels: a distance of 2 at scale factor 1.5 gives
                // 3. The builders apply toFramebuffer to it afterwards.
                AddGraphic(*graphic, geometry.localToScreen, geometry.rect, shade,
                           shadow->distance() * view.unitsToPixels, view);
            }
            AddGraphic(*graphic, geometry.localToScreen, geometry.rect, colour, glm::vec2(0), view);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.GetChild(i);
        if (child.activeSelf()) {
            DrawObject(child, groupAlpha, view);
        }
    }
}

// Chooses the builder by dynamic type; a graphic that is neither an Image nor a Text adds nothing.
// Shadows come through here too, differing only in colour and offset.
void UiRenderer::AddGraphic(const Graphic& graphic, const UiAffine& toScreen, const UiRect& rect,
                            glm::vec4 colour, glm::vec2 offset, const CanvasView& view) {
    const float grey = glm::clamp(MaterialFloat(graphic, ui_shape::kGrayscaleAmount, 0.0f), 0.0f, 1.0f);
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        AddImage(*image, toScreen, rect, colour, offset, view, grey);
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        AddText(*text, toScreen, rect, colour, offset, view, grey);
    }
}

void UiRenderer::AddImage(const Image& image, const UiAffine& toScreen, const UiRect& rect, glm::vec4 colour,
                          glm::vec2 offset, const CanvasView& view, float grey) {
    // Framebuffer pixels per local unit along each of the element's axes.
    const glm::vec2 axisX = toScreen.axisX * view.toFramebuffer;
    const glm::vec2 axisY = toScreen.axisY * view.toFramebuffer;
    const glm::vec2 perUnit(glm::length(axisX), glm::length(axisY));
    if (perUnit.x <= 0 || perUnit.y <= 0 || rect.width == 0 || rect.height == 0) {
        return;
    }
    const float meanPerUnit = 0.5f * (perUnit.x + perUnit.y);
    const glm::vec2 halfSize = glm::abs(rect.size()) * 0.5f * perUnit;
    // Radius and border have one value for both axes, so they use the mean scale: at 2 and 4
    // pixels per unit a radius of 10 becomes 30, while the half size of a 100 x 50 rectangle is
    // scaled per axis to (100, 100).
    const float radius = std::max(MaterialFloat(image, ui_shape::kCornerRadius, 0.0f), 0.0f) * meanPerUnit;
    const float border = std::max(MaterialFloat(image, ui_shape::kBorderWidth, 0.0f), 0.0f) * meanPerUnit;
    const glm::vec4 shape(halfSize, radius, border);
    const glm::vec4 fill(FillMethodCode(image), image.fillAmount(), FillOriginCode(image.fillOrigin()),
                         image.fillClockwise() ? 1.0f : -1.0f);
    // Local rectangle corners: bottom-left, top-left, top-right, bottom-right. With a mirrored
    // rectangle (negative size) the local offsets follow the corners, so the outline stays right.
    const glm::vec2 lo = rect.min();
    const glm::vec2 hi = rect.max();
    const glm::vec2 centre = rect.center();
    const glm::vec2 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i].position = (toScreen.Apply(local[i]) + offset) * view.toFramebuffer;
        glm::vec2 fromCentre = (local[i] - centre) * perUnit;
        if (rect.width < 0) {
            fromCentre.x = -fromCentre.x;
        }
        if (rect.height < 0) {
            fromCentre.y = -fromCentre.y;
        }
        corners[i].local = fromCentre;
        corners[i].colour = colour;
        corners[i].shape = shape;
        corners[i].fill = fill;
        corners[i].extra = glm::vec4(0, 0, grey, 0);
    }
    AddQuad(corners);
}

void UiRenderer::AddText(const Text& text, const UiAffine& toScreen, const UiRect& rect, glm::vec4 colour,
                         glm::vec2 offset, const CanvasView& view, float grey) {
    const bool wantsBold = MaterialFloat(text, ui_shape::kBold, 0.0f) > 0.5f;
    int font = wantsBold && _boldFont >= 0 ? _boldFont : _regularFont;
    if (font < 0) {
        font = _boldFont; // only the bold face loaded
    }
    if (font < 0 || text.text().empty()) {
        return; // the missing font was reported when it failed to load
    }
    _glyphs.clear();
    TextStyle style;
    style.font = font;
    style.fontSize = text.fontSize();
    style.horizontal = text.horizontalAlign();
    style.vertical = text.verticalAlign();
    LayoutText(_atlas, text.text(), style, rect, _glyphs);
    for (const PlacedGlyph& g : _glyphs) {
        const glm::vec2 local[4] = {
            {g.min.x, g.min.y}, {g.min.x, g.max.y}, {g.max.x, g.max.y}, {g.max.x, g.min.y}};
        // Texel rows run against local y: the lower corners take texelMax.y and the upper ones
        // texelMin.y, otherwise glyphs would appear upside down.
        const glm::vec2 texel[4] = {{g.texelMin.x, g.texelMax.y},
                                    {g.texelMin.x, g.texelMin.y},
                                    {g.texelMax.x, g.texelMin.y},
                                    {g.texelMax.x, g.texelMax.y}};
        Vertex corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i].position = (toScreen.Apply(local[i]) + offset) * view.toFramebuffer;
            corners[i].local = glm::vec2(0);
            corners[i].colour = colour;
            // AddImage stores a half width above 0 here, so the -1 tells a glyph quad from an
            // image quad in the shared vertex format.
            corners[i].shape = glm::vec4(-1, 0, 0, 0);
            corners[i].fill = glm::vec4(0);
            corners[i].extra = glm::vec4(texel[i], grey, 0);
        }
        AddQuad(corners);
        ++_glyphCount;
    }
}

// Corners must run around the outline, because the index pattern joins the first and third. Draw
// relies on exactly four vertices for each counted quad.
void UiRenderer::AddQuad(const Vertex (&corners)[4]) {
    _vertices.insert(_vertices.end(), corners, corners + 4);
    ++_quadCount;
}

} // namespace engine::gl
