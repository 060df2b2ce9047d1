// How the commands turn JSON into text: what a terminal could take for a control is escaped,
// wherever the document goes.

#include "cli/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Dumped, EscapesEveryControlAndKeepsEveryOtherCharacter) {
    struct Case {
        const char* label;
        std::string text;
        std::string dumped;
    };
    const std::vector<Case> cases = {
        {"ESC and BEL", "\x1B]0;x\x07", "\"\\u001b]0;x\\u0007\""},
        {"DEL", "a\x7F", "\"a\\u007f\""},
        {"CSI, DCS and NEL",
         "\xC2\x9B"
         "6n\xC2\x90\xC2\x85",
         "\"\\u009b6n\\u0090\\u0085\""},
        {"an override and an isolate",
         "\xE2\x80\xAE"
         "a\xE2\x81\xA9",
         "\"\\u202ea\\u2069\""},
        {"line and paragraph separators", "\xE2\x80\xA8\xE2\x80\xA9", "\"\\u2028\\u2029\""},
        {"the joiners and the marks", "\xE2\x80\x8D\xE2\x80\x8C\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C",
         "\"\xE2\x80\x8D\xE2\x80\x8C\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C\""},
        {"letters of other scripts", "caf\xC3\xA9 \xE6\xBC\xA2", "\"caf\xC3\xA9 \xE6\xBC\xA2\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dumped(Json(c.text)), c.dumped + "\n") << c.label;
    }
    // The layout's own line feeds and blanks stay what they are.
    EXPECT_EQ(Dumped(Json{{"title", "\xC2\x9B"}}), "{\n  \"title\": \"\\u009b\"\n}\n");
    EXPECT_EQ(DumpedAt(Json{{"t", "\xE2\x80\xAE"}}, "  "), "{\n    \"t\": \"\\u202e\"\n  }");
}

}  // namespace
