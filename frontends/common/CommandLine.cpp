/*
 * Turns the argument list into option fields, or into one line of text saying what is wrong.
 * ParseCommandLine walks the arguments once, left to right: two lambdas settle whether an option
 * may or must have a value, and the small parsers above it check numbers and their ranges. The
 * first fault met ends the walk and leaves the options read so far in the result, so a caller has
 * to look at ok() before using them. An option given twice keeps its last value. Nothing here
 * opens a file or starts a run.
 */
#include "frontends/common/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace frontend {
namespace {

// Reads a whole decimal number from min to max, both included, and leaves `out` untouched on
// failure. strtoll by itself skips leading spaces and takes a sign, so a caller that wants digits
// only must check that first, as ParseWindowSize does.
bool ParseWhole(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll reports overflow only through errno and never clears it, so an old error left there
    // would fail a good number.
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    // The end pointer has to reach the end of the text: "12abc" stops after "12" and is refused,
    // as is "abc", where nothing is read.
    if (errno != 0 || end != text.c_str() + text.size() || value < min || value > max) {
        return false;
    }
    out = value;
    return true;
}

bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
    // strtoull accepts a minus sign and wraps the result, so "-1" would become
    // 18446744073709551615; a leading sign is refused before it gets that far.
    if (text.empty() || text[0] == '-' || text[0] == '+') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) {
        return false;
    }
    out = value;
    return true;
}

// Takes fractions, as "0.5", up to one day (24 * 3600 = 86400 seconds). `out` changes only on
// success.
bool ParsePositiveSeconds(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan". The isfinite test is what stops NaN, since both range
    // comparisons are false for it.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0 ||
        value > 24.0 * 3600.0) {
        return false;
    }
    out = value;
    return true;
}

// The words IsOption recognises. One of these standing alone after an option that needs a value is
// taken as the next option and not as that value.
constexpr const char* kOptionNames[] = {"--help",    "-h",           "--headless", "--frames",
                                        "--seconds", "--data-dir",   "--seed",     "--sandbox",
                                        "--window",  "--screenshot", "--report",   "--autopilot",
                                        "--soak",    "--save-log",   "--timeline", "--frame-rate"};

// "--headless" or "--frames=3": an option of ours, as a mistyped value would be one.
bool IsOption(const std::string& arg) {
    // Without an '=' find gives npos and substr keeps the whole argument; "--seed=7" is cut to
    // "--seed".
    const std::string name = arg.substr(0, arg.find('='));
    for (const char* option : kOptionNames) {
        if (name == option) {
            return true;
        }
    }
    return false;
}

} // namespace

// Splits at the first 'x' or 'X': "540x960" gives "540" and "960". A second 'x' ends up in the
// height text, where the digit check refuses it.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) {
        return std::nullopt;
    }
    const std::string widthText = text.substr(0, x);
    const std::string heightText = text.substr(x + 1);
    // Digits only: no signs, spaces or a second 'x'.
    auto digits = [](const std::string& part) {
        // An empty part passes this test, as it holds no wrong character; ParseWhole then refuses
        // it, so "540x" and "x960" still fail.
        return part.find_first_not_of("0123456789") == std::string::npos;
    };
    long long width = 0;
    long long height = 0;
    if (!digits(widthText) || !digits(heightText) || !ParseWhole(widthText, 16, 16384, width) ||
        !ParseWhole(heightText, 16, 16384, height)) {
        return std::nullopt;
    }
    // The casts lose nothing, as both numbers are at most 16384 by now.
    return WindowSize{static_cast<int>(width), static_cast<int>(height)};
}

