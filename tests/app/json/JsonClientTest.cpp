#include "app/json/JsonClient.h"

#include "app/json/JsonTestTypes.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

using json_test::Bed;
using json_test::CellSave;
using json_test::Opaque;
using json_test::Rank;
using json_test::Wallet;

// Gives each listed field a value other than its default, so a field lost on the way out or back
// shows as a difference. notListed stays at its default because it never reaches the text, and the
// round trip compares whole objects.
CellSave SampleCell() {
    CellSave cell;
    cell.level = 3;
    // A float 0.1 widened to double would print as 0.10000000149011612. The expected text has 0.1,
    // so floats must be written in their own shortest form, while exact below covers a real
    // double.
    cell.rate = 0.1f;
    // The quotes have to be escaped in the text, while the two-byte UTF-8 character has to pass
    // through as raw bytes.
    cell.name = "Zelle \"7\" \xC3\xBC";
    cell.rank = Rank::Veteran;
    cell.beds = {1, 2};
    cell.bed = {4, true};
    cell.extra = {{1, false}};
    // Above 127, so the value would turn negative if the byte passed through a signed char.
    cell.small = 200;
    cell.exact = 0.1;
    return cell;
}

int ErrorLines(const engine::LogCapture& log) {
    int count = 0;
    for (const auto& line : log.Lines()) {
        count += line.level == engine::LogLevel::Error ? 1 : 0;
    }
    return count;
}

