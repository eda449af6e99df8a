/*
 * Feeds argument lists to the command line parser and checks the options it returns or the error
 * text it gives. Accepted input is tried with values both as separate arguments and after an
 * equals sign, and options that were not given are checked to stay unset. Refused input runs
 * through a table of arguments paired with a piece of the expected message. The window size parser
 * is also tested directly, at its limits and on malformed text.
 */
#include "frontends/common/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using frontend::ParseCommandLine;

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // Separate values and the equals form are mixed in one call, so neither form may disturb how
    // the arguments after it are read.
    auto r = ParseCommandLine(
        {"--headless", "--frames", "120", "--data-dir=/tmp/w", "--seed", "42", "--sandbox", "crowd"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.dataDir, "/tmp/w");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.sandbox, "crowd");
    // An option that was not given stays empty, which callers can tell apart from any given value.
    EXPECT_FALSE(r.options.seconds);

    auto s = ParseCommandLine({"--seconds=2.5", "-h", "--sandbox=list"});
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_DOUBLE_EQ(*s.options.seconds, 2.5);
    EXPECT_TRUE(s.options.help);
    EXPECT_EQ(s.options.sandbox, "list");
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options.sandbox);

    auto w = ParseCommandLine({"--window", "720x1280", "--screenshot=out/shot.png"});
    ASSERT_TRUE(w.ok()) << w.error;
    EXPECT_EQ(w.options.window, (frontend::WindowSize{720, 1280}));
    EXPECT_EQ(w.options.screenshot, "out/shot.png");
    EXPECT_FALSE(s.options.window);
    EXPECT_FALSE(s.options.screenshot);

    auto rep = ParseCommandLine({"--headless", "--seconds", "30", "--report", "runs/a.json"});
    ASSERT_TRUE(rep.ok()) << rep.error;
    EXPECT_EQ(rep.options.report, "runs/a.json");
    EXPECT_FALSE(s.options.report);

    auto pilot = ParseCommandLine({"--headless", "--autopilot", "--save-log=runs/save.log"});
    ASSERT_TRUE(pilot.ok()) << pilot.error;
    EXPECT_TRUE(pilot.options.autopilot);
    EXPECT_FALSE(pilot.options.soak);
    EXPECT_EQ(pilot.options.saveLog, "runs/save.log");
    // A soak is the autopilot's play with the checks on.
    auto soak = ParseCommandLine({"--soak"});
    ASSERT_TRUE(soak.ok()) << soak.error;
    EXPECT_TRUE(soak.options.soak);
    // The autopilot flag was not passed; asking for a soak turns it on.
    EXPECT_TRUE(soak.options.autopilot);
    // The timeline is the autopilot's too.
    auto timeline = ParseCommandLine({"--headless", "--timeline", "runs/t.csv"});
    ASSERT_TRUE(timeline.ok()) << timeline.error;
    EXPECT_EQ(timeline.options.timeline, "runs/t.csv");
    // Asking for a timeline also turns the autopilot on, but not the soak's checks.
    EXPECT_TRUE(timeline.options.autopilot);
    EXPECT_FALSE(timeline.options.soak);
    EXPECT_FALSE(rep.options.autopilot || rep.options.soak || rep.options.saveLog || rep.options.timeline);

    // 30 and 1000 are the inclusive limits; the error cases further down try 29 and 1001.
    for (const char* rate : {"30", "60", "1000"}) {
        auto r = ParseCommandLine({"--autopilot", "--frame-rate", rate});
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_EQ(r.options.frameRate, std::stoi(rate));
    }
    EXPECT_FALSE(pilot.options.frameRate);
}

TEST(CommandLine, WindowSizes) {
    struct Case {
        const char* text;
        std::optional<frontend::WindowSize> expected;
    };
    // Each side may be from 16 to 16384 inclusive, so 15 and 16385 fail by one. Either case of the
    // letter x separates the sides. Signs, spaces, fractions and a second separator are refused,
    // and a number too large for an integer must give no size rather than a wrapped one.
    const Case cases[] = {
        {"540x960", frontend::WindowSize{540, 960}},
        {"1280X720", frontend::WindowSize{1280, 720}},
        {"16x16", frontend::WindowSize{16, 16}},
        {"16384x16384", frontend::WindowSize{16384, 16384}},
        {"15x960", std::nullopt},
        {"540x16385", std::nullopt},
        {"540", std::nullopt},
        {"x960", std::nullopt},
        {"540x", std::nullopt},
        {"540x960x2", std::nullopt},
        {"+540x960", std::nullopt},
        {"540x-960", std::nullopt},
        {" 540x960", std::nullopt},
        {"540.5x960", std::nullopt},
        {"540*960", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999x960", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frontend::ParseWindowSize(c.text), c.expected) << "'" << c.text << "'";
    }
}

// Arguments that must be refused, with a part of the message that must appear. Matching only a
// part lets the rest of the wording change.
struct BadCase {
    std::vector<std::string> args;
    const char* messagePart;
};
// The command line as typed, in test lists and failures.
void PrintTo(const BadCase& c, std::ostream* os) {
    // GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
    // namespace as BadCase.
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        *os << (i > 0 ? " " : "") << c.args[i];
    }
}

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

