/*
 * Checks how audio clips are built from samples, written to and read from WAV files, and found by
 * name in the resource store. Most WAV tests assemble a file byte by byte with Wav, put it in a
 * temporary folder with WriteBytes and load it, which gives exact control over the header and the
 * place where the file breaks off. Refused input is expected to give a null clip and a logged
 * error, or an error value from ReadWavFile.
 */
#include "engine/audio/AudioClip.h"

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SynthPatches.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;

// A fresh folder per test under the system's temporary directory.
class TempDir {
public:
    TempDir() {
        // There is a current test only while one is running, so a TempDir has to be created inside
        // a test body.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests and parallel runs of the binary out
        // of each other's folders.
        _path = fs::temp_directory_path() / ("warden-audio-" + std::string(info->test_suite_name()) + "-" +
                                             info->name() + "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    // Runs on an early return from a failed ASSERT as well, so the folder goes either way.
    ~TempDir() { fs::remove_all(_path); }
    const fs::path& path() const { return _path; }

private:
    fs::path _path;
};

void WriteBytes(const fs::path& path, const std::vector<unsigned char>& bytes) {
    // Binary mode keeps bytes that look like line ends unchanged. The stream closes on return, so
    // the file is complete before it is loaded.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A minimal WAV file with the given format fields and raw data bytes.
std::vector<unsigned char> Wav(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                               std::uint16_t bits, const std::vector<unsigned char>& data) {
    // Layout that the tests' offsets rely on: RIFF header at bytes 0 to 11, LIST chunk at 12 to
    // 23, format chunk at 24 to 47, data chunk header at 48 and samples from 56.
    std::vector<unsigned char> out;
    // WAV numbers are little-endian, so the low byte goes first: 8000 (0x1F40) becomes 40 1F 00
    // 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tagOf = [&](const char* t) {
        // Copies exactly four characters and leaves out the terminating null.
        out.insert(out.end(), t, t + 4);
    };
    // Bytes per frame: 2 channels of 16 bits give 4.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    tagOf("RIFF");
    u32(static_cast<std::uint32_t>(36 + data.size()));
    tagOf("WAVE");
    tagOf("LIST"); // a chunk the reader must skip
    u32(3);
    out.insert(out.end(), {'a', 'b', 'c', 0}); // odd size, padded
    tagOf("fmt ");
    u32(16);
    u16(tag);
    u16(channels);
    u32(rate);
    u32(rate * block);
    u16(block);
    u16(bits);
    tagOf("data");
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(AudioClip, BadShapesAreRefusedWithAnError) {
    struct Case {
        const char* name;
        std::size_t samples;
        int channels, rate;
        const char* why;
    };
    // Each row breaks one rule. In "half frame", 11 samples over 2 channels leave one sample
    // without a partner.
    const Case cases[] = {{"mono 0", 10, 0, 44100, "0 channels"},
                          {"surround", 12, 6, 44100, "6 channels"},
                          {"slow", 10, 1, 10, "sample rate of 10 Hz"},
                          {"empty", 0, 1, 44100, "no samples"},
                          {"half frame", 11, 2, 44100, "not a whole number"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        EXPECT_EQ(AudioClip::FromFloat(c.name, std::vector<float>(c.samples), c.channels, c.rate), nullptr);
        EXPECT_EQ(AudioClip::FromInt16(c.name, std::vector<std::int16_t>(c.samples), c.channels, c.rate),
                  nullptr);
        // Two reports, one from the float factory and one from the 16-bit one, so both apply the
        // same checks.
        EXPECT_EQ(log.Count(c.why), 2);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("'") + c.name + "'"));
    }
}

TEST(AudioClip, FramesLengthAndSamplesInEitherFormat) {
    // Samples are interleaved, so these six make three stereo frames: (0, 16384), (-32768, 32767)
    // and (100, -100).
    auto stereo = AudioClip::FromInt16("s", {0, 16384, -32768, 32767, 100, -100}, 2, 22050);
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->frameCount(), 3u);
    EXPECT_DOUBLE_EQ(stereo->lengthSeconds(), 3.0 / 22050.0);
    // 16-bit samples are scaled by 32768: 16384 gives 0.5, and -32768 in the next frame gives
    // exactly -1.
    EXPECT_FLOAT_EQ(stereo->SampleAt(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(stereo->SampleAt(1, 0), -1.0f);
    EXPECT_FLOAT_EQ(stereo->SampleAt(3, 0), 0.0f); // past the end
    EXPECT_FLOAT_EQ(stereo->SampleAt(0, 2), 0.0f); // no such channel

    auto mono = AudioClip::FromFloat("m", std::vector<float>(44100, 0.25f), 1, 44100);
    EXPECT_DOUBLE_EQ(mono->lengthSeconds(), 1.0);
    EXPECT_FLOAT_EQ(mono->SampleAt(100), 0.25f);
    // A clip keeps its samples in one format only, so a float clip has no 16-bit data.
    EXPECT_TRUE(mono->int16Samples().empty());
}

TEST(AudioClip, NonFiniteSamplesBecomeSilenceWithAWarning) {
    engine::LogCapture log;
    auto clip = AudioClip::FromFloat("n", {0.5f, std::nanf(""), INFINITY, -0.5f}, 1, 44100);
    ASSERT_NE(clip, nullptr);
    // The bad samples are replaced in place rather than removed, so the clip keeps its length and
    // timing.
    EXPECT_EQ(clip->floatSamples(), (std::vector<float>{0.5f, 0.0f, 0.0f, -0.5f}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 non-finite samples"));
}

TEST(WavFile, SavedClipsLoadBackUnchanged) {
    TempDir dir;
    // Between them the two clips cover both sample formats, mono and stereo, and two channel
    // layouts through the same writer.
    const std::shared_ptr<AudioClip> clips[] = {
        audiotest::SineClip(440, 0.1, 1, engine::SampleFormat::Float32),
        audiotest::SineClip(330, 0.1, 2, engine::SampleFormat::Int16, 0.9f, 22050),
    };
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip->channels());
        // Both rounds use the same path, so the second save also has to replace the first file.
        const fs::path path = dir.path() / "round.wav";
        ASSERT_TRUE(engine::SaveWavFile(path, *clip));
        auto loaded = engine::LoadWavFile(path);
        ASSERT_NE(loaded, nullptr);
        // The clip is named after the file without its extension.
        EXPECT_EQ(loaded->name(), "round");
        EXPECT_EQ(loaded->format(), clip->format());
        EXPECT_EQ(loaded->channels(), clip->channels());
        EXPECT_EQ(loaded->sampleRate(), clip->sampleRate());
        // Compared without a tolerance, because each format is stored as it is and nothing may be
        // rounded on the way.
        EXPECT_EQ(loaded->floatSamples(), clip->floatSamples());
        EXPECT_EQ(loaded->int16Samples(), clip->int16Samples());
    }
}

TEST(WavFile, OtherSampleWidthsDecodeToFloat) {
    struct Case {
        const char* name;
        std::uint16_t tag, bits;
        std::vector<unsigned char> data;
        std::vector<float> samples;
    };
    // 8-bit WAV samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5. 24-bit ones
    // are signed and little-endian: 00 00 40 is 0x400000, half of 8388608, and FF FF FF is -1,
    // which comes out right only if the sign is extended. Tag 3 marks IEEE floats, where 00 00 80
    // 3F is 1.0.
    const Case cases[] = {
        {"8-bit", 1, 8, {128, 255, 0, 192}, {0.0f, 127.0f / 128.0f, -1.0f, 0.5f}},
        {"24-bit", 1, 24, {0, 0, 0x40, 0, 0, 0x80, 0xFF, 0xFF, 0xFF}, {0.5f, -1.0f, -1.0f / 8388608.0f}},
        {"float", 3, 32, {0, 0, 0x80, 0x3F, 0, 0, 0, 0xBF}, {1.0f, -0.5f}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir.path() / "w.wav";
        WriteBytes(path, Wav(c.tag, 1, 8000, c.bits, c.data));
        auto clip = engine::LoadWavFile(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->format(), engine::SampleFormat::Float32);
        EXPECT_EQ(clip->sampleRate(), 8000);
        EXPECT_EQ(clip->floatSamples(), c.samples);
    }
}

TEST(WavFile, BadFilesGiveAnErrorNamingTheFile) {
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* why;
    };
    std::vector<unsigned char> noData = Wav(1, 1, 8000, 16, {});
    // With no samples, the last 8 bytes are the data chunk's tag and size, so the file now ends
    // right after the format chunk, at byte 48.
    noData.resize(noData.size() - 8); // drop the data chunk header
    std::vector<unsigned char> truncatedFormat = Wav(1, 1, 8000, 16, {});
    // 24 bytes come before the format chunk and 8 are its header, so only 10 of its 16 bytes
    // remain and the block size and bit depth are gone.
    truncatedFormat.resize(24 + 8 + 10); // in the middle of the format chunk
    // The cases built with Wav are well formed apart from the one fault named in the last column,
    // so the message can be tied to that fault.
    const Case cases[] = {
        {"text.wav",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'},
         "not a RIFF/WAVE file"},
        {"short.wav", {'R', 'I', 'F', 'F'}, "not a RIFF/WAVE file"},
        {"twelve.wav", Wav(1, 1, 8000, 12, {0, 0}), "invalid format"},
        {"adpcm.wav", Wav(2, 1, 8000, 16, {0, 0}), "unsupported sample format"},
        {"surround.wav", Wav(1, 6, 8000, 16, std::vector<unsigned char>(24)), "6 channels"},
        {"nodata.wav", noData, "no data chunk"},
        {"empty.wav", Wav(1, 2, 8000, 16, {1, 0}), "no samples"}, // less than one frame
        {"cut.wav", truncatedFormat, "format chunk is truncated"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        WriteBytes(dir.path() / c.name, c.bytes);
        EXPECT_EQ(engine::LoadWavFile(dir.path() / c.name), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.why));
        // The quote and colon after the name show that the message is prefixed with the file it is
        // about.
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(c.name) + "':"));
    }
    engine::LogCapture log;
    // This file was never written, so opening it fails before there are any bytes to check.
    EXPECT_EQ(engine::LoadWavFile(dir.path() / "missing.wav"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing.wav': cannot open"));
}

TEST(WavFile, AFaultNamesThePlaceInTheFile) {
    // The faults are read here as error values instead of log lines. The offsets follow from the
    // layout Wav writes: 12 bytes of RIFF header and 12 of LIST put the format chunk at 24, and
    // its 24 bytes put the data chunk at 48.
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* place;
    } cases[] = {
        {"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "header"},
        {"adpcm.wav", Wav(2, 1, 8000, 16, {0, 0}), "'fmt ' chunk at byte 24"},
        {"empty.wav", Wav(1, 2, 8000, 16, {1, 0}), "'data' chunk at byte 48"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir.path() / c.name, c.bytes);
        auto read = engine::ReadWavFile(dir.path() / c.name);
        // Has to stop the test here, since the errors are looked at next.
        ASSERT_FALSE(read.ok());
        ASSERT_EQ(read.errors().size(), 1u);
        EXPECT_EQ(read.errors()[0].file, (dir.path() / c.name).string());
        EXPECT_EQ(read.errors()[0].place, c.place);
    }
}

TEST(WavFile, TruncatedDataKeepsTheWholeFramesThatAreThere) {
    TempDir dir;
    std::vector<unsigned char> bytes = Wav(1, 2, 8000, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    // The data header still promises 8 bytes but 5 are left: 4 make the frame (1, 2), and the last
    // byte cannot fill another frame and is dropped.
    bytes.resize(bytes.size() - 3); // one whole frame and half of the next
    WriteBytes(dir.path() / "cut.wav", bytes);
    auto clip = engine::LoadWavFile(dir.path() / "cut.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->int16Samples(), (std::vector<std::int16_t>{1, 2}));
}

TEST(AudioClipStore, ClipsAreFoundByNameFromCodeAndFromFiles) {
    TempDir dir;
    fs::create_directories(dir.path() / "sfx");
    // The folder and the file name without ".wav" form the name the clip is loaded by further
    // down.
    ASSERT_TRUE(engine::SaveWavFile(dir.path() / "sfx" / "Beep.wav", *audiotest::SineClip(880, 0.05)));

    engine::Engine engine;
    engine.System<engine::AudioSystem>(); // lets the store read .wav files
    auto& store = engine.resources();
    store.SetAssetRoot(dir.path());
    engine::AddClip(store, engine::patches::Click());

    auto beep = store.Load<AudioClip>("sfx/Beep");
    ASSERT_NE(beep, nullptr);
    // The expected length comes from building the same sine again, so no frame count is written
    // into the test.
    EXPECT_EQ(beep->frameCount(), audiotest::SineClip(880, 0.05)->frameCount());
    EXPECT_EQ(store.Load<AudioClip>("sfx/Beep"), beep); // loaded once
    EXPECT_NE(store.Load<AudioClip>("Click"), nullptr);
    // Two clips are the one added from code and the one read from a file; the repeated load of the
    // beep added no third.
    EXPECT_EQ(store.LoadAll<AudioClip>().size(), 2u);
    EXPECT_EQ(store.Load<AudioClip>("sfx/Nothing"), nullptr);

    // The capture starts only here, so the failed lookup above cannot supply the expected error.
    engine::LogCapture log;
    // A null clip, as a failed build would give, is reported as an error instead of ending the
    // program.
    engine::AddClip(store, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "failed to build"));
}

} // namespace