TEST(SimpleJsonClient, WritesTheListedFieldsInListOrderAndReadsThemBack) {
    Marlin::SimpleJsonClient client;
    const CellSave cell = SampleCell();
    const std::optional<std::string> text = client.Serialize(cell);
    ASSERT_TRUE(text.has_value());
    // Keys follow the field list and not the alphabet, which would put "bed" first. The enum is
    // written as its number, 2, and nested objects and arrays follow the same rules as the top
    // level.
    EXPECT_EQ(*text,
              "{\"level\":3,\"rate\":0.1,\"name\":\"Zelle \\\"7\\\" \xC3\xBC\",\"rank\":2,\"beds\":[1,2],"
              "\"bed\":{\"number\":4,\"taken\":true},\"extra\":[{\"number\":1,\"taken\":false}],"
              "\"small\":200,\"exact\":0.1}");
    // Opened after Serialize, so the empty log at the end speaks for reading alone.
    engine::LogCapture log;
    std::optional<CellSave> read = client.TryDeserialize<CellSave>(*text);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, cell);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(SimpleJsonClient, ReadsIntoANewDefaultObjectAndKeepsWhatItCannotRead) {
    struct Case {
        const char* name;
        const char* json;
        CellSave expected;
        const char* warning; // fragment of the one expected warning, or null
    };
    const CellSave defaults;
    // Applies one change to a copy of the defaults, so each row below states only how its result
    // differs from an untouched object.
    auto with = [&](auto change) {
        CellSave cell = defaults;
        change(cell);
        return cell;
    };
    // A bad field must not spoil its neighbours: "wrong kind" leaves level at 1 but still takes
    // the name "B", and "out of range" rejects 300 for a byte that ends at 255 yet reads level 2.
    // Arrays are all or nothing, so [1,"x",3] leaves beds empty although 1 and 3 are fine.
    // Warnings give the path to the culprit, as in beds[1] or bed.taken.
    const Case cases[] = {
        {"empty object", "{}", defaults, nullptr},
        {"unknown keys ignored", R"({"level":4,"nope":1,"notListed":"x"})",
         with([](CellSave& c) { c.level = 4; }), nullptr},
        {"wrong kind", R"({"level":"four","name":"B"})", with([](CellSave& c) { c.name = "B"; }),
         "Field 'level' expects a whole number in range"},
        {"fraction into an int", R"({"level":1.5})", defaults, "'level' expects a whole number"},
        {"out of range", R"({"small":300,"level":2})", with([](CellSave& c) { c.level = 2; }),
         "'small' expects a whole number in range"},
        {"negative into unsigned", R"({"small":-1})", defaults, "'small'"},
        {"bad array element keeps the whole array", R"({"beds":[1,"x",3]})", defaults, "'beds[1]' expects"},
        {"nested field", R"({"bed":{"number":9,"taken":1}})", with([](CellSave& c) { c.bed.number = 9; }),
         "'bed.taken' expects true or false"},
        {"null float", R"({"rate":null})", defaults, "'rate' expects a number"},
        {"number into a string", R"({"name":5})", defaults, "'name' expects a string"},
        {"object into an array", R"({"beds":{}})", defaults, "'beds' expects an array"},
        {"array into an object", R"({"bed":[]})", defaults, "'bed' expects an object"},
        {"integer into a float", R"({"rate":2})", with([](CellSave& c) { c.rate = 2.0f; }), nullptr},
    };
    Marlin::SimpleJsonClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        std::optional<CellSave> read = client.TryDeserialize<CellSave>(c.json);
        // A field that cannot be read costs a warning and not the object, so even these rows give
        // a value.
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.expected);
        if (c.warning != nullptr) {
            // An assertion and not an expectation, because the lines below index Lines()[0], which
            // needs at least one entry.
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << log.Lines()[0].text;
            EXPECT_TRUE(log.Contains("json_test::CellSave")) << log.Lines()[0].text;
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

// Text that either client must refuse without throwing, with the line it logs.
struct Refusal {
    const char* name;
    const char* json;
    const char* error; // fragment of the one error line; null: refused without a line
};

TEST(SimpleJsonClient, RefusesTextItCannotReadWithOneErrorLine) {
    // "{} x" begins with a complete object, so it is refused only if the client insists on reading
    // to the end of the text.
    const Refusal refusals[] = {
        {"malformed", R"({"level":)",
         "Marlin -> Json -> SimpleJsonClient -> Malformed JSON for 'json_test::CellSave'"},
        {"not an object", "[1,2]", "JSON for 'json_test::CellSave' is not an object"},
        {"trailing garbage", "{} x", "Malformed JSON"},
        {"blank", "  \n", nullptr},
        {"empty", "", nullptr},
    };
    Marlin::SimpleJsonClient client;
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        engine::LogCapture log;
        EXPECT_FALSE(client.TryDeserialize<CellSave>(r.json).has_value());
        // Deserialize has no way to report failure to its caller, so it falls back to a default
        // object.
        EXPECT_EQ(client.Deserialize<CellSave>(r.json), CellSave{});
        if (r.error != nullptr) {
            EXPECT_EQ(ErrorLines(log), 2); // once per call
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, r.error));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

// Wallet has library conversions, but the simple client looks only for a field list, so it is
// refused just like int.
TEST(SimpleJsonClient, TypesWithoutAFieldListAreRefused) {
    Marlin::SimpleJsonClient client;
    engine::LogCapture log;
    EXPECT_FALSE(client.Serialize(5).has_value());
    EXPECT_FALSE(client.Serialize(Wallet{}).has_value());
    // "5" is valid JSON for an int, so 0 shows that the client refused the type and returned a new
    // value.
    EXPECT_EQ(client.Deserialize<int>("5"), 0);
    EXPECT_EQ(ErrorLines(log), 3);
    EXPECT_TRUE(log.Contains("Marlin -> Json -> SimpleJsonClient -> 'int' has no serializable fields"));
    EXPECT_TRUE(log.Contains("'json_test::Wallet' has no serializable fields"));
}

TEST(SimpleJsonClient, TextThatIsNotUtf8CannotBeWritten) {
    Marlin::SimpleJsonClient client;
    CellSave cell;
    // Neither byte can occur in UTF-8. The failure must arrive as an empty optional and an error
    // line, since an exception leaving Serialize would fail the test.
    cell.name = "\xFF\xFE";
    engine::LogCapture log;
    EXPECT_FALSE(client.Serialize(cell).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't write 'json_test::CellSave'"));
}

TEST(FullJsonClient, RoundTripsThroughTheLibrarysConversions) {
    Marlin::FullJsonClient client;
    Wallet wallet{15, {{"reception", 50}, {"kitchen", 2}}, {"vip"}};
    const std::optional<std::string> text = client.Serialize(wallet);
    ASSERT_TRUE(text.has_value());
    // The library's defaults: compact, keys in its own (sorted) order.
    EXPECT_EQ(*text, R"({"money":15,"piles":{"kitchen":2,"reception":50},"tags":["vip"]})");
    EXPECT_EQ(client.Deserialize<Wallet>(*text), wallet);

    // The library's built-ins need no declaration.
    EXPECT_EQ(client.Serialize(std::vector<int>{1, 2, 3}), "[1,2,3]");
    // A bare string is a complete JSON document here, quotes and escape included. The full client
    // is not limited to objects at the top level.
    EXPECT_EQ(client.Serialize(std::string("a\"b")), R"("a\"b")");
    using Table = std::map<std::string, double>;
    // The parentheses keep the commas inside the braces from splitting the macro's arguments. 0.25
    // is exact in binary, so comparing with == is sound.
    EXPECT_EQ(client.Deserialize<Table>(R"({"x":0.25})"), (Table{{"x", 0.25}}));
    EXPECT_EQ(client.Deserialize<int>(" 42 "), 42);
}

TEST(FullJsonClient, RefusesTextItCannotReadWithOneErrorLine) {
    // Failure has two stages with different messages. Text that does not parse is "Malformed",
    // while text that parses but does not fit Wallet is "Can't read". A missing key falls in the
    // second group, because the generated conversion requires each key and does not fall back to
    // the member's default.
    const Refusal refusals[] = {
        {"malformed", R"({"money":)",
         "Marlin -> Json -> FullJsonClient -> Malformed JSON for 'json_test::Wallet'"},
        {"wrong kind", R"({"money":"lots","piles":{},"tags":[]})", "Can't read 'json_test::Wallet'"},
        {"missing key", R"({"money":1})", "Can't read 'json_test::Wallet'"},
        {"not an object", "[]", "Can't read 'json_test::Wallet'"},
        {"blank", "\t", nullptr},
    };
    Marlin::FullJsonClient client;
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        engine::LogCapture log;
        EXPECT_FALSE(client.TryDeserialize<Wallet>(r.json).has_value());
        if (r.error != nullptr) {
            EXPECT_EQ(ErrorLines(log), 1);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, r.error));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(FullJsonClient, TypesWithoutAConversionAndUnwritableTextAreRefused) {
    Marlin::FullJsonClient client;
    engine::LogCapture log;
    EXPECT_FALSE(client.Serialize(Opaque{}).has_value());
    EXPECT_FALSE(client.TryDeserialize<CellSave>("{}").has_value()); // a field list is not a conversion
    EXPECT_TRUE(
        log.Contains("Marlin -> Json -> FullJsonClient -> 'json_test::Opaque' has no JSON conversion"));
    EXPECT_TRUE(log.Contains("'json_test::CellSave' has no JSON conversion"));
    // 0xC3 opens a two-byte sequence that never ends. std::string does have a conversion, so the
    // failure comes at the writing stage and has a different message from the two above.
    EXPECT_FALSE(client.Serialize(std::string("\xC3")).has_value());
    // The fragment stops after "std::" because the full name of the string type differs between
    // standard libraries.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't write 'std::"));
}

TEST(JsonClients, TextQuotedFromMalformedJsonIsEscapedInTheErrorLine) {
    // A terminal escape and a byte that is not UTF-8, where the parser stops.
    const std::string text = "{\"level\":\xff\x1b[2J}";
    Marlin::SimpleJsonClient simple;
    Marlin::FullJsonClient full;
    engine::LogCapture log;
    EXPECT_FALSE(simple.TryDeserialize<CellSave>(text).has_value());
    EXPECT_FALSE(full.TryDeserialize<Wallet>(text).has_value());
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_TRUE(line.text.find("Malformed JSON") != std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\xff'), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("\xEF\xBF\xBD"), std::string::npos) << line.text;
    }
}

} // namespace
