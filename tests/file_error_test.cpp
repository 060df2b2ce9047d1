// The texts of file errors (support/file_error.h): a cause that is never cut, a path that loses
// its middle, and cuts that never split a UTF-8 character.

#include "support/file_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/display_text.h"

namespace {

TEST(CutText, NeverSplitsAUtf8Character) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string expected;
    };
    const std::string e = "\xC3\xA9";  // é in UTF-8
    const std::vector<Case> cases = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {"ab" + e, 3, "ab"},
        {"ab" + e, 4, "ab" + e},
        {"a\xE2\x82\xAC", 3, "a"},                    // three-byte character
        {"\xE9\xE9\xE9\xE9\xE9", 3, "\xE9\xE9\xE9"},  // Windows-1252: cut where asked
        {"a\x80\x80\x80\x80\x80", 4, "a\x80\x80\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CutText(c.text, c.max), c.expected);
    }
}

TEST(DescribeFileError, ALongPathLosesItsMiddleAndNeverTheCause) {
    struct Case {
        const char* label;
        std::string path;
        std::string start;  ///< what the text begins with
        std::string end;    ///< what it ends with
    };
    const std::string deep = "/very/long" + std::string(240, 'd') + "/more/name.htm";
    const std::string longName = "/data/" + std::string(300, 'n') + ".htm";
    const std::string e = "\xC3\xA9";  // é in UTF-8
    std::string accented = "/";
    for (int i = 0; i < 150; ++i) {
        accented += e;
    }
    const std::vector<Case> cases = {
        {"a short path stays whole", "/home/ann/App.hhp", "/home/ann/App.hhp: Permission denied",
         "/home/ann/App.hhp: Permission denied"},
        {"deep folders go first", deep, "/very/longdd", "dd/more/name.htm: Permission denied"},
        {"a name too long to keep whole keeps its ends", longName, "/data/nnn",
         "nnn.htm: Permission denied"},
        {"UTF-8 characters are kept whole", accented, "/" + e, e + ": Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string text = DescribeFileError(c.path, EACCES);
        EXPECT_LE(text.size(), kMaxFileErrorLength);
        EXPECT_EQ(text.compare(0, c.start.size(), c.start), 0) << text;
        ASSERT_GE(text.size(), c.end.size());
        EXPECT_EQ(text.substr(text.size() - c.end.size()), c.end) << text;
        EXPECT_TRUE(IsValidUtf8(text)) << text;
        if (c.path.size() > 200) {
            // The room is used to the full, but for a character that would be split.
            EXPECT_GE(text.size(), kMaxFileErrorLength - 1);
            EXPECT_NE(text.find("\xE2\x80\xA6"), std::string::npos) << text;  // an ellipsis
        }
    }
    EXPECT_EQ(DescribeFileProblem(deep, "not a regular file").substr(kMaxFileErrorLength - 28),
              "name.htm: not a regular file");
}

}  // namespace
