/*
 * Checks how the data directory is chosen from two settings, first through a function given both
 * values directly, then through one that reads the process environment. The table holds the rules:
 * an absolute first value wins, an empty or relative one gives way to the home directory, and a
 * relative or empty home then yields an empty path. The environment test changes real variables,
 * so a scoped guard puts them back.
 */
#include "engine/prefs/DataDirectory.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

TEST(DataDirectory, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/home/ada", "/srv/data/warden"},
        {"/srv/data/", "/home/ada", "/srv/data/warden"},
        {"", "/home/ada", "/home/ada/.local/share/warden"},
        {"relative/data", "/home/ada", "/home/ada/.local/share/warden"},
        {"", "relative-home", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::DataDirectoryFor(c.xdgDataHome, c.home), std::filesystem::path(c.expected))
            << "XDG_DATA_HOME='" << c.xdgDataHome << "' HOME='" << c.home << "'";
    }
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // The text is copied before setenv runs, because setenv may invalidate the pointer
            // getenv returned.
            _old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            // A variable that was unset before must be unset again, since an empty one is a
            // different state.
            unsetenv(_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the string literals used here
    // do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(DataDirectory, DefaultReadsTheEnvironment) {
    ScopedEnv home("HOME", "/home/grace");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/var/xdg");
        EXPECT_EQ(engine::DefaultDataDirectory(), std::filesystem::path("/var/xdg/warden"));
    }
    ScopedEnv xdg("XDG_DATA_HOME", "");
    EXPECT_EQ(engine::DefaultDataDirectory(), std::filesystem::path("/home/grace/.local/share/warden"));
}

} // namespace
