/*
 * Rewrites arbitrary bytes as printable UTF-8 for a log line. LogText walks the input one sequence
 * at a time: DecodeUtf8 validates it and yields the code point, which decides whether the bytes
 * are copied, escaped or replaced. The chosen piece is appended whole or not at all, so the length
 * limit never splits a character or an escape.
 */
#include "engine/core/LogText.h"

#include <cstdint>
#include <cstdio>

namespace engine {
namespace {

// Length of the valid UTF-8 sequence at `text[at]` and its code point, or 0 when invalid.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, std::uint32_t& codePoint) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[at + i]);
    };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        // The smallest code point that needs this length; a lower result is an overlong form, such
        // as C0 80 for 0, and is rejected below.
        minimum = 0x80;
        codePoint = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // The text ends inside the sequence; checking here keeps the loop from reading past the view.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (byte(i) & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
        return 0;
    }
    return length;
}

std::string Escape(std::uint32_t codePoint) {
    switch (codePoint) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    char text[8];
    if (codePoint < 0x80) {
        std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(codePoint));
    } else {
        std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(codePoint));
    }
    return text;
}

} // namespace

std::string LogText(std::string_view text, std::size_t maxBytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    static constexpr std::string_view kCut = "...";
    std::string out;
    out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
    for (std::size_t at = 0; at < text.size();) {
        std::uint32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(text, at, codePoint);
        std::string piece;
        if (length == 0) {
            piece = kReplacement;
        } else if (codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint < 0xA0)) {
            piece = Escape(codePoint);
        } else if (codePoint == '\\') {
            piece = "\\\\";
        } else {
            piece = std::string(text.substr(at, length));
        }
        // The dots are not counted in the limit, so the result can reach maxBytes + 3.
        if (out.size() + piece.size() > maxBytes) {
            out += kCut;
            break;
        }
        out += piece;
        // An invalid byte is skipped alone so decoding can resume at the next one: E2 82 41 gives
        // two replacements, then "A".
        at += length == 0 ? 1 : length;
    }
    return out;
}

} // namespace engine
