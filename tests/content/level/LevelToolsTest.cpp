/*
 * Runs the level tools on the shipped level and on small temporary files, and checks their exit
 * codes, their report lines and what they leave on disk. CheckLevel reports saveable objects that
 * share a name, and RenameSaveables rewrites the file with numbered names, so a check after a
 * rename must pass. The order of the shipped level's keys is pinned as well, because the numbers
 * follow the hierarchy and an object inserted early would shift those after it.
 */
#include "content/level/LevelTools.h"

#include "content/level/LevelKindTable.h"
#include "content/level/ShippedLevel.h"
#include "game/level/LevelLoader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(WARDEN_SOURCE_DIR) / "assets" / content::kShippedLevelFile;

prison::LevelDocument Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return prison::LevelDocument::parse(text.str());
}

TEST(LevelToolsTest, TheShippedLevelChecksCleanWithTheDuplicateReportAsWritten) {
    const content::LevelToolResult result = content::CheckLevel(kShipped);
    EXPECT_EQ(result.exitCode, 0);
    // The size is asserted before the first line is read. The second line is only counted, so its
    // text is free to change.
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[0], "No objects with the same names were found");
}

// The prison's identity keys, in hierarchy order, are the design's from the first file on: the
// need zones (BuyingZone_1, _2) and cells come with their parts, so the first plot stays
// BuyingZone_3, and the upper floor (cells U1-U8, then helper B and guardian B) follows the whole
// ground floor, so adding it renumbered nothing below.
TEST(LevelToolsTest, TheShippedLevelKeepsTheDesignsIdentityKeys) {
    std::vector<std::string> keys;
    for (const prison::SaveableName& saveable :
         prison::SaveableNodes(Read(kShipped), content::ShippedLevelKinds())) {
        keys.push_back(saveable.key);
    }
    // The reception and the two need zones come first, then the start pile, MoneyKeeper_4, which
    // has no upgrade zone.
    std::vector<std::string> expected = {"UpgradeZone_1", "MoneyKeeper_1", "BuyingZone_1",
                                         "UpgradeZone_2", "MoneyKeeper_2", "BuyingZone_2",
                                         "UpgradeZone_3", "MoneyKeeper_3", "MoneyKeeper_4"};
    // Each cell takes one buying zone and two upgrade zones. Cell 1 gives BuyingZone_3 with
    // UpgradeZone_4 and _5, and cell 8 gives BuyingZone_10 with UpgradeZone_18 and _19.
    for (int n = 1; n <= 8; ++n) {
        expected.push_back("BuyingZone_" + std::to_string(n + 2));
        expected.push_back("PrisonCell" + std::to_string(n));
        expected.push_back("UpgradeZone_" + std::to_string(2 * n + 2));
        expected.push_back("UpgradeZone_" + std::to_string(2 * n + 3));
    }
    // The staircase's zone has no upgrades, so from here on the buying numbers move ahead by one
    // while the upgrade numbers run on from 19.
    expected.push_back("BuyingZone_11");
    // Four staff places, from BuyingZone_12 with UpgradeZone_20 and _21 to BuyingZone_15 with
    // UpgradeZone_26 and _27.
    for (int staff = 0; staff < 4; ++staff) {
        expected.push_back("BuyingZone_" + std::to_string(12 + staff));
        expected.push_back("UpgradeZone_" + std::to_string(20 + 2 * staff));
        expected.push_back("UpgradeZone_" + std::to_string(21 + 2 * staff));
    }
    // The upper cells carry on the same counts: the first is PrisonCell9 with BuyingZone_16 and
    // UpgradeZone_28 and _29, the last PrisonCell16 with BuyingZone_23 and UpgradeZone_42 and _43.
    for (int n = 1; n <= 8; ++n) {
        expected.push_back("BuyingZone_" + std::to_string(n + 15));
        expected.push_back("PrisonCell" + std::to_string(n + 8));
        expected.push_back("UpgradeZone_" + std::to_string(2 * n + 26));
        expected.push_back("UpgradeZone_" + std::to_string(2 * n + 27));
    }
    for (int staff = 0; staff < 2; ++staff) {
        expected.push_back("BuyingZone_" + std::to_string(24 + staff));
        expected.push_back("UpgradeZone_" + std::to_string(44 + 2 * staff));
        expected.push_back("UpgradeZone_" + std::to_string(45 + 2 * staff));
    }
    EXPECT_EQ(keys, expected);
}

TEST(LevelToolsTest, RenamingAFileNumbersItsSaveablesAndACheckThenFindsNoDuplicate) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("warden-rename-" + std::to_string(::getpid()) + ".json");
    {
        // The stream lives in its own block so that it is closed, and the text is on disk, before
        // the tool reads the file.
        std::ofstream out(file);
        out << R"({"format": 1, "settings": {"player": "Player", "CellLevelRewardPerPrisoner": [1]},
                  "objects": [
                    {"kind": "moneyKeeper", "name": "Pile", "models": 4},
                    {"kind": "group", "name": "Hall", "children": [
                      {"kind": "buyingZone", "name": "Pile", "price": 10},
                      {"kind": "moneyKeeper", "name": "Pile", "models": 4}]},
                    {"kind": "upgradeZone", "name": "Pile", "price": 5}]})";
    }
    content::LevelToolResult check = content::CheckLevel(file);
    EXPECT_EQ(check.exitCode, 1);
    // The report has one line for each object that shares the name, not one for each name, so four
    // piles give the same line four times. The group is not counted.
    EXPECT_EQ(std::count(check.lines.begin(), check.lines.end(), "Has identity key : Pile, count : 4"), 4);

    const content::LevelToolResult renamed = content::RenameSaveables(file);
    EXPECT_EQ(renamed.exitCode, 0);
    const prison::LevelDocument document = Read(file);
    // Each kind has its own counter, and the walk goes into children before the next sibling, so
    // the money keeper inside the hall becomes number 2. The group keeps its name because it is
    // not saveable.
    EXPECT_EQ(document["objects"][0]["name"], "MoneyKeeper_1");
    EXPECT_EQ(document["objects"][1]["name"], "Hall");
    EXPECT_EQ(document["objects"][1]["children"][0]["name"], "BuyingZone_1");
    EXPECT_EQ(document["objects"][1]["children"][1]["name"], "MoneyKeeper_2");
    EXPECT_EQ(document["objects"][2]["name"], "UpgradeZone_1");
    check = content::CheckLevel(file);
    EXPECT_EQ(check.exitCode, 0);
    std::filesystem::remove(file);
}

TEST(LevelToolsTest, AFileThatIsNotJsonIsLeftAlone) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("warden-notjson-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(file);
        out << "{ nope";
    }
    const content::LevelToolResult renamed = content::RenameSaveables(file);
    EXPECT_EQ(renamed.exitCode, 1);
    // Read as raw text, since the Read helper would try to parse it as JSON.
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{ nope");
    std::filesystem::remove(file);
}

} // namespace
