/*
 * Tests the catalogue of sandbox scenes: the built-in entries and their registration with an
 * engine, the text that lists them, and the refusal of bad entries. The last two use small
 * catalogues of their own with builders that do nothing, so they do not depend on the real scenes.
 */
#include "sandbox/SandboxCatalog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using sandbox::SandboxCatalog;
using sandbox::SandboxScene;

TEST(SandboxCatalog, HoldsTheFeatureScenesEachRegisteredUnderSandbox) {
    const SandboxCatalog& catalog = SandboxCatalog::Builtin();
    std::set<std::string> names;
    for (const SandboxScene& scene : catalog.scenes()) {
        names.insert(scene.name);
        EXPECT_FALSE(scene.description.empty()) << scene.name;
        // A line break would split the entry in the listing, which gives each scene one line.
        EXPECT_EQ(scene.description.find('\n'), std::string::npos) << scene.name << ": one line";
    }
    // These names must exist, but the catalogue may hold others too.
    for (const char* wanted : {"routines", "crowd", "cameras", "ui", "effects", "audio", "showcase"}) {
        EXPECT_EQ(names.count(wanted), 1u) << wanted;
    }

    engine::Engine engine;
    sandbox::RegisterSandboxScenes(engine, catalog);
    for (const SandboxScene& scene : catalog.scenes()) {
        EXPECT_TRUE(engine.HasScene("sandbox/" + scene.name)) << scene.name;
        EXPECT_FALSE(engine.HasScene(scene.name)) << scene.name << " only under sandbox/";
    }
}

TEST(SandboxCatalog, ListTextLinesUpTheDescriptions) {
    SandboxCatalog catalog;
    auto nothing = [](engine::Engine&, engine::Scene&) {
    };
    ASSERT_TRUE(catalog.Add({"ui", "interface", nothing}));
    ASSERT_TRUE(catalog.Add({"showcase", "the yard", nothing}));
    // The longest name, "showcase", has 8 characters, so "ui" is padded by 6 before the two
    // separating spaces. Entries keep the order they were added in, not the alphabet's.
    EXPECT_EQ(catalog.ListText(), "  ui        interface\n"
                                  "  showcase  the yard\n");
}

TEST(SandboxCatalog, RefusesBadScenesAndKeepsTheGoodOnes) {
    struct Case {
        SandboxScene scene;
        const char* why;
    };
    auto nothing = [](engine::Engine&, engine::Scene&) {
    };
    const Case cases[] = {
        {{"", "no name", nothing}, "it has no name"},
        {{"a/b", "slash", nothing}, "has a '/'"},
        {{"kept", "again", nothing}, "the name is taken"},
        {{"empty", "no builder", nullptr}, "it has no builder"},
    };
    SandboxCatalog catalog;
    // Added first, so that the third case meets a name already in use.
    ASSERT_TRUE(catalog.Add({"kept", "the first", nothing}));
    for (const Case& c : cases) {
        // A new capture for each case, so that a warning from an earlier one cannot satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_FALSE(catalog.Add(c.scene)) << c.why;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.why)) << c.why;
    }
    ASSERT_EQ(catalog.scenes().size(), 1u);
    EXPECT_EQ(catalog.scenes()[0].description, "the first");
    // Find hands out the stored entry itself, not a copy, and null for an unknown name.
    EXPECT_EQ(catalog.Find("kept"), &catalog.scenes()[0]);
    EXPECT_EQ(catalog.Find("missing"), nullptr);
}

} // namespace
