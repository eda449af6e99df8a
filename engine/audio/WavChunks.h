#pragma once

// The chunk walk of the .wav reader, over the platform's size type: 64 bits on desktops, 32 in
// the browser build. Offsets are summed in 64 bits whatever `Size` is, so a chunk size near
// 4 GiB can neither wrap the walk back onto itself nor past the end of the file.

#include <cstdint>
#include <cstring>
#include <string>

namespace engine::wav_detail {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

inline std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct WavFormat {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bits = 0;
    std::uint16_t blockAlign = 0;
};

// Where the format and the samples are in a RIFF/WAVE file.
template <class Size> struct WavLayout {
    WavFormat format;
    bool hasFormat = false;
    Size formatOffset = 0; // where the format chunk starts
    bool hasData = false;
    Size dataOffset = 0;
    Size dataBytes = 0; // cut to what the file holds when the data chunk is truncated
};

// The four-byte id of a chunk as printable text for an error line.
inline std::string ChunkId(const unsigned char* id) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = id[i];
        text += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "?";
    }
    return text;
}

// Walks the chunks after the 12-byte RIFF/WAVE header of `file` (`fileSize` bytes), up to the
// data chunk. False with `problem` set when a chunk before the samples is cut short: a format
// chunk shorter than 16 bytes or running past the end, or any other chunk running past it.
template <class Size>
bool ReadWavLayout(const unsigned char* file, Size fileSize, WavLayout<Size>& layout, std::string& problem) {
    const std::uint64_t end = fileSize;
    std::uint64_t at = 12;
    while (at + 8 <= end) {
        const unsigned char* chunk = file + static_cast<Size>(at);
        const std::uint64_t size = ReadU32(chunk + 4);
        const std::uint64_t body = at + 8;
        const std::uint64_t available = end - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || size > available) {
                problem = "format chunk is truncated";
                return false;
            }
            WavFormat& format = layout.format;
            format.tag = ReadU16(chunk + 8);
            format.channels = ReadU16(chunk + 10);
            format.sampleRate = ReadU32(chunk + 12);
            format.blockAlign = ReadU16(chunk + 20);
            format.bits = ReadU16(chunk + 22);
            if (format.tag == kFormatExtensible && size >= 40) {
                // The sub-format GUID starts with the plain format tag.
                format.tag = ReadU16(chunk + 8 + 24);
            }
            layout.hasFormat = true;
            layout.formatOffset = static_cast<Size>(at);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            layout.hasData = true;
            layout.dataOffset = static_cast<Size>(body);
            // A truncated data chunk keeps the samples that are there.
            layout.dataBytes = static_cast<Size>(size <= available ? size : available);
            return true;
        } else if (size > available) {
            problem = "the '" + ChunkId(chunk) + "' chunk of " + std::to_string(size) + " bytes at byte " +
                      std::to_string(at) + " runs past the end of the file (" + std::to_string(end) +
                      " bytes)";
            return false;
        }
        at = body + size + (size & 1u);
    }
    return true;
}

} // namespace engine::wav_detail
