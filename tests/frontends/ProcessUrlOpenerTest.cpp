/*
 * Starts ordinary command-line programs through the URL opener's spawner and checks that its
 * result agrees with the captured log, and that the child gets its arguments exactly as given. The
 * second check goes through a temporary file that the child writes and the test reads back.
 */
#include "frontends/desktop/ProcessUrlOpener.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The real spawner, with harmless programs: no browser is started.
TEST(ProcessUrlOpener, StartsAProgramAndReportsOneThatCannotStart) {
    engine::LogCapture log;
    EXPECT_TRUE(frontend::ProcessUrlOpener::Spawn({"true", "https://example.com"}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(frontend::ProcessUrlOpener::Spawn({"warden-no-such-program-7f3a", "https://example.com"}));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Platform: could not start 'warden-no-such-program-7f3a'"));
    EXPECT_FALSE(frontend::ProcessUrlOpener::Spawn({}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Platform: no program to start"));
}

TEST(ProcessUrlOpener, ArgumentsArriveUnchangedAndUnsplit) {
    // sh is the program here only to check what it receives: "$#" counts its arguments.
    char path[] = "/tmp/warden_url_argv_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    const std::string tricky = "https://example.com/a;b$(echo c)";
    // After -c and the script, sh takes the next word as $0 and the one after as $1, so the script
    // writes to path and counts one argument, the URL.
    ASSERT_TRUE(frontend::ProcessUrlOpener::Spawn(
        {"sh", "-c", "printf '%s|%s' \"$#\" \"$1\" > \"$0\"", path, tricky}));
    std::string written;
    // The child may still be running here, so the file, created empty by mkstemp, is polled for up
    // to 200 × 10 ms, two seconds.
    for (int attempt = 0; attempt < 200 && written.empty(); ++attempt) {
        usleep(10000);
        if (FILE* f = std::fopen(path, "r")) {
            char buffer[256] = {};
            const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
            std::fclose(f);
            written.assign(buffer, n);
        }
    }
    std::remove(path);
    EXPECT_EQ(written, "1|" + tricky);
}

} // namespace
