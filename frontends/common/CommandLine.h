#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

// A window (or, headless, a picture) size in pixels.
struct WindowSize {
    int width = 540;
    int height = 960;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// What the player or a script asked for on the command line.
struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    // A sandbox scene to run instead of the game; "list" asks for the catalogue.
    std::optional<std::string> sandbox;
    // The window size, or the size of the offscreen picture when headless (default 540 x 960).
    std::optional<WindowSize> window;
    // Write the last frame as a PNG here when the run ends.
    std::optional<std::string> screenshot;
    // Write the run's JSON summary here when the run ends.
    std::optional<std::string> report;
    // The level file to play instead of the shipped one.
    std::optional<std::string> level;
    // Check a level file (empty: the shipped one) and exit.
    std::optional<std::string> checkLevel;
    // The autopilot plays (headless: as fast as the machine allows, 1/30 s a frame).
    bool autopilot = false;
    // Check the game's invariants every frame; implies the autopilot.
    bool soak = false;
    // Write the autopilot's purchases and money over game time here (CSV); implies the autopilot.
    std::optional<std::string> timeline;
    // Append every saved key and value to this file as it is written.
    std::optional<std::string> saveLog;
    // Frames per game second of a headless run (default 60, 30 with the autopilot).
    std::optional<int> frameRate;
    // Renumber the identity keys of a level file's saveable objects and exit.
    std::optional<std::string> renameSaveables;
};

struct CommandLineResult {
    CommandLine options;
    // Empty when the command line was understood; otherwise one line saying what is wrong.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Accepts "--name value" and "--name=value". Never exits or throws.
// "WIDTHxHEIGHT" with whole numbers from 16 to 16384 ("540x960"); none for anything else.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);

} // namespace frontend
