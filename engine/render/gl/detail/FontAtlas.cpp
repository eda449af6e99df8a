/*
 * Bakes glyphs on demand into one shared greyscale atlas and decodes the text that asks for them.
 * AddFont loads a face and returns the index that the other font calls take. Glyph looks in that
 * face's cache first; on a miss it makes a distance field, has Place find room, copies the field
 * in and raises the revision so the uploader notices. The atlas grows only in height, so positions
 * handed out earlier stay valid.
 */
#include "engine/render/gl/detail/FontAtlas.h"

#include "engine/core/FailIf.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stb_truetype.h>

namespace engine::gl {

namespace {
// The height doubles from 256 and stops here, after 512, 1024, 2048 and 4096.
constexpr int kMaxHeight = 4096;
constexpr int kGap = 1; // texels between bitmaps, so bilinear sampling never bleeds
} // namespace

struct FontAtlas::Face {
    // The font info keeps a pointer into these bytes, so they must stay unchanged for as long as
    // the face is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1; // base pixels per font unit
    FontMetrics metrics;
    // Keyed by code point. Map nodes do not move on insertion, so references returned by Glyph
    // survive later additions.
    std::map<std::uint32_t, GlyphInfo> glyphs;
};

FontAtlas::FontAtlas() {
    _pixels.assign(static_cast<std::size_t>(_width) * _height, 0);
}

FontAtlas::~FontAtlas() = default;

int FontAtlas::AddFont(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    WARDEN_FAIL_IF(!file, Warning, Render, "text: font '" + path + "' not found; text in it is not drawn",
                   -1);
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // An empty file takes the -1 branch, so the font parser is not run on a buffer with no bytes.
    const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    WARDEN_FAIL_IF(offset < 0 || stbtt_InitFont(&face->info, face->data.data(), offset) == 0, Warning, Render,
                   "text: '" + path + "' is not a TrueType font; text in it is not drawn", -1);
    face->scale = stbtt_ScaleForMappingEmToPixels(&face->info, kBasePixels);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    // Fonts store descent as a negative number, hence the sign change. With an em of 1000 units
    // the scale is 40 / 1000 = 0.04, so an ascent of 800 becomes 32 pixels and a descent of -200
    // becomes 8.
    face->metrics = {ascent * face->scale, -descent * face->scale, lineGap * face->scale};
    _fonts.push_back(std::move(face));
    // The index is the position in the list; a failed load adds nothing, so it uses up no index.
    return static_cast<int>(_fonts.size()) - 1;
}

const FontMetrics& FontAtlas::metrics(int font) const {
    // An index out of range throws, and so does the -1 of a failed AddFont, which turns into a
    // huge unsigned value.
    return _fonts.at(static_cast<std::size_t>(font))->metrics;
}

float FontAtlas::Kerning(int font, std::uint32_t left, std::uint32_t right) const {
    const Face& face = *_fonts.at(static_cast<std::size_t>(font));
    return stbtt_GetCodepointKernAdvance(&face.info, static_cast<int>(left), static_cast<int>(right)) *
           face.scale;
}

const GlyphInfo& FontAtlas::Glyph(int font, std::uint32_t codepoint) {
    Face& face = *_fonts.at(static_cast<std::size_t>(font));
    auto found = face.glyphs.find(codepoint);
    if (found != face.glyphs.end()) {
        return found->second;
    }
    GlyphInfo glyph;
    const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(codepoint));
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, index, &advance, &bearing);
    glyph.advance = advance * face.scale;
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    // The value is 128 on the outline and changes by 128 / 5 = 25.6 per pixel: 2 pixels outside
    // gives about 77, and 5 pixels outside reaches 0, where the padding ends.
    unsigned char* sdf =
        stbtt_GetGlyphSDF(&face.info, face.scale, index, kPadding, 128, 128.0f / static_cast<float>(kPadding),
                          &width, &height, &xoff, &yoff);
    // Null for a glyph with no outline, such as a space; the advance set above still moves the
    // pen.
    if (sdf != nullptr) {
        int x = 0;
        int y = 0;
        if (Place(width, height, x, y)) {
            for (int row = 0; row < height; ++row) {
                // The offset into _pixels is worked out after Place, which may have reallocated
                // the vector. Source rows are width bytes apart, atlas rows _width bytes apart.
                std::memcpy(&_pixels[static_cast<std::size_t>(y + row) * _width + x],
                            sdf + static_cast<std::size_t>(row) * width, static_cast<std::size_t>(width));
            }
            glyph.hasBitmap = true;
            glyph.atlasX = x;
            glyph.atlasY = y;
            glyph.width = width;
            glyph.height = height;
            glyph.left = static_cast<float>(xoff);
            // The offset counts downwards from the baseline, while GlyphInfo counts upwards: a
            // bitmap starting 30 pixels above it has yoff -30 and top 30.
            glyph.top = static_cast<float>(-yoff);
            ++_revision;
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    // Stored even without a bitmap, so a blank or a glyph that found no room is not baked again on
    // each request.
    return face.glyphs.emplace(codepoint, glyph).first->second;
}

// Fills the atlas in shelves: glyphs go left to right, and each shelf becomes as tall as its
// tallest glyph plus the gap. x and y are written only on success.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
    // Wider than a whole row, so no new shelf or extra height could help; the shelf position is
    // left alone.
    if (width + kGap > _width) {
        return false;
    }
    // Starts the next shelf below the current one. At x 480, a glyph 40 wide needs 480 + 40 + 1 =
    // 521 texels of 512, so it moves down to x 0.
    if (_shelfX + width + kGap > _width) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    while (_shelfY + height + kGap > _height) {
        if (_height * 2 > kMaxHeight) {
            if (!_fullLogged) {
                Log::Warning(LogTag::Render,
                             "text: the glyph atlas is full; further new characters are not drawn");
                _fullLogged = true;
            }
            return false;
        }
        _height *= 2;
        // The row length does not change, so existing texels keep their offsets. New rows are
        // zero, which reads as far outside any outline.
        _pixels.resize(static_cast<std::size_t>(_width) * _height, 0);
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + kGap;
    _shelfHeight = std::max(_shelfHeight, height + kGap);
    return true;
}

std::vector<std::uint32_t> DecodeUtf8(const std::string& text) {
    constexpr std::uint32_t kReplacement = 0xFFFD;
    std::vector<std::uint32_t> out;
    // Each step consumes at least one byte and yields one code point, so the byte count is an
    // upper bound.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        int extra = 0;
        std::uint32_t cp = 0;
        // The smallest value that needs this sequence length; anything below it is an overlong
        // form. C0 80 decodes to 0, which is under 0x80, and is rejected.
        std::uint32_t minimum = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
            minimum = 0x10000;
        } else {
            // Reached by a continuation byte with no lead byte before it, and by lead bytes from
            // F8 up.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            // The length is tested before the byte is read, so a sequence cut off at the end of
            // the text is malformed rather than an overrun.
            if (i + static_cast<std::size_t>(k) >= n || (s[i + static_cast<std::size_t>(k)] & 0xC0) != 0x80) {
                ok = false;
            } else {
                // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC,
                // the euro sign.
                cp = (cp << 6) | (s[i + static_cast<std::size_t>(k)] & 0x3F);
            }
        }
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Skips only the lead byte, so a valid character right after it is kept: E2 41 gives
            // U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace engine::gl
