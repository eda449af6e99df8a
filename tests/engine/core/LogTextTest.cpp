// Text from files made safe for a log line.

#include "engine/core/LogText.h"

#include <gtest/gtest.h>

namespace {

TEST(LogText, EscapesControlsReplacesBrokenUtf8AndCutsLongText) {
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    // The NUL case passes a length of 4, or the string would end at the zero byte. The C1 case
    // splits its literal so that the 2 is not read as part of the hex escape. Broken UTF-8 gives
    // one replacement character per bad byte: the two bytes of the cut sequence become two, the
    // three of the surrogate three.
    const Case cases[] = {
        {"plain", "prefs table", "prefs table"},
        {"newline, tab, return", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"escape sequence", "\x1b[31mred", "\\x1b[31mred"},
        {"nul and delete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"backslash doubled", "C:\\n", "C:\\\\n"},
        {"valid UTF-8 kept", "Zelle \xC3\xBC \xE2\x9C\x93 \xF0\x9F\x94\x92",
         "Zelle \xC3\xBC \xE2\x9C\x93 \xF0\x9F\x94\x92"},
        {"C1 control",
         "\xC2\x9B"
         "2J",
         "\\u009b2J"},
        {"stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"invalid lead byte", "\xFF", "\xEF\xBF\xBD"},
        {"cut sequence at the end", "ab\xE2\x9C", "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::LogText(c.in), c.out);
    }
}

TEST(LogText, LongTextIsCutAtACharacterBoundary) {
    // The limit does not include the dots, so 4 allows seven characters of output.
    EXPECT_EQ(engine::LogText(std::string(10, 'x'), 4), "xxxx...");
    // A two-byte character that does not fit whole is left out, never split.
    EXPECT_EQ(engine::LogText("abc\xC3\xBC", 4), "abc...");
    // The limit counts escaped output: two escapes take 4, a third would need 6, so half an escape
    // never appears.
    EXPECT_EQ(engine::LogText("\n\n\n", 5), "\\n\\n...");
    EXPECT_EQ(engine::LogText("abcd", 4), "abcd");
}

} // namespace