// Each argument is treated as an option, so `args` must come without the program's name. Problems
// are returned in `error`, and the options are not to be relied on when it is set.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments that begin with "--" are split, and only at the first '=', so
        // "--data-dir=a=b" has the name "--data-dir" and the value "a=b".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // The value is copied out before the name is shortened, because both come from the
            // same string.
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Fetches the value of the current option, from behind the '=' or else from the next
        // argument. On failure it has already set the error, so the branches below just return.
        auto takeValue = [&](std::string& value) {
            if (inlineValue) {
                // An inline value is passed on as it is, even when empty ("--report="); the
                // branches that need some text check for that themselves.
                value = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                result.error = name + " needs a value";
                return false;
            }
            // "--data-dir --headless" forgot the directory; "--data-dir=--headless" means it.
            if (IsOption(args[i + 1])) {
                result.error = name + " needs a value before the option '" + args[i + 1] + "'";
                return false;
            }
            // Moves the loop's index onto the value, so that the loop's own step then goes to the
            // option after it. `args[i]` is no longer the option's name from here on, which is why
            // messages use `name`.
            value = args[++i];
            return true;
        };
        // For options that are either there or not: "--headless=1" is an error, not a way to say
        // yes.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                result.error = name + " takes no value";
                return false;
            }
            target = true;
            return true;
        };

        std::string value;
        if (name == "--help" || name == "-h") {
            if (!flag(o.help)) {
                return result;
            }
        } else if (name == "--headless") {
            if (!flag(o.headless)) {
                return result;
            }
        } else if (name == "--autopilot") {
            if (!flag(o.autopilot)) {
                return result;
            }
        } else if (name == "--soak") {
            if (!flag(o.soak)) {
                return result;
            }
            // The soak run needs the autopilot playing. No option switches it off again, so the
            // order of the arguments makes no difference.
            o.autopilot = true;
        } else if (name == "--save-log") {
            if (!takeValue(value)) {
                return result;
            }
            if (value.empty()) {
                result.error = "--save-log wants the path of a file to append to";
                return result;
            }
            o.saveLog = value;
        } else if (name == "--frame-rate") {
            long long n = 0;
            if (!takeValue(value)) {
                return result;
            }
            // Below 30 a frame outgrows what the game's frame-counted waits and the physics'
            // fixed ticks are tuned for.
            if (!ParseWhole(value, 30, 1000, n)) {
                result.error = "--frame-rate wants a whole number of frames a game second from 30 to "
                               "1000, not '" +
                               value + "'";
                return result;
            }
            o.frameRate = static_cast<int>(n);
        } else if (name == "--frames") {
            long long n = 0;
            if (!takeValue(value)) {
                return result;
            }
            // The upper limit also keeps the number inside an int, so the cast below is exact.
            if (!ParseWhole(value, 1, 100000000, n)) {
                result.error = "--frames wants a whole number from 1 to 100000000, not '" + value + "'";
                return result;
            }
            o.frames = static_cast<int>(n);
        } else if (name == "--seconds") {
            double s = 0;
            if (!takeValue(value)) {
                return result;
            }
            if (!ParsePositiveSeconds(value, s)) {
                result.error =
                    "--seconds wants a number of seconds above 0 and at most 86400, not '" + value + "'";
                return result;
            }
            o.seconds = s;
        } else if (name == "--data-dir") {
            if (!takeValue(value)) {
                return result;
            }
            if (value.empty()) {
                result.error = "--data-dir wants a directory";
                return result;
            }
            // Only an empty text is refused; whether the directory exists or can be made is not
            // looked at here.
            o.dataDir = value;
        } else if (name == "--seed") {
            std::uint64_t seed = 0;
            if (!takeValue(value)) {
                return result;
            }
            if (!ParseUnsigned(value, seed)) {
                result.error = "--seed wants a whole number of 0 or more, not '" + value + "'";
                return result;
            }
            o.seed = seed;
        } else if (name == "--sandbox") {
            if (!takeValue(value)) {
                return result;
            }
            // The name is not compared with the catalogue here; ResolveSandbox decides whether it
            // is "list", a scene or unknown.
            if (value.empty()) {
                result.error = "--sandbox wants a scene name; '--sandbox list' names them";
                return result;
            }
            o.sandbox = value;
        } else if (name == "--window") {
            if (!takeValue(value)) {
                return result;
            }
            // The optional result goes straight into the field and doubles as the success flag;
            // after a bad size the field is empty and the error is set.
            o.window = ParseWindowSize(value);
            if (!o.window) {
                result.error =
                    "--window wants WIDTHxHEIGHT in pixels, each from 16 to 16384 (as 540x960), not '" +
                    value + "'";
                return result;
            }
        } else if (name == "--screenshot") {
            if (!takeValue(value)) {
                return result;
            }
            if (value.empty()) {
                result.error = "--screenshot wants the path of a PNG file to write";
                return result;
            }
            o.screenshot = value;
        } else if (name == "--report") {
            if (!takeValue(value)) {
                return result;
            }
            if (value.empty()) {
                result.error = "--report wants the path of a JSON file to write";
                return result;
            }
            o.report = value;
        } else if (name == "--timeline") {
            if (!takeValue(value)) {
                return result;
            }
            if (value.empty()) {
                result.error = "--timeline wants the path of a CSV file to write";
                return result;
            }
            o.timeline = value;
            // The timeline records the autopilot's play, so asking for it turns the autopilot on,
            // as --soak does.
            o.autopilot = true;
        } else if (name == "--level" || name == "--rename-saveables") {
            if (!takeValue(value)) {
                return result;
            }
            // Both options take a level file's path in the same way; `name` picks the wording here
            // and the field to fill below.
            if (value.empty()) {
                result.error = name + " wants the path of a level file";
                return result;
            }
            (name == "--level" ? o.level : o.renameSaveables) = value;
        } else if (name == "--check-level") {
            // The file is optional: the next argument counts when it is not an option.
            if (inlineValue) {
                // "--check-level=" gives an empty text, which means the shipped file, just as
                // leaving the file out does.
                o.checkLevel = *inlineValue;
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                o.checkLevel = args[++i];
            } else {
                // An empty string is not the same as no value: it says that the check was asked
                // for, on the shipped level, while an unset field means no check.
                o.checkLevel = std::string();
            }
        } else {
            // No value was taken on this path, so `args[i]` is still the argument as typed, with
            // any "=value" part included.
            result.error = "unknown option '" + args[i] + "'";
            return result;
        }
    }
    // Both set an end to the run, so only one may be given. Checking after the loop catches the
    // pair in either order.
    if (o.frames && o.seconds) {
        result.error = "choose one of --frames and --seconds";
    }
    return result;
}

