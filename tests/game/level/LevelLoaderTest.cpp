/*
 * Feeds level documents to the loader and checks what comes out: a typed level, or a list of
 * faults that name the file, the place and the problem. The fixture's kinds table drives both
 * halves of the work: a kind's read function checks and copies the fields of a node, and the
 * builder it returns later sets up the created object. Links between objects wait in Defer,
 * because a target may not exist yet when its user is built. The last test works on the raw
 * document instead, renumbering saveable names and writing the text back.
 */
#include "game/level/LevelLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/level/LevelBuild.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A small vocabulary: "crate" (a saveable with a price, a template and an optional target) and
// "spot" (no fields).
class LevelLoaderTest : public ::testing::Test {
protected:
    LevelLoaderTest() {
        // A spot reads nothing and returns an empty builder; name, position, yaw and children are
        // handled by the loader for any kind. Its empty tag keeps it out of the saveables.
        kinds["spot"] = {.saveableTag = "", .read = [](prison::LevelNodeReader&) -> prison::LevelNodeBuilder {
                             return {};
                         }};
        kinds["crate"] = {
            .saveableTag = "Crate_", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                // With no default given, a missing price is a fault, and kNotNegative rejects
                // values below 0. A bad price does not end the reading, so the same node can still
                // report a bad template.
                const int price = node.json.Int("price", std::nullopt, prison::kNotNegative);
                node.Template("look");
                // Has makes the field optional: without it the target stays empty, which the
                // deferred step takes as no link. A name that is given must belong to some object
                // of the document.
                const std::string target = node.json.Has("target") ? node.Reference("target") : "";
                // Both values are captured by copy, since the builder runs after this read
                // function has returned.
                return [price, target](prison::LevelBuild& build, engine::GameObject& object) {
                    object.SetName(object.name() + "#" + std::to_string(price));
                    // The target is copied, but build and object are held by reference, so both
                    // must outlive the deferred call. The price suffix is already in the name by
                    // then, giving "Crate_1#10" and then "Crate_1#10->Hall".
                    build.Defer([&build, &object, target] {
                        if (!target.empty() && build.Find(target) != nullptr) {
                            object.SetName(object.name() + "->" + target);
                        }
                    });
                };
            }};
        // The vocabulary points at the fixture's own table, so kinds has to live as long as it
        // does.
        vocabulary = {.kinds = &kinds, .templates = {"Box"}};
    }

    // A level document around `objects` (JSON text of the array).
    static std::string Level(const std::string& objects, const std::string& rewards = "[40, 110]") {
        // The rewards are spliced in as raw JSON, so a test can pass an empty or faulty array. The
        // text must go on starting with the 12 characters {"format": 1, because the unknown format
        // case replaces exactly those.
        return R"({"format": 1, "settings": {"player": "Box", "CellLevelRewardPerPrisoner": )" + rewards +
               R"(}, "wallet": {"startMoney": 5}, "objects": )" + objects + "}";
    }
    // Gives the messages in the order the loader reports them; the list is empty when the text
    // loads without fault.
    std::vector<std::string> Faults(const std::string& text) {
        std::vector<std::string> lines;
        const auto result = prison::ReadLevelText(text, "fixture.json", vocabulary);
        for (const engine::ContentError& e : result.errors()) {
            lines.push_back(e.Message());
        }
        return lines;
    }

    prison::LevelKindTable kinds;
    prison::LevelVocabulary vocabulary;
};

