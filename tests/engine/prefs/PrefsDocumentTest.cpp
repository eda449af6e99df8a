/*
 * Feeds preferences text through ParsePrefsDocument and PrefsDocument::Write and checks three
 * outcomes. A sound document comes back with equal values, a document with one bad entry keeps the
 * rest and carries the bad one along, and text without the right envelope is refused with an exact
 * reason. The parse result therefore has two levels: `ok` and `problem` speak for the whole text,
 * `damaged` for single entries.
 */
#include "engine/prefs/PrefsDocument.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

using engine::ParsePrefsDocument;
using engine::PrefsDocument;
using engine::PrefsValue;

// Splices the entries in as they are, so they must already be valid JSON members separated by
// commas: `"J":7` gives `{"warden-prefs":1,"values":{"J":7}}`.
std::string Doc(const std::string& values) {
    return R"({"warden-prefs":1,"values":{)" + values + "}}";
}

TEST(PrefsDocument, EveryValueSurvivesWritingAndReading) {
    PrefsDocument document;
    static constexpr char kBytes[] = "nul\0, high \xff\x80, utf-8 \xc3\xa9";
    // The explicit length keeps the embedded nul, where a plain C string would end after "nul";
    // the 1 leaves out the literal's own terminator.
    const std::string bytes(kBytes, sizeof kBytes - 1);
    // Both ends of the int range, a float with no exact decimal form, one below the smallest
    // normal float, and the infinities, which JSON numbers cannot express. The lowest int is
    // spelled as a subtraction because 2147483648 does not fit an int before it is negated.
    document.values = {
        {"Money", PrefsValue{2147483647}},
        {"Debt", PrefsValue{-2147483647 - 1}},
        {"Volume", PrefsValue{0.1f}},
        {"Tiny", PrefsValue{1e-38f}},
        {"Up", PrefsValue{std::numeric_limits<float>::infinity()}},
        {"Down", PrefsValue{-std::numeric_limits<float>::infinity()}},
        {"Name", PrefsValue{bytes}},
        {"Empty", PrefsValue{std::string()}},
        {std::string("key \xfe with bytes"), PrefsValue{1}},
    };
    const engine::PrefsDocumentParse parsed = ParsePrefsDocument(document.Write());
    ASSERT_TRUE(parsed.ok) << parsed.problem;
    EXPECT_EQ(parsed.document.values, document.values);
    EXPECT_TRUE(parsed.document.damaged.empty());
}

TEST(PrefsDocument, DamagedValuesReadAsMissingAndAreWrittenBackUnchanged) {
    const char* damaged[] = {
        R"("A":{"int":"12"})",        // a string where an int belongs
        R"("B":{"int":2147483648})",  // past the int range
        R"("C":{"int":1.5})",         // not whole
        R"("D":{"float":"abc"})",     // neither a number nor inf
        R"("E":{"float":1e300})",     // past the float range
        R"("F":{"string":12})",       // a number where a string belongs
        R"("G":{"string":"\u0100"})", // a code point no byte maps to
        R"("H":{"bool":true})",       // a type stores do not have
        R"("I":{"int":1,"float":2})", // two values
        R"("J":7)",                   // no type at all
    };
    for (const char* entry : damaged) {
        // The good entry follows the damaged one, so it is found only if parsing goes on past the
        // damage.
        const engine::PrefsDocumentParse parsed =
            ParsePrefsDocument(Doc(std::string(entry) + R"(,"Ok":{"int":3})"));
        ASSERT_TRUE(parsed.ok) << entry;
        EXPECT_EQ(parsed.document.values.size(), 1u) << entry;
        EXPECT_EQ(parsed.document.values.at("Ok"), PrefsValue{3}) << entry;
        ASSERT_EQ(parsed.document.damaged.size(), 1u) << entry;
        // Nothing is lost: the damaged entry goes back out as it came in.
        const engine::PrefsDocumentParse again = ParsePrefsDocument(parsed.document.Write());
        ASSERT_TRUE(again.ok);
        EXPECT_EQ(again.document.damaged, parsed.document.damaged) << entry;
    }
}

TEST(PrefsDocument, TextThatIsNoStoreIsRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"warden-prefs\":1,\"values\":{", "not JSON"},
        {"[1,2]", "not a Warden preferences document"},
        {R"({"values":{}})", "not a Warden preferences document"},
        {R"({"warden-prefs":1,"values":[]})", "not a Warden preferences document"},
        {R"({"warden-prefs":2,"values":{}})", "version 2 is not 1"},
    };
    for (const Case& c : cases) {
        const engine::PrefsDocumentParse parsed = ParsePrefsDocument(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        // The whole message is compared, not a fragment, so rewording a reason means changing this
        // table too.
        EXPECT_EQ(parsed.problem, c.problem) << c.text;
    }
}

} // namespace
