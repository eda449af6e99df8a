/*
 * Checks writing and reading PNG files without any GL context. A generated image must survive the
 * round trip unchanged, and each failure must return false and log an error naming its cause.
 * Files go to the temporary directory under names that start with the process id.
 */
#include "engine/core/Log.h"
#include "engine/render/gl/RgbaImage.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// Every channel depends on the position, alpha included, so swapped axes, swapped channels or a
// lost alpha all show. Pixel (3, 4) is {60, 120, 7, 252}. The casts wrap above 255, which x * 20
// reaches from x = 13 on.
engine::RgbaImage Gradient(int width, int height) {
    engine::RgbaImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.pixels.insert(image.pixels.end(),
                                {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30),
                                 static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - x)});
        }
    }
    return image;
}

// The process id keeps test processes that run at the same time from touching each other's files.
std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)).string();
}

TEST(Screenshot, APngReadsBackPixelForPixel) {
    // Width and height differ, so an image read with the two exchanged cannot pass.
    const engine::RgbaImage image = Gradient(7, 5);
    const std::string path = TempPath("round-trip.png");
    ASSERT_TRUE(engine::WritePng(path, image));
    engine::RgbaImage read;
    ASSERT_TRUE(engine::ReadPng(path, read));
    std::filesystem::remove(path);
    EXPECT_EQ(read.width, 7);
    EXPECT_EQ(read.height, 5);
    EXPECT_EQ(read.pixels, image.pixels);
    EXPECT_EQ(read.At(3, 0), image.At(3, 0));
    EXPECT_EQ(read.AtScreen(3, 0), image.At(3, 4)) << "screen rows count from the bottom";
}

TEST(Screenshot, FailuresAreOneClearLineAndFalse) {
    struct Case {
        const char* name;
        std::string path;
        engine::RgbaImage image;
        const char* fragment;
    };
    engine::RgbaImage malformed = Gradient(4, 4);
    // 4 x 4 pixels need 64 bytes; 10 leave the size and the data in disagreement.
    malformed.pixels.resize(10);
    const Case cases[] = {
        {"unwritable path", "/nonexistent-dir/shot.png", Gradient(4, 4), "/nonexistent-dir/shot.png"},
        {"empty image", TempPath("empty.png"), engine::RgbaImage{}, "empty or malformed"},
        {"pixels missing", TempPath("short.png"), malformed, "empty or malformed"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(engine::WritePng(c.path, c.image)) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.fragment)) << c.name;
        // A rejected image must not leave an empty or partial file behind, even where the path
        // itself could be written.
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.name;
    }
}

TEST(Screenshot, ReadingAMissingOrBrokenFileFailsWithALine) {
    const std::string broken = TempPath("broken.png");
    {
        std::FILE* f = std::fopen(broken.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Plain text lacks the signature that a PNG file starts with, so the file opens but cannot
        // be decoded.
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    for (const std::string& path : {std::string("/nonexistent/shot.png"), broken}) {
        engine::LogCapture log;
        engine::RgbaImage image;
        EXPECT_FALSE(engine::ReadPng(path, image)) << path;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path)) << path;
        EXPECT_TRUE(image.empty());
    }
    std::filesystem::remove(broken);
}

} // namespace
