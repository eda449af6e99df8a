/*
 * Checks that output to standard error disappears while a QuietStderr lives, comes back
 * afterwards, and is kept when the named environment variable is set. A helper points the
 * descriptor at a temporary file and reads back what arrived.
 */
#include "engine/core/QuietStderr.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace {

// What reaches standard error while `body` runs, read back from a file that stands in for it.
template <class Body> std::string StderrDuring(Body body) {
    // Has to be a writable array, because mkstemp replaces the X characters with the name it
    // chose.
    char path[] = "/tmp/warden-quiet-XXXXXX";
    const int file = ::mkstemp(path);
    // Flushed on both sides of the body, so that buffered text lands on the side of the switch
    // where it was printed.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    body();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    ::unlink(path);
    return text;
}

TEST(QuietStderr, HidesWhatIsPrintedWhileAliveUnlessTheVariableAsksForIt) {
    ::unsetenv("WARDEN_TEST_KEEP_LINES");
    const std::string quiet = StderrDuring([] {
        std::fprintf(stderr, "before\n");
        {
            const engine::QuietStderr hush("WARDEN_TEST_KEEP_LINES");
            std::fprintf(stderr, "library chatter\n");
            // Goes around stdio, so hiding it takes a redirected descriptor and not just a
            // redirected stream.
            [[maybe_unused]] const auto written = ::write(STDERR_FILENO, "raw chatter\n", 12);
        }
        std::fprintf(stderr, "after\n");
    });
    EXPECT_EQ(quiet, "before\nafter\n");

    ::setenv("WARDEN_TEST_KEEP_LINES", "3", 1);
    const std::string kept = StderrDuring([] {
        const engine::QuietStderr hush("WARDEN_TEST_KEEP_LINES");
        std::fprintf(stderr, "library chatter\n");
    });
    ::unsetenv("WARDEN_TEST_KEEP_LINES");
    EXPECT_EQ(kept, "library chatter\n");
}

} // namespace
