/*
 * Exercises a store of named, typed assets against a small directory tree on disk. The Resources
 * fixture writes the files, points the store at them and registers one loader for ".txt". Each
 * test then asks by name and type and looks at what comes back: the asset, or null plus a content
 * error and a log line. The tests after the fixture's own check the error and result types by
 * themselves and the store that an engine owns.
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
    // The order matters: the directories must exist before Write, which does not check its stream.
    void SetUp() override {
        // The test's name is part of the path, so different tests running in parallel processes do
        // not delete each other's files.
        root = std::filesystem::temp_directory_path() /
               ("warden-res-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "sub");
        Write(root / "hello.txt", "hi");
        Write(root / "sub" / "deep.txt", "deep");
        // The one faulty file: it matches the loader's extension, but its empty text makes the
        // loader fail.
        Write(root / "broken.txt", "");
        // No loader takes ".bin", so this file must show up neither as an asset nor as a fault.
        Write(root / "other.bin", "x");
        store.SetAssetRoot(root);
        store.RegisterFileLoader<TextAsset>(
            ".txt", [](const std::filesystem::path& p) -> engine::ContentResult<std::shared_ptr<TextAsset>> {
                std::ifstream in(p);
                std::string s((std::istreambuf_iterator<char>(in)), {});
                if (s.empty()) {
                    return engine::ContentResult<std::shared_ptr<TextAsset>>::Fail(
                        {p.string(), "line 1", "the text is empty"});
                }
                return std::make_shared<TextAsset>(TextAsset{s});
            });
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next step.
    static void Write(const std::filesystem::path& p, const std::string& s) { std::ofstream(p) << s; }

    std::filesystem::path root;
    // A new fixture object is built for each test, so cached assets and errors do not carry over.
    engine::ResourceStore store;
};

TEST_F(Resources, LoadsByNameFromCodeAndFiles) {
    store.Add("MarlinSettings", std::make_shared<Settings>(Settings{3}));
    EXPECT_EQ(store.Load<Settings>("MarlinSettings")->value, 3);
    EXPECT_EQ(store.Load<TextAsset>("MarlinSettings"), nullptr); // same name, other type
    EXPECT_EQ(store.Load<TextAsset>("hello")->text, "hi");
    EXPECT_EQ(store.Load<TextAsset>("sub/deep")->text, "deep");
    EXPECT_EQ(store.Load<TextAsset>("hello"), store.Load<TextAsset>("hello")); // cached
    EXPECT_EQ(store.Load<TextAsset>("missing"), nullptr);
    EXPECT_EQ(store.Load<TextAsset>("../escape"), nullptr);
}

TEST_F(Resources, LoadAllReturnsEveryAssetOfTheTypeAndReportsBrokenFiles) {
    store.Add("coded", std::make_shared<TextAsset>(TextAsset{"code"}));
    // Capturing starts before LoadAll because the broken file is read, and logged, during that
    // call.
    engine::LogCapture log;
    auto all = store.LoadAll<TextAsset>();
    std::vector<std::string> texts;
    for (auto& a : all) {
        texts.push_back(a->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"code", "hi", "deep"})); // by name: coded, hello, sub/deep
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken.txt"));
}

TEST_F(Resources, AFailedFileIsReportedOnceWithItsFileAndPlace) {
    engine::LogCapture log;
    EXPECT_EQ(store.Load<TextAsset>("broken"), nullptr);
    EXPECT_EQ(store.Load<TextAsset>("broken"), nullptr); // not read again
    store.LoadAll<TextAsset>();
    const std::string file = (root / "broken.txt").string();
    // Two loads by name and one LoadAll met the broken file, yet one error is kept. The assertion
    // is fatal because the next line indexes the list.
    ASSERT_EQ(store.contentErrors().size(), 1u);
    EXPECT_EQ(store.contentErrors()[0].Message(), file + ": line 1: the text is empty");
    EXPECT_EQ(log.Count("broken.txt"), 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Resources -> " + file + ": line 1: the text is empty"));
}

TEST_F(Resources, CheckFilesReadsEveryLoadableFileAndReturnsTheFaults) {
    EXPECT_TRUE(store.contentErrors().empty()); // nothing read yet
    const auto& errors = store.CheckFiles();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, (root / "broken.txt").string());
    EXPECT_EQ(store.Load<TextAsset>("sub/deep")->text, "deep"); // sound files were kept
}

TEST_F(Resources, CheckFilesOfSoundContentFindsNothing) {
    // Removed before anything is read; other.bin stays, which shows that a file without a loader
    // is no fault.
    std::filesystem::remove(root / "broken.txt");
    EXPECT_TRUE(store.CheckFiles().empty());
}

TEST(ContentError, MessageNamesTheFileThePlaceAndTheProblem) {
    // The second case has an empty place, which must drop out together with its separator.
    const struct {
        engine::ContentError error;
        const char* message;
    } cases[] = {
        {{"content/level.json", "/zones/3/price", "must be a whole number"},
         "content/level.json: /zones/3/price: must be a whole number"},
        {{"sounds/Coins.wav", "", "cannot open the file"}, "sounds/Coins.wav: cannot open the file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.Message(), c.message);
    }
    auto failed = engine::ContentResult<int>::Fail({"a.json", "line 2", "bad"});
    EXPECT_FALSE(failed.ok());
    ASSERT_EQ(failed.errors().size(), 1u);
    EXPECT_TRUE(engine::ContentResult<int>(4).ok());
}

TEST(ResourceStoreOnEngine, IsOneStorePerEngine) {
    engine::Engine engine;
    engine.resources().Add("x", std::make_shared<Settings>(Settings{9}));
    EXPECT_EQ(engine.resources().Load<Settings>("x")->value, 9);
}

} // namespace