// The ranges and defaults in this text are written by hand; a limit changed in the parser above
// has to be changed here too.
std::string UsageText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "\n"
           "Runs Warden. Without a display (or with --headless) the game runs without a window\n"
           "and prints a report when it ends.\n"
           "\n"
           "Options:\n"
           "  --help            show this text and exit\n"
           "  --headless        run without a window\n"
           "  --frames N        stop after N frames (1/60 s each when headless, 1/30 s with the\n"
           "                    autopilot; default 600 there)\n"
           "  --seconds S       stop after S seconds of running, whatever the game's speed (1/60 s\n"
           "                    per frame when headless; the clock in a window)\n"
           "  --data-dir DIR    keep saved data in DIR instead of the user's data directory\n"
           "  --seed N          seed of the random source, for repeatable runs\n"
           "  --sandbox NAME    run the sandbox scene NAME instead of the game (one scene per\n"
           "                    engine feature); '--sandbox list' names them and exits\n"
           "  --window WxH      window size, or the picture's size when headless (default 540x960)\n"
           "  --screenshot PATH write the last frame as a PNG to PATH when the run ends (headless:\n"
           "                    drawn offscreen, no display needed)\n"
           "  --report PATH     write a JSON summary of the run to PATH when it ends (the wallet,\n"
           "                    the cash piles, paid and remaining prices, the prisoners' counts,\n"
           "                    frames and seconds)\n"
           "  --autopilot       the autopilot plays: headless as fast as the machine allows, with\n"
           "                    one progress line per game minute; in a window at normal speed\n"
           "  --soak            the autopilot plays and the game's invariants are checked every\n"
           "                    frame; a broken one is printed with its frame and seed (exit 4)\n"
           "  --save-log PATH   append each saved key and value to PATH as it is written, with\n"
           "                    the game time\n"
           "  --timeline PATH   the autopilot plays, and the game time of every purchase and the\n"
           "                    wallet and piles every 10 game seconds are written to PATH (CSV)\n"
           "                    when the run ends\n"
           "  --frame-rate N    frames a game second of a headless run, 30 to 1000 (default 60,\n"
           "                    30 with the autopilot); a window paces its own\n"
           "  --level FILE      play the level file FILE instead of assets/levels/prison.json\n"
           "  --check-level [FILE]\n"
           "                    check a level file (default: the shipped one), list its faults and\n"
           "                    duplicated identity keys, and exit: 0 when clean, 1 when not\n"
           "  --rename-saveables FILE\n"
           "                    renumber the identity keys of FILE's saveable objects in hierarchy\n"
           "                    order (BuyingZone_1, BuyingZone_2, ...) and write it back\n"
           "\n"
           "Exit codes: 0 done, 1 a screenshot or the report could not be written, 2 a bad option,\n"
           "3 a bad level file, 4 a broken invariant (--soak).\n";
}

} // namespace frontend