TEST_F(LevelLoaderTest, ACleanFileGivesTheTuningTheWalletAndTheHierarchy) {
    const auto level = prison::ReadLevelText(
        Level(R"([{"kind": "spot", "name": "Hall", "position": [1, 0, 2], "yaw": 90, "children": [
                   {"kind": "crate", "name": "Crate_1", "price": 10, "look": "Box", "target": "Hall"}]}])"),
        "fixture.json", vocabulary);
    // Stops the test here on a failed read, before value() is used.
    ASSERT_TRUE(level.ok()) << level.errors().front().Message();
    EXPECT_EQ(level.value().startMoney, 5);
    // Index 1 picks the second entry of the default rewards [40, 110].
    EXPECT_EQ(level.value().settings->GetCellReward(1), 110);
    // The document does not set this field, so the 10 comes from the settings' own default.
    EXPECT_EQ(level.value().settings->SecondsTermImprisonment, 10.0f);
    ASSERT_EQ(level.value().objects.size(), 1u);
    EXPECT_EQ(level.value().objects[0].children[0].name, "Crate_1");

    engine::Engine engine;
    prison::LevelBuild build(engine.activeScene());
    // The deferred links have run by the time this returns, so the crate's name is complete
    // without stepping the engine.
    prison::BuildLevelObjects(level.value(), build);
    engine::GameObject* hall = engine.activeScene().Find("Hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->transform().position(), glm::vec3(1, 0, 2));
    ASSERT_EQ(hall->childCount(), 1u);
    // Built with its fields, then linked once every node existed; child positions are local.
    EXPECT_EQ(hall->GetChild(0).name(), "Crate_1#10->Hall");
}

TEST_F(LevelLoaderTest, EachKindOfFaultNamesTheFileThePathAndTheProblem) {
    struct Case {
        const char* what;
        std::string text;
        std::string line;
    };
    // The first text is 13 bytes long, so the parser fails at byte 14, just past its end. A fault
    // inside an array adds the index to the path, as in position/1 for the second coordinate.
    const std::vector<Case> cases = {
        {"not JSON", "{\"format\": 1,", "fixture.json: byte 14: not JSON"},
        {"a number beyond a double", Level(R"([{"kind": "spot", "position": [1e400, 0, 0]}])"),
         "fixture.json: not JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {"not an object", "[1, 2]", "fixture.json: /: is an array, wants an object"},
        {"unknown kind", Level(R"([{"kind": "lamp"}])"),
         "fixture.json: /objects/0/kind: unknown kind \"lamp\""},
        {"unknown template", Level(R"([{"kind": "crate", "name": "Crate_1", "price": 1, "look": "Vase"}])"),
         "fixture.json: /objects/0/look: unknown template \"Vase\""},
        {"unknown reference",
         Level(R"([{"kind": "crate", "name": "Crate_1", "price": 1, "look": "Box", "target": "Nowhere"}])"),
         "fixture.json: /objects/0/target: unknown reference \"Nowhere\" (no object of that name)"},
        {"duplicated identity key", Level(R"([{"kind": "crate", "name": "Crate_1", "price": 1, "look": "Box"},
                   {"kind": "spot", "children": [{"kind": "crate", "name": "Crate_1", "price": 2, "look": "Box"}]}])"),
         "fixture.json: /objects/1/children/0/name: identity key \"Crate_1\" is already used at /objects/0"},
        {"missing field", Level(R"([{"kind": "crate", "name": "Crate_1", "look": "Box"}])"),
         "fixture.json: /objects/0/price: missing field \"price\""},
        {"saveable without a name", Level(R"([{"kind": "crate", "price": 1, "look": "Box"}])"),
         "fixture.json: /objects/0/name: missing field \"name\""},
        {"wrongly typed field",
         Level(R"([{"kind": "crate", "name": "Crate_1", "price": "ten", "look": "Box"}])"),
         "fixture.json: /objects/0/price: is a string, wants a whole number"},
        {"wrongly typed position", Level(R"([{"kind": "spot", "position": [1, "up", 2]}])"),
         "fixture.json: /objects/0/position/1: is a string, wants a number"},
        {"negative price", Level(R"([{"kind": "crate", "name": "Crate_1", "price": -5, "look": "Box"}])"),
         "fixture.json: /objects/0/price: -5 is below 0"},
        {"empty reward table", Level("[]", "[]"),
         "fixture.json: /settings/CellLevelRewardPerPrisoner: is empty"},
        {"negative reward", Level("[]", "[40, -1]"),
         "fixture.json: /settings/CellLevelRewardPerPrisoner/1: -1 is below 0"},
        {"missing format",
         R"({"settings": {"player": "Box", "CellLevelRewardPerPrisoner": [1]}, "objects": []})",
         "fixture.json: /format: missing field \"format\""},
        {"unknown format", Level("[]").replace(0, 12, "{\"format\": 2"),
         "fixture.json: /format: format 2 is not the known format 1"},
        {"missing objects",
         R"({"format": 1, "settings": {"player": "Box", "CellLevelRewardPerPrisoner": [1]}})",
         "fixture.json: /objects: missing field \"objects\""},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = Faults(c.text);
        // An empty list would make lines[0] invalid, so the test stops instead.
        ASSERT_FALSE(lines.empty()) << c.what;
        // Only the start of the first message is compared, which leaves the JSON parser free in
        // the rest of its wording.
        EXPECT_EQ(lines[0].substr(0, c.line.size()), c.line) << c.what << ": " << lines[0];
    }
}

