#include "ui/buttons/OpenURLButton.h"

#include "../UiToolkitTestSupport.h"
#include "engine/ui/Button.h"
#include "ui/buttons/UrlOpener.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Driftwood::UI::UrlOpener;
using Driftwood::UI::Buttons::OpenURLButton;

// Keeps every argument vector it is handed instead of starting anything.
class RecordingOpener : public UrlOpener {
public:
    bool Spawn(const std::vector<std::string>& argv) override {
        calls.push_back(argv);
        return true;
    }
    std::vector<std::vector<std::string>> calls;
};

class OpenUrl : public ::testing::Test {
protected:
    void SetUp() override { UrlOpener::SetCurrent(opener); }
    void TearDown() override { UrlOpener::SetCurrent(nullptr); }
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
};

TEST_F(OpenUrl, ButtonPassesAWebAddressAsOneArgumentOfTheDesktopOpener) {
    uikit_test::UiScene ui;
    engine::GameObject& o = ui.Element("Site").gameObject();
    o.AddComponent<engine::Button>();
    o.AddComponent<OpenURLButton>().SetUrl("https://example.com");
    ui.Tap({50, 50});
    ASSERT_EQ(opener->calls.size(), 1u);
    EXPECT_EQ(opener->calls[0], (std::vector<std::string>{"xdg-open", "https://example.com"}));
}

TEST_F(OpenUrl, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    struct Case {
        std::string url;
        bool opened;
    };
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
        opener->calls.clear();
        engine::LogCapture log;
        EXPECT_EQ(Driftwood::UI::OpenURL(c.url), c.opened);
        EXPECT_EQ(Driftwood::UI::IsOpenableUrl(c.url), c.opened);
        if (c.opened) {
            ASSERT_EQ(opener->calls.size(), 1u);
            EXPECT_EQ(opener->calls[0], (std::vector<std::string>{"xdg-open", c.url}));
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_TRUE(opener->calls.empty());
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "OpenURL -> refused to open '"));
        }
    }
}

TEST_F(OpenUrl, RefusalNamesTheAddressWithoutControlCharacters) {
    engine::LogCapture log;
    Driftwood::UI::OpenURL("file:///etc/passwd");
    Driftwood::UI::OpenURL("javascript:x\ny");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused to open 'file:///etc/passwd'"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "refused to open 'javascript:x?y'"));
}

// The real spawner, with harmless programs: no browser is started.
TEST(ProcessUrlOpener, StartsAProgramAndReportsOneThatCannotStart) {
    Driftwood::UI::ProcessUrlOpener spawner;
    engine::LogCapture log;
    EXPECT_TRUE(spawner.Spawn({"true", "https://example.com"}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(spawner.Spawn({"warden-no-such-program-7f3a", "https://example.com"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "UrlOpener -> could not start 'warden-no-such-program-7f3a'"));
    EXPECT_FALSE(spawner.Spawn({}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UrlOpener -> no program to start"));
}

TEST(ProcessUrlOpener, ArgumentsArriveUnchangedAndUnsplit) {
    // sh is the program here only to check what it receives: "$#" counts its arguments.
    char path[] = "/tmp/warden_url_argv_XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    Driftwood::UI::ProcessUrlOpener spawner;
    const std::string tricky = "https://example.com/a;b$(echo c)";
    ASSERT_TRUE(spawner.Spawn({"sh", "-c", "printf '%s|%s' \"$#\" \"$1\" > \"$0\"", path, tricky}));
    std::string written;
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
