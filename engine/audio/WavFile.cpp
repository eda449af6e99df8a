/*
 * Turns RIFF/WAVE bytes into AudioClips and writes clips back out as .wav files. Both ways of
 * reading, from disk and from memory, meet in ReadWavBytes, which finds the chunks, checks the
 * format, trims the data to whole frames and hands it to Decode. Faults travel as a ContentResult:
 * ReadWavFile returns them to its caller, while LoadWavFile and ReadWav pass them through
 * LogFaults, which logs them and gives null. Saving builds the complete file in memory before it
 * opens the target.
 */
#include "engine/audio/WavFile.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavChunks.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace engine {
namespace {

using wav_detail::kFormatExtensible;
using wav_detail::kFormatFloat;
using wav_detail::kFormatPcm;
using wav_detail::ReadU16;
using wav_detail::ReadU32;
using Format = wav_detail::WavFormat;

// Least significant byte first whatever the host's byte order: 44100 (0xAC44) is written as 44 AC
// 00 00.
void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    }
}
void PutU16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
// `tag` must hold at least four characters; a terminator after them is not written.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

using WavResult = ContentResult<std::shared_ptr<AudioClip>>;

std::string ChunkPlace(const char* tag, std::size_t at) {
    return std::string("'") + tag + "' chunk at byte " + std::to_string(at);
}

// Relies on checks made by ReadWavBytes: `f.bits` is a non-zero multiple of 8, so the division
// below is defined, and `bytes` covers whole frames. `where` lends its file and place to any
// failure.
WavResult Decode(const std::string& name, const Format& f, const unsigned char* data, std::size_t bytes,
                 const ContentError& where) {
    auto fail = [&where](std::string problem) {
        return WavResult::Fail({where.file, where.place, std::move(problem)});
    };
    const std::size_t bytesPerSample = f.bits / 8u;
    // The loops below step by bytesPerSample, so samples must be packed without padding. Stereo
    // 24-bit needs a block of 6; a block of 8, with each sample in four bytes, is refused.
    if (f.blockAlign != bytesPerSample * f.channels) {
        return fail("block size " + std::to_string(f.blockAlign) + " does not match " +
                    std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits");
    }
    // Samples over all channels, not frames: 400 bytes of 16-bit stereo give 200 samples, which is
    // 100 frames.
    const std::size_t count = bytes / bytesPerSample;
    const int channels = f.channels;
    const int rate = static_cast<int>(f.sampleRate);
    if (f.tag == kFormatPcm && f.bits == 16) {
        std::vector<std::int16_t> samples(count);
        for (std::size_t i = 0; i < count; ++i) {
            samples[i] = static_cast<std::int16_t>(ReadU16(data + 2 * i));
        }
        return AudioClip::FromInt16(name, std::move(samples), channels, rate);
    }
    std::vector<float> samples(count);
    if (f.tag == kFormatPcm && f.bits == 8) {
        for (std::size_t i = 0; i < count; ++i) {
            // 8-bit samples are unsigned with silence at 128: 0 becomes -1, 128 becomes 0 and 255
            // becomes about 0.992.
            samples[i] = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
        }
    } else if (f.tag == kFormatPcm && f.bits == 24) {
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* p = data + 3 * i;
            std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
            // Bit 23 is the sign of a 24-bit sample, but `v` has 32 bits, so negative values must
            // be moved down by 2^24: 0xFFFFFF is 16777215 and becomes -1.
            if ((v & 0x800000) != 0) {
                v -= 0x1000000;
            }
            samples[i] = static_cast<float>(v) / 8388608.0f;
        }
    } else if (f.tag == kFormatFloat && f.bits == 32) {
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t bits = ReadU32(data + 4 * i);
            // Copies the bit pattern rather than converting the number; values outside -1..1 pass
            // through unchanged.
            std::memcpy(&samples[i], &bits, sizeof(float));
        }
    } else {
        // An extensible format chunk shorter than 40 bytes also ends here, because the walk then
        // leaves its tag at 0xFFFE.
        return fail("unsupported sample format (tag " + std::to_string(f.tag) + ", " +
                    std::to_string(f.bits) + " bits); use PCM 8/16/24 bit or float 32 bit");
    }
    return AudioClip::FromFloat(name, std::move(samples), channels, rate);
}