// Checks the refusal and its reason separately, so a case that fails for the wrong reason is still
// caught.
TEST_P(CommandLineErrors, GiveOneClearLine) {
    auto r = ParseCommandLine(GetParam().args);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().messagePart), std::string::npos) << r.error;
}

// Numbers must be consumed to the last character, so '12x' fails although it starts with digits. A
// NaN needs its own case because it compares false with everything and could slip past a check
// written as "not above 0". Frames and seconds both limit the run, so giving the two together is
// an error even though each is valid alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown option '--bogus'"}, BadCase{{"--frames"}, "--frames needs a value"},
        BadCase{{"--frames", "abc"}, "not 'abc'"}, BadCase{{"--frames", "0"}, "from 1"},
        BadCase{{"--frames", "12x"}, "not '12x'"},
        BadCase{{"--frames", "99999999999999999999"}, "whole number"},
        BadCase{{"--seconds", "-1"}, "above 0"}, BadCase{{"--seconds", "nan"}, "above 0"},
        BadCase{{"--seed", "-5"}, "0 or more"}, BadCase{{"--data-dir="}, "wants a directory"},
        BadCase{{"--headless=yes"}, "takes no value"}, BadCase{{"--sandbox"}, "--sandbox needs a value"},
        BadCase{{"--sandbox="}, "'--sandbox list' names them"},
        BadCase{{"--window"}, "--window needs a value"},
        BadCase{{"--window", "big"}, "WIDTHxHEIGHT in pixels, each from 16 to 16384 (as 540x960), not 'big'"},
        BadCase{{"--window=0x960"}, "not '0x960'"}, BadCase{{"--screenshot"}, "--screenshot needs a value"},
        BadCase{{"--screenshot="}, "path of a PNG file"}, BadCase{{"--report"}, "--report needs a value"},
        BadCase{{"--report="}, "path of a JSON file"},
        BadCase{{"--report", "--headless"}, "--report needs a value before the option '--headless'"},
        BadCase{{"--frames", "5", "--seconds", "1"}, "choose one"},
        BadCase{{"--autopilot=1"}, "takes no value"}, BadCase{{"--frame-rate", "29"}, "from 30 to 1000"},
        BadCase{{"--frame-rate=1001"}, "not '1001'"}, BadCase{{"--frame-rate", "59.94"}, "not '59.94'"},
        BadCase{{"--save-log="}, "path of a file"},
        BadCase{{"--save-log", "--soak"}, "--save-log needs a value before the option '--soak'"},
        BadCase{{"--timeline="}, "path of a CSV file"},
        BadCase{{"--report", "--timeline"}, "--report needs a value before the option '--timeline'"},
        // A forgotten value: the next option is not taken for it.
        BadCase{{"--data-dir", "--headless"}, "--data-dir needs a value before the option '--headless'"},
        BadCase{{"--screenshot", "--headless"}, "--screenshot needs a value before the option '--headless'"},
        BadCase{{"--sandbox", "--frames=3"}, "before the option '--frames=3'"}));

TEST(CommandLine, AValueThatOnlyLooksLikeAnOptionIsTakenWhenGivenWithEquals) {
    // After an equals sign the text is the value, even when it spells a real option. As a separate
    // argument, '--shot.png' is accepted because it matches no known option, whereas '--headless'
    // in that place would be reported as a missing value.
    auto r = ParseCommandLine({"--data-dir=--headless", "--screenshot", "--shot.png"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(*r.options.dataDir, "--headless");
    EXPECT_EQ(*r.options.screenshot, "--shot.png"); // not an option of ours
    // The text used as the directory must not be read a second time as a flag.
    EXPECT_FALSE(r.options.headless);
}

} // namespace
