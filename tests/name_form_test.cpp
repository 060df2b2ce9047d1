// A name between the system's form and the form the project's files hold it in: the same bytes
// on Linux; UTF-8 and the ANSI code page on Windows, whose cases are those of Windows-1252, the
// code page of a Western system.

#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/name_form.h"

namespace {

/// What one side gives for one name.
struct Form {
    bool held;
    std::optional<std::string> inFiles;  ///< none where the stand-ins are the system's to choose
};

struct Case {
    const char* label;
    std::string name;  ///< in the system's form
    Form onLinux;
    Form onWindows1252;
};

const Form& Expected(const Case& c) {
#ifdef _WIN32
    return c.onWindows1252;
#else
    return c.onLinux;
#endif
}

TEST(NameFormTest, ANameFitsTheFilesExactlyOrSaysItDoesNot) {
#ifdef _WIN32
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the ANSI code page is " << ::GetACP() << ", not Windows-1252";
    }
#endif
    const std::vector<Case> cases = {
        {"ASCII", "App.hhp", {true, "App.hhp"}, {true, "App.hhp"}},
        {"empty", "", {true, ""}, {true, ""}},
        {"letters the code page holds",
         "Caf\xC3\xA9 \xE2\x82\xAC.htm",
         {true, "Caf\xC3\xA9 \xE2\x82\xAC.htm"},
         {true, "Caf\xE9 \x80.htm"}},
        // No look-alike stands in: "a" for U+0101 would name another file.
        {"a letter with only a look-alike",
         "\xC4\x81.htm",
         {true, "\xC4\x81.htm"},
         {false, "?.htm"}},
        {"Japanese",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.htm",
         {true, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.htm"},
         {false, "???.htm"}},
        {"outside the first plane",
         "\xF0\x9F\x93\x98.htm",
         {true, "\xF0\x9F\x93\x98.htm"},
         {false, std::nullopt}},
        // Windows gives no such name; a help ID's bytes from a damaged header may.
        {"bytes that are no UTF-8", "Caf\xE9.htm", {true, "Caf\xE9.htm"}, {false, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Form& expected = Expected(c);
        std::string inFiles = "left over";
        EXPECT_EQ(NameInProjectFiles(c.name, inFiles), expected.held);
        if (expected.inFiles) {
            EXPECT_EQ(inFiles, *expected.inFiles);
        }
        EXPECT_EQ(NameInProjectFiles(c.name), inFiles);
        if (expected.held) {
            // What fits comes back as it was.
            EXPECT_EQ(SystemNameOf(inFiles), c.name);
        }
    }
}

TEST(NameFormTest, ANameFromTheFilesTakesTheSystemsForm) {
#ifdef _WIN32
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the ANSI code page is " << ::GetACP() << ", not Windows-1252";
    }
#endif
    struct Pair {
        std::string inFiles;
        std::string onLinux;
        std::string onWindows1252;
    };
    const Pair pairs[] = {
        {"HIDD_ABOUTBOX.htm", "HIDD_ABOUTBOX.htm", "HIDD_ABOUTBOX.htm"},
        {"html\\\xDC"
         "bersicht.htm",
         "html\\\xDC"
         "bersicht.htm",
         "html\\\xC3\x9C"
         "bersicht.htm"},
        {"\x80", "\x80", "\xE2\x82\xAC"},
        {"", "", ""},
    };
    for (const Pair& p : pairs) {
#ifdef _WIN32
        EXPECT_EQ(SystemNameOf(p.inFiles), p.onWindows1252) << p.inFiles;
#else
        EXPECT_EQ(SystemNameOf(p.inFiles), p.onLinux) << p.inFiles;
#endif
    }
}

}  // namespace
