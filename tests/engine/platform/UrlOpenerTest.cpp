/*
 * Checks which addresses Engine::OpenURL hands to its opener and what it logs when it refuses. A
 * recording opener stands in the engine and keeps the addresses it receives, so the tests can tell
 * an opened address from a refused one.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class EngineOpenUrl : public ::testing::Test {
protected:
    void SetUp() override { engine.SetUrlOpener(opener); }
    engine::Engine engine;
    // Shared with the engine, so the tests can read what was opened.
    std::shared_ptr<engine::RecordingUrlOpener> opener = std::make_shared<engine::RecordingUrlOpener>();
};

TEST_F(EngineOpenUrl, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
    // The last entry gives its length because it holds a zero byte: 20 characters of address, the
    // zero and an x make 22. Without the length the string would end at the zero and become an
    // address that is accepted.
    const Case cases[] = {
        {"https://example.com", true},
        {"http://example.com/path?q=1#top", true},
        {"HTTPS://Example.com", true},
        // No shell is involved, so shell syntax is just part of the one argument.
        {"https://example.com/$(id);`id`|&", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(document.cookie)", false},
        {"JavaScript://example.com/%0Aalert(1)", false},
        {"data:text/html,<script>alert(1)</script>", false},
        {"ftp://example.com", false},
        {"https:example.com", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {std::string("https://example.com/\0x", 22), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each case, and the log capture is new each time, so earlier cases cannot
        // affect the result.
        opener->opened.clear();
        engine::LogCapture log;
        EXPECT_EQ(engine.OpenURL(c.url), c.opened);
        // The free function must give the same answer as the engine for each address.
        EXPECT_EQ(engine::IsOpenableUrl(c.url), c.opened);
        if (c.opened) {
            EXPECT_EQ(opener->opened, std::vector<std::string>{c.url});
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_TRUE(opener->opened.empty());
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Platform: refused to open '"));
        }
    }
}

// The newline in the second address must appear as a question mark, which keeps the message on one
// line; the first address has no such character and is logged unchanged.
TEST_F(EngineOpenUrl, RefusalNamesTheAddressWithoutControlCharacters) {
    engine::LogCapture log;
    engine.OpenURL("file:///etc/passwd");
    engine.OpenURL("javascript:x\ny");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused to open 'file:///etc/passwd'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused to open 'javascript:x?y'"));
}

// The address would pass the checks, so the missing opener alone causes the refusal.
TEST(EngineOpenUrlWithoutOpener, AFrontEndWithoutAnOpenerRefusesWithOneLine) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_FALSE(engine.OpenURL("https://example.com"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Platform: this front end cannot open web addresses"));
}

} // namespace