TEST_F(LevelLoaderTest, EveryFaultOfAFileIsListedNotOnlyTheFirst) {
    const std::vector<std::string> lines = Faults(Level(
        R"([{"kind": "crate", "name": "Crate_1", "price": -1, "look": "Vase"}, {"kind": "lamp"},
            {"kind": "spot", "yaw": "north"}])",
        "[]"));
    // Settings are reported before objects, and objects in file order. The first crate gives two
    // of the five faults, for its price and its template.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "fixture.json: /settings/CellLevelRewardPerPrisoner: is empty");
    EXPECT_EQ(lines[1], "fixture.json: /objects/0/price: -1 is below 0");
    EXPECT_EQ(lines[2], "fixture.json: /objects/0/look: unknown template \"Vase\"");
    EXPECT_EQ(lines[3], "fixture.json: /objects/1/kind: unknown kind \"lamp\"");
    EXPECT_EQ(lines[4], "fixture.json: /objects/2/yaw: is a string, wants a number");
}

TEST_F(LevelLoaderTest, AMissingFileIsOneFault) {
    const auto level = prison::ReadLevelFile("/nonexistent/level.json", vocabulary);
    ASSERT_EQ(level.errors().size(), 1u);
    // With no document to point into, the message holds just the file path and the problem.
    EXPECT_EQ(level.errors()[0].Message(), "/nonexistent/level.json: cannot be read (missing or not a file)");
}

TEST_F(LevelLoaderTest, RenamingWritesTheKeysInHierarchyOrderAndKeepsTheRest) {
    prison::LevelDocument document = prison::LevelDocument::parse(Level(
        R"([{"kind": "crate", "name": "B", "price": 1, "look": "Box"},
            {"kind": "spot", "name": "Hall", "children": [{"kind": "crate", "name": "A", "price": 2, "look": "Box"}]},
            {"kind": "crate", "name": "C", "price": 3, "look": "Box"}])"));
    // Both calls need the kinds table: its tags decide which nodes are saveable and how their keys
    // begin. The old names B, A and C play no part in the numbering.
    prison::RenameSaveableNodes(document, kinds);
    const std::vector<prison::SaveableName> names = prison::SaveableNodes(document, kinds);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0].key, "Crate_1");
    EXPECT_EQ(names[1].key, "Crate_2");
    EXPECT_EQ(names[2].key, "Crate_3");
    EXPECT_EQ(document["objects"][1]["name"], "Hall");
    // Written back, the document reads the same and keeps its keys in file order.
    const std::string text = prison::WriteLevelText(document);
    EXPECT_EQ(prison::LevelDocument::parse(text), document);
    EXPECT_LT(text.find("\"format\""), text.find("\"settings\""));
    // The number array must stay on one line in the written text, with a space after the comma.
    EXPECT_NE(text.find("\"CellLevelRewardPerPrisoner\": [40, 110]"), std::string::npos);
}

} // namespace
