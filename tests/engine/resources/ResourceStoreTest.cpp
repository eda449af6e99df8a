/*
 * Exercises a store that hands out shared assets by type and name, whether they were added from
 * code or read from disk. The fixture builds a small tree in a temporary directory, makes it the
 * asset root and registers a loader for .txt, so a file's name in the store is its path below the
 * root without the extension. The tree is deleted after each fixture test.
 */
#include "engine/resources/ResourceStore.h"

#include "engine/core/Engine.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

struct TextAsset {
    std::string text;
};
struct Settings {
    int value = 0;
};

class Resources : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps two tests of this fixture from sharing a tree when they
        // run in parallel.
        root = std::filesystem::temp_directory_path() /
               ("warden-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "sub");
        Write(root / "hello.txt", "hi");
        Write(root / "sub" / "deep.txt", "deep");
        // Empty on purpose: the loader below returns null for empty text, which makes this the
        // broken file.
        Write(root / "broken.txt", "");
        Write(root / "other.bin", "x");
        store.SetAssetRoot(root);
        store.RegisterFileLoader<TextAsset>(
            ".txt", [](const std::filesystem::path& p) -> std::shared_ptr<TextAsset> {
                std::ifstream in(p);
                std::string s((std::istreambuf_iterator<char>(in)), {});
                return s.empty() ? nullptr : std::make_shared<TextAsset>(TextAsset{s});
            });
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    static void Write(const std::filesystem::path& p, const std::string& s) { std::ofstream(p) << s; }

    std::filesystem::path root;
    engine::ResourceStore store;
};

TEST_F(Resources, LoadsByNameFromCodeAndFiles) {
    store.Add("MarlinSettings", std::make_shared<Settings>(Settings{3}));
    EXPECT_EQ(store.Load<Settings>("MarlinSettings")->value, 3);
    EXPECT_EQ(store.Load<TextAsset>("MarlinSettings"), nullptr); // same name, other type
    EXPECT_EQ(store.Load<TextAsset>("hello")->text, "hi");
    EXPECT_EQ(store.Load<TextAsset>("sub/deep")->text, "deep");
    // Comparing shared_ptrs compares addresses, so this holds only if both calls return the same
    // object.
    EXPECT_EQ(store.Load<TextAsset>("hello"), store.Load<TextAsset>("hello")); // cached
    EXPECT_EQ(store.Load<TextAsset>("missing"), nullptr);
    EXPECT_EQ(store.Load<TextAsset>("../escape"), nullptr);
}

TEST_F(Resources, LoadAllReturnsEveryAssetOfTheTypeAndReportsBrokenFiles) {
    store.Add("coded", std::make_shared<TextAsset>(TextAsset{"code"}));
    engine::LogCapture log;
    auto all = store.LoadAll<TextAsset>();
    std::vector<std::string> texts;
    for (auto& a : all) {
        texts.push_back(a->text);
    }
    // broken.txt is left out rather than returned as null, and other.bin has no loader.
    EXPECT_EQ(texts, (std::vector<std::string>{"code", "hi", "deep"})); // by name: coded, hello, sub/deep
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.txt"));
}

TEST(ResourceStoreOnEngine, IsOneStorePerEngine) {
    engine::Engine engine;
    engine.resources().Add("x", std::make_shared<Settings>(Settings{9}));
    EXPECT_EQ(engine.resources().Load<Settings>("x")->value, 9);
}

} // namespace
