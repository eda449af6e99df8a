/*
 * Turns a UTF-8 string into positioned glyph rectangles for a label. LayoutText decodes the text,
 * has BreakLines split it in unscaled font pixels, then scales the result to canvas units and
 * walks a pen along each baseline. Both steps measure with Advance, so the widths used for
 * breaking and for placing come from the same glyph and kerning data. Lines are index ranges into
 * the decoded code points, which must stay unchanged until placement is done.
 */
#include "engine/render/gl/detail/TextLayout.h"

#include "engine/render/gl/detail/FontAtlas.h"

#include <cstdint>
#include <limits>

namespace engine::gl {

namespace {

struct Line {
    std::size_t begin = 0;
    std::size_t end = 0; // code points [begin, end), trailing spaces excluded
    float width = 0;     // base pixels
};

// Kerning is added only when the next code point also lies before `end`, so the last glyph of a
// range is never kerned against a newline or the text of another line.
float Advance(FontAtlas& atlas, int font, const std::vector<std::uint32_t>& cps, std::size_t i,
              std::size_t end) {
    float a = atlas.Glyph(font, cps[i]).advance;
    if (i + 1 < end) {
        a += atlas.Kerning(font, cps[i], cps[i + 1]);
    }
    return a;
}

// Splits into lines no wider than `maxWidth` base pixels where spaces allow.
std::vector<Line> BreakLines(FontAtlas& atlas, int font, const std::vector<std::uint32_t>& cps,
                             float maxWidth) {
    std::vector<Line> lines;
    std::size_t paragraph = 0;
    // The <= gives an empty last paragraph its own line: "a\n" has size 2, so the loop runs for
    // paragraph 0 and again for 2. Empty input also yields one line, so the result is never empty.
    while (paragraph <= cps.size()) {
        std::size_t stop = paragraph;
        while (stop < cps.size() && cps[stop] != '\n') {
            ++stop;
        }
        // Greedy breaking within [paragraph, stop).
        std::size_t start = paragraph;
        // Each pass emits one line. With glyphs 10 wide, no kerning and maxWidth 50, "aaa bbb"
        // notes a break at index 3 with width 30, reaches 50 after the first b and would reach 60
        // with the second. It emits [0, 3) with width 30 and restarts at index 4.
        while (true) {
            float width = 0;
            std::size_t lastBreak = std::size_t(-1); // index of the last space that may end the line
            float widthAtBreak = 0;
            std::size_t i = start;
            for (; i < stop; ++i) {
                const float advance = Advance(atlas, font, cps, i, stop);
                if (cps[i] == ' ') {
                    // Only the first space of a run records the width, while lastBreak moves on to
                    // the last one. The stored width thus leaves out the whole run of spaces.
                    if (i == start || cps[i - 1] != ' ') {
                        widthAtBreak = width;
                    }
                    lastBreak = i;
                } else if (width + advance > maxWidth && lastBreak != std::size_t(-1) && lastBreak > start) {
                    // Reached only for a non-space glyph with a space noted after the line's
                    // start. Without such a space the word keeps growing past maxWidth, and spaces
                    // themselves never force a break.
                    break;
                }
                width += advance;
            }
            // The rest of the paragraph fits, or cannot be broken, so it becomes the final line
            // with its trailing spaces taken off.
            if (i >= stop) {
                std::size_t end = stop;
                float trimmed = width;
                while (end > start && cps[end - 1] == ' ') {
                    --end;
                    trimmed -= atlas.Glyph(font, ' ').advance;
                }
                lines.push_back({start, end, trimmed});
                break;
            }
            std::size_t end = lastBreak;
            while (end > start && cps[end - 1] == ' ') {
                --end;
            }
            lines.push_back({start, end, widthAtBreak});
            start = lastBreak + 1;
            // Spaces at a wrap are swallowed so the new line starts with a visible glyph; spaces
            // that open a paragraph are kept.
            while (start < stop && cps[start] == ' ') {
                ++start;
            }
        }
        // Steps over the '\n'. At the end of the text this gives size + 1, which ends the outer
        // loop.
        paragraph = stop + 1;
    }
    return lines;
}

} // namespace

void LayoutText(FontAtlas& atlas, const std::string& text, const TextStyle& style, const UiRect& rect,
                std::vector<PlacedGlyph>& out) {
    if (text.empty() || style.fontSize <= 0) {
        return;
    }
    const std::vector<std::uint32_t> cps = DecodeUtf8(text);
    // Breaking works in base pixels, so the rectangle is divided by this scale and the results are
    // multiplied by it. At a scale of 0.5, a width of 100 units allows 200 base pixels.
    const float scale = style.fontSize / FontAtlas::kBasePixels; // units per base pixel
    // A label without width never wraps.
    const float maxWidth = rect.width > 0 ? rect.width / scale : std::numeric_limits<float>::infinity();
    const std::vector<Line> lines = BreakLines(atlas, style.font, cps, maxWidth);
    const FontMetrics& m = atlas.metrics(style.font);
    const float lineHeight = (m.ascent + m.descent + m.lineGap) * scale;
    // The gap counts only between lines. With ascent 30, descent 10, gap 5 and scale 1, three
    // lines take 40 + 2 * 45 = 130.
    const float blockHeight =
        (m.ascent + m.descent) * scale + lineHeight * static_cast<float>(lines.size() - 1);
    const float top = rect.y + rect.height;
    float blockTop = top;
    switch (style.vertical) {
    case VerticalAlign::Top:
        blockTop = top;
        break;
    case VerticalAlign::Middle:
        // With y up, this is the top edge of a centred block: height 100 and a block of 40 give 70
        // above rect.y, leaving 30 on both sides.
        blockTop = rect.y + (rect.height + blockHeight) * 0.5f;
        break;
    case VerticalAlign::Bottom:
        blockTop = rect.y + blockHeight;
        break;
    }
    float baseline = blockTop - m.ascent * scale;
    for (const Line& line : lines) {
        const float lineWidth = line.width * scale;
        float pen = rect.x;
        if (style.horizontal == HorizontalAlign::Center) {
            pen = rect.x + (rect.width - lineWidth) * 0.5f;
        } else if (style.horizontal == HorizontalAlign::Right) {
            pen = rect.x + rect.width - lineWidth;
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const GlyphInfo& glyph = atlas.Glyph(style.font, cps[i]);
            // Glyphs without a bitmap, such as a blank, emit no quad but still move the pen below.
            if (glyph.hasBitmap) {
                PlacedGlyph placed;
                // left and top are offsets from the pen and the baseline to the bitmap's upper
                // left corner, so the lower edge is top minus height. Atlas rows run downwards,
                // hence texelMin belongs to the upper edge, max.y.
                placed.min = {pen + glyph.left * scale,
                              baseline + (glyph.top - static_cast<float>(glyph.height)) * scale};
                placed.max = {pen + (glyph.left + static_cast<float>(glyph.width)) * scale,
                              baseline + glyph.top * scale};
                placed.texelMin = {static_cast<float>(glyph.atlasX), static_cast<float>(glyph.atlasY)};
                placed.texelMax = {static_cast<float>(glyph.atlasX + glyph.width),
                                   static_cast<float>(glyph.atlasY + glyph.height)};
                out.push_back(placed);
            }
            pen += Advance(atlas, style.font, cps, i, line.end) * scale;
        }
        // y points up, so the next line lies at a smaller y.
        baseline -= lineHeight;
    }
}

} // namespace engine::gl
