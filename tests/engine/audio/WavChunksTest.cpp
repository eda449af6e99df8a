// The .wav reader's chunk walk, over the 64-bit size type and the 32-bit one of the browser
// build: chunk sizes near 4 GiB, chunks running past the end, and truncated samples.

#include "engine/audio/WavChunks.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::wav_detail::ReadWavLayout;
using engine::wav_detail::WavLayout;

struct Chunk {
    const char* id;
    std::uint32_t declaredSize;
    std::vector<unsigned char> body; // the bytes actually there
};

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
}

std::vector<unsigned char> Riff(const std::vector<Chunk>& chunks) {
    std::vector<unsigned char> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Chunk& chunk : chunks) {
        out.insert(out.end(), chunk.id, chunk.id + 4);
        PutU32(out, chunk.declaredSize);
        out.insert(out.end(), chunk.body.begin(), chunk.body.end());
    }
    return out;
}

// 16-bit PCM mono at 8,000 Hz.
const Chunk kFormat = {"fmt ", 16, {1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0}};

template <class Size>
bool Walk(const std::vector<unsigned char>& file, WavLayout<Size>& layout, std::string& problem) {
    return ReadWavLayout<Size>(file.data(), static_cast<Size>(file.size()), layout, problem);
}

TEST(WavChunks, ChunksRunningPastTheEndAreRefusedWithEitherSizeType) {
    struct Case {
        const char* name;
        std::vector<unsigned char> file;
    };
    const Case cases[] = {
        // 8 + size is exactly 2^32: a 32-bit step lands on the same chunk again, for ever.
        {"size that wraps to the same offset",
         Riff({{"junk", 0xFFFFFFF8u, {}}, kFormat, {"data", 2, {1, 0}}})},
        {"largest size", Riff({{"LIST", 0xFFFFFFFFu, {1, 2, 3}}, kFormat, {"data", 2, {1, 0}}})},
        {"a few bytes too long", Riff({kFormat, {"LIST", 40, std::vector<unsigned char>(20)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavLayout<std::uint32_t> narrow;
        std::string narrowProblem;
        EXPECT_FALSE(Walk(c.file, narrow, narrowProblem));
        EXPECT_NE(narrowProblem.find("runs past the end of the file"), std::string::npos) << narrowProblem;
        WavLayout<std::size_t> wide;
        std::string wideProblem;
        EXPECT_FALSE(Walk(c.file, wide, wideProblem));
        EXPECT_EQ(wideProblem, narrowProblem);

        engine::LogCapture log;
        EXPECT_EQ(engine::ReadWav(c.file.data(), c.file.size(), "clip", "sfx/clip.wav"), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'sfx/clip.wav': the '")) << log.Lines()[0].text;
    }
}

TEST(WavChunks, TruncatedDataKeepsItsWholeFramesWithEitherSizeType) {
    // The data chunk says 4 GiB but holds three bytes: one whole 16-bit frame and half a frame.
    const std::vector<unsigned char> file =
        Riff({{"LIST", 3, {'a', 'b', 'c', 0}}, kFormat, {"data", 0xFFFFFFFFu, {7, 0, 9}}});
    WavLayout<std::uint32_t> narrow;
    std::string problem;
    ASSERT_TRUE(Walk(file, narrow, problem)) << problem;
    EXPECT_TRUE(narrow.hasFormat);
    EXPECT_TRUE(narrow.hasData);
    EXPECT_EQ(narrow.dataOffset, file.size() - 3);
    EXPECT_EQ(narrow.dataBytes, 3u);

    auto clip = engine::ReadWav(file.data(), file.size(), "cut", "cut.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->int16Samples(), std::vector<std::int16_t>{7});
}

} // namespace
