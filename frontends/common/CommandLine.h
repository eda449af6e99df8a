#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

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
};

struct CommandLineResult {
    CommandLine options;
    // Empty when the command line was understood; otherwise one line saying what is wrong.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Accepts "--name value" and "--name=value". Never exits or throws.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText(const std::string& program);

} // namespace frontend