WavResult ReadWavBytes(const unsigned char* bytes, std::size_t size, const std::string& name,
                       const std::string& file) {
    auto fail = [&file](std::string place, std::string problem) {
        return WavResult::Fail({file, std::move(place), std::move(problem)});
    };
    // The size test must come first, as it keeps both comparisons inside the buffer. It also turns
    // away an empty file, whose `bytes` may be null.
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        return fail("header", "not a RIFF/WAVE file");
    }
    wav_detail::WavLayout<std::size_t> layout;
    std::string problem;
    if (!wav_detail::ReadWavLayout(bytes, size, layout, problem)) {
        return fail("", problem);
    }
    const Format& format = layout.format;
    // The walk stops at the data chunk, so a format chunk placed after the samples counts as
    // absent.
    if (!layout.hasFormat) {
        return fail("", "no format chunk before the samples");
    }
    if (!layout.hasData) {
        return fail("", "no data chunk");
    }
    const std::string formatPlace = ChunkPlace("fmt ", layout.formatOffset);
    // Rejecting zero bits and zero channels here also keeps the frame size used as a divisor below
    // from being zero.
    if (format.bits == 0 || format.bits % 8 != 0 || format.channels == 0) {
        return fail(formatPlace, "invalid format (" + std::to_string(format.channels) + " channels, " +
                                     std::to_string(format.bits) + " bits)");
    }
    if (format.channels > 2) {
        return fail(formatPlace,
                    std::to_string(format.channels) + " channels; only mono and stereo are played");
    }
    std::size_t dataBytes = layout.dataBytes;
    // Drops a partial last frame: with 16-bit stereo a frame is 4 bytes, so 1003 bytes become
    // 1000.
    dataBytes -= dataBytes % (static_cast<std::size_t>(format.bits / 8u) * format.channels);
    if (dataBytes == 0) {
        // dataOffset points at the samples; the chunk itself starts 8 bytes earlier, at its id and
        // size.
        return fail(ChunkPlace("data", layout.dataOffset - 8), "no samples in the data chunk");
    }
    return Decode(name, format, bytes + layout.dataOffset, dataBytes, ContentError{file, formatPlace, ""});
}

// One error line per fault, naming the file and the place.
std::shared_ptr<AudioClip> LogFaults(WavResult read) {
    if (read.ok()) {
        return read.value();
    }
    for (const ContentError& error : read.errors()) {
        std::string where = "'" + error.file + "'";
        // Faults that belong to no single chunk, such as a file that cannot be opened, carry an
        // empty place.
        if (!error.place.empty()) {
            where += ": " + error.place;
        }
        Log::Error("Audio -> " + where + ": " + error.problem);
    }
    return nullptr;
}

} // namespace

ContentResult<std::shared_ptr<AudioClip>> ReadWavFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return WavResult::Fail({file, "", "cannot open the file"});
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    return ReadWavBytes(bytes.data(), bytes.size(), path.stem().string(), file);
}

std::shared_ptr<AudioClip> LoadWavFile(const std::filesystem::path& path) {
    return LogFaults(ReadWavFile(path));
}

std::shared_ptr<AudioClip> ReadWav(const unsigned char* bytes, std::size_t size, const std::string& name,
                                   const std::string& source) {
    return LogFaults(ReadWavBytes(bytes, size, name, source));
}

bool SaveWavFile(const std::filesystem::path& path, const AudioClip& clip) {
    const bool isFloat = clip.format() == SampleFormat::Float32;
    const std::uint16_t bits = isFloat ? 32 : 16;
    const std::size_t count = clip.frameCount() * static_cast<std::size_t>(clip.channels());
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(count * (bits / 8u));
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(clip.channels() * (bits / 8));

    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, isFloat ? kFormatFloat : kFormatPcm);
    PutU16(out, static_cast<std::uint16_t>(clip.channels()));
    PutU32(out, static_cast<std::uint32_t>(clip.sampleRate()));
    // Bytes per second: 44100 Hz in 16-bit stereo gives 44100 x 4 = 176400.
    PutU32(out, static_cast<std::uint32_t>(clip.sampleRate()) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, bits);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (std::size_t i = 0; i < count; ++i) {
        if (isFloat) {
            std::uint32_t v;
            std::memcpy(&v, &clip.floatSamples()[i], sizeof(v));
            PutU32(out, v);
        } else {
            PutU16(out, static_cast<std::uint16_t>(clip.int16Samples()[i]));
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state and the write then does nothing, so this
    // one test covers that case too.
    if (!file) {
        Log::Error("Audio -> cannot write '" + path.string() + "'");
        return false;
    }
    return true;
}

void RegisterAudioFileLoaders(ResourceStore& store) {
    // Registers ReadWavFile rather than LoadWavFile, so the store receives the fault itself
    // instead of a null that has already been logged.
    store.RegisterFileLoader<AudioClip>(".wav",
                                        [](const std::filesystem::path& p) { return ReadWavFile(p); });
}

} // namespace engine
