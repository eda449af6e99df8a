#pragma once

// Internal to the GL renderer (no GL here: the UiRenderer uploads the pixels).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::gl {

// A glyph baked into the atlas as a signed distance field: 0.5 (128) on the outline, rising
// inside. Metrics in pixels of the base size, y up from the baseline.
struct GlyphInfo {
    bool hasBitmap = false; // false for blanks (space) and glyphs that did not fit
    int atlasX = 0;
    int atlasY = 0; // texel of the bitmap's top-left corner
    int width = 0;
    int height = 0;
    float left = 0;    // bitmap's left edge from the pen
    float top = 0;     // bitmap's top edge above the baseline
    float advance = 0; // pen advance
};

struct FontMetrics {
    float ascent = 0;  // above the baseline
    float descent = 0; // below the baseline (positive)
    float lineGap = 0;
};

// One greyscale atlas shared by every loaded face, filled glyph by glyph on first use and
// grown (taller) when full.
class FontAtlas {
public:
    // Em size, in pixels, the glyphs are baked at; drawing scales them.
    static constexpr float kBasePixels = 40.0f;
    // Distance in pixels from the outline to the edge of the field.
    static constexpr int kPadding = 5;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Reads a TrueType file; the face's index, or -1 with one log line when the file is missing
    // or not a font.
    int AddFont(const std::string& path);
    int fontCount() const { return static_cast<int>(_fonts.size()); }

    const FontMetrics& metrics(int font) const;
    // Bakes the glyph when first asked for. A code point the face lacks gives its missing-glyph box.
    const GlyphInfo& Glyph(int font, std::uint32_t codepoint);
    // Extra advance between two code points, base pixels (usually negative or 0).
    float Kerning(int font, std::uint32_t left, std::uint32_t right) const;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // Grows whenever pixels change; the uploader compares it.
    std::uint64_t revision() const { return _revision; }

private:
    struct Face;
    bool Place(int width, int height, int& x, int& y);

    std::vector<std::unique_ptr<Face>> _fonts;
    std::vector<std::uint8_t> _pixels;
    int _width = 512;
    int _height = 256;
    int _shelfX = 0;
    int _shelfY = 0;
    int _shelfHeight = 0;
    bool _fullLogged = false;
    std::uint64_t _revision = 1;
};

// Decodes UTF-8; malformed bytes read as U+FFFD.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);

} // namespace engine::gl
