#include "frontends/common/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using frontend::ParseCommandLine;

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    auto r = ParseCommandLine(
        {"--headless", "--frames", "120", "--data-dir=/tmp/w", "--seed", "42", "--sandbox", "crowd"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.dataDir, "/tmp/w");
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.sandbox, "crowd");
    EXPECT_FALSE(r.options.seconds);

    auto s = ParseCommandLine({"--seconds=2.5", "-h", "--sandbox=list"});
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_DOUBLE_EQ(*s.options.seconds, 2.5);
    EXPECT_TRUE(s.options.help);
    EXPECT_EQ(s.options.sandbox, "list");
    EXPECT_FALSE(ParseCommandLine({"--headless"}).options.sandbox);
}

struct BadCase {
    std::vector<std::string> args;
    const char* messagePart;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, GiveOneClearLine) {
    auto r = ParseCommandLine(GetParam().args);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(GetParam().messagePart), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrors,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option '--bogus'"},
                      BadCase{{"--frames"}, "--frames needs a value"},
                      BadCase{{"--frames", "abc"}, "not 'abc'"}, BadCase{{"--frames", "0"}, "from 1"},
                      BadCase{{"--frames", "12x"}, "not '12x'"},
                      BadCase{{"--frames", "99999999999999999999"}, "whole number"},
                      BadCase{{"--seconds", "-1"}, "above 0"}, BadCase{{"--seconds", "nan"}, "above 0"},
                      BadCase{{"--seed", "-5"}, "0 or more"}, BadCase{{"--data-dir="}, "wants a directory"},
                      BadCase{{"--headless=yes"}, "takes no value"},
                      BadCase{{"--sandbox"}, "--sandbox needs a value"},
                      BadCase{{"--sandbox="}, "'--sandbox list' names them"},
                      BadCase{{"--frames", "5", "--seconds", "1"}, "choose one"}));

} // namespace
