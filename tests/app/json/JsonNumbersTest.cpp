// Numbers that do not fit the field they are read into, through both clients: the field keeps
// its value, one warning names the number, and nothing undefined happens on the way.

#include "app/json/JsonClient.h"
#include "app/json/JsonTestTypes.h"
#include "engine/core/Log.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using json_test::CellSave;
using json_test::Meter;

struct NumberCase {
    const char* field;
    const char* number; // as written in the JSON text
    bool fits;
    std::function<void(Meter&)> read; // what the fitting number changes
};

// One object with every field, `field` written as `number`.
std::string MeterJson(const std::string& field, const std::string& number) {
    const std::pair<const char*, const char*> fields[] = {{"count", "5"},  {"small", "7"},    {"big", "9"},
                                                          {"rate", "0.5"}, {"exact", "0.25"}, {"list", "[]"}};
    std::string text = "{";
    for (const auto& [name, value] : fields) {
        text +=
            std::string(text.size() > 1 ? "," : "") + "\"" + name + "\":" + (field == name ? number : value);
    }
    return text + "}";
}

TEST(FullJsonClient, NumbersThatDoNotFitTheirFieldKeepItWithOneWarning) {
    const NumberCase cases[] = {
        {"count", "1e10", false, nullptr},
        {"count", "4294967297", false, nullptr},
        {"count", "1.9", false, nullptr},
        {"count", "2147483648", false, nullptr},
        {"count", "-2147483649", false, nullptr},
        {"count", "-2147483648", true,
         [](Meter& m) {
             m.count = INT_MIN;
         }},
        {"count", "2.0", true,
         [](Meter& m) {
             m.count = 2;
         }},
        {"small", "-1", false, nullptr},
        {"small", "256", false, nullptr},
        {"small", "255", true,
         [](Meter& m) {
             m.small = 255;
         }},
        {"big", "9223372036854775808", false, nullptr},
        {"big", "9.3e18", false, nullptr},
        {"big", "-9223372036854775808", true,
         [](Meter& m) {
             m.big = INT64_MIN;
         }},
        {"rate", "1e39", false, nullptr},
        {"rate", "-3.5e38", false, nullptr},
        {"rate", "3e38", true,
         [](Meter& m) {
             m.rate = 3e38f;
         }},
        {"exact", "18446744073709551615", true,
         [](Meter& m) {
             m.exact = 18446744073709551615.0;
         }},
        {"list", "[1,1e10,3]", false,
         [](Meter& m) {
             m.list = {1, 0, 3};
         }},
    };
    Marlin::FullJsonClient client;
    for (const NumberCase& c : cases) {
        const std::string text = MeterJson(c.field, c.number);
        SCOPED_TRACE(text);
        Meter expected;
        if (c.read) {
            c.read(expected);
        }
        engine::LogCapture log;
        const std::optional<Meter> read = client.TryDeserialize<Meter>(text);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, expected);
        if (c.fits) {
            EXPECT_TRUE(log.Lines().empty());
        } else {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "does not fit")) << log.Lines()[0].text;
            EXPECT_TRUE(log.Contains("'json_test::Meter'")) << log.Lines()[0].text;
        }
    }
    // A wrongly typed value still refuses the whole object, as before.
    engine::LogCapture log;
    EXPECT_FALSE(client.TryDeserialize<Meter>(MeterJson("count", "\"five\"")).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't read 'json_test::Meter'"));
}

TEST(FullJsonClient, ATopLevelNumberThatDoesNotFitReadsAsTheDefault) {
    Marlin::FullJsonClient client;
    engine::LogCapture log;
    EXPECT_EQ(client.Deserialize<int>("1e10"), 0);
    EXPECT_EQ(client.Deserialize<float>("1e39"), 0.0f);
    EXPECT_EQ(log.Count("does not fit"), 2);
}

TEST(SimpleJsonClient, NumbersThatDoNotFitTheirFieldKeepItWithOneWarning) {
    struct Case {
        const char* json;
        const char* warning; // null: it fits
        std::function<void(CellSave&)> read;
    };
    const Case cases[] = {
        {R"({"rate":1e39})", "'rate' holds", nullptr},
        {R"({"rate":-1e39})", "'rate' holds", nullptr},
        {R"({"rate":3.4e38})", nullptr,
         [](CellSave& c) {
             c.rate = 3.4e38f;
         }},
        {R"({"exact":1e300})", nullptr,
         [](CellSave& c) {
             c.exact = 1e300;
         }},
        {R"({"level":1e10})", "'level' expects a whole number in range", nullptr},
        {R"({"level":4294967297})", "'level' expects a whole number in range", nullptr},
        {R"({"level":1.9})", "'level' expects a whole number in range", nullptr},
    };
    Marlin::SimpleJsonClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CellSave expected;
        if (c.read) {
            c.read(expected);
        }
        engine::LogCapture log;
        const std::optional<CellSave> read = client.TryDeserialize<CellSave>(c.json);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, expected);
        if (c.warning != nullptr) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << log.Lines()[0].text;
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
        // What was read writes back as a number, never as null.
        const std::optional<std::string> written = client.Serialize(*read);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->find("null"), std::string::npos) << *written;
    }
}

} // namespace
