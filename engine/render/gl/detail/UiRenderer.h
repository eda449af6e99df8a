#pragma once

// Internal to the GL renderer.
#include "engine/render/gl/detail/FontAtlas.h"
#include "engine/render/gl/detail/GlFunctions.h"
#include "engine/render/gl/detail/ShaderProgram.h"
#include "engine/render/gl/detail/TextLayout.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Engine;
class GameObject;
class Graphic;
class Image;
class Shadow;
class Text;
struct RenderStats;
struct UiAffine;
} // namespace engine

namespace engine::gl {

// The interface pass: every enabled root canvas, lowest sort order first, each subtree in
// drawing order (parent, then children in order), a graphic's shadow just before it. All quads
// of the frame go into one vertex stream and one draw.
class UiRenderer {
public:
    bool Init(const Functions& gl, const std::string& header, const std::string& regularFont,
              const std::string& boldFont);
    void Destroy(const Functions& gl);
    // Draws over what the framebuffer holds; the framebuffer is `width` x `height` pixels.
    void Draw(const Functions& gl, Engine& engine, int width, int height, RenderStats& stats);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 local;
        glm::vec4 colour;
        glm::vec4 shape;
        glm::vec4 fill;
        glm::vec4 extra;
    };
    struct CanvasView {
        glm::vec2 toFramebuffer{1}; // framebuffer pixels per canvas screen pixel
        float unitsToPixels = 1;    // canvas scale factor
    };

    void DrawObject(const GameObject& object, float groupAlpha, const CanvasView& view);
    void AddGraphic(const Graphic& graphic, const UiAffine& toScreen, const UiRect& rect, glm::vec4 colour,
                    glm::vec2 offset, const CanvasView& view);
    void AddImage(const Image& image, const UiAffine& toScreen, const UiRect& rect, glm::vec4 colour,
                  glm::vec2 offset, const CanvasView& view, float grey);
    void AddText(const Text& text, const UiAffine& toScreen, const UiRect& rect, glm::vec4 colour,
                 glm::vec2 offset, const CanvasView& view, float grey);
    void AddQuad(const Vertex (&corners)[4]);
    void UploadAtlas(const Functions& gl);

    ShaderProgram _program;
    GLint _viewportUniform = -1;
    GLint _atlasSizeUniform = -1;
    GLuint _vao = 0;
    GLuint _vbo = 0;
    GLuint _ibo = 0;
    GLuint _atlasTexture = 0;
    std::size_t _vboCapacity = 0;
    std::size_t _iboQuads = 0;
    int _uploadedWidth = 0;
    int _uploadedHeight = 0;
    std::uint64_t _uploadedRevision = 0;

    FontAtlas _atlas;
    int _regularFont = -1;
    int _boldFont = -1;

    std::vector<Vertex> _vertices;
    std::vector<PlacedGlyph> _glyphs;
    std::size_t _quadCount = 0;
    std::size_t _glyphCount = 0;
};

} // namespace engine::gl
