#include "support/command_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/profile.h"
#include "testkit/temp_folder.h"

namespace {

// --- Token expansion and split -----------------------------------------------------------

TEST(ExpandTokens, ReplacesEveryExactTokenInOrder) {
    const CommandFolders folders{"/w/drive_c/windows", "/w/drive_c/windows/system32", "/tmp/q"};
    struct Case {
        std::string command;
        std::string expected;
    };
    // Tokens match letter by letter, so the ones in small or mixed letters stay. In the nested
    // case just the inner token is whole: it becomes /tmp/q, with the rest left standing around
    // it.
    const std::vector<Case> cases = {
        {"<TEMP>/x.bat", "/tmp/q/x.bat"},
        {"<temp>/x.bat <Windir>", "<temp>/x.bat <Windir>"},
        {"<WINDIR>/a <WINDIR>/b", "/w/drive_c/windows/a /w/drive_c/windows/b"},
        {"\"<SYSDIR>/hh.exe\" <TEMP>", "\"/w/drive_c/windows/system32/hh.exe\" /tmp/q"},
        {"<TEMP<TEMP>>", "<TEMP/tmp/q>"},
        {"no tokens", "no tokens"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpandTokens(c.command, folders), c.expected) << c.command;
    }
}

TEST(ExpandTokens, LaterTokensAreReplacedInsideEarlierExpansions) {
    // The order of the passes shows when a folder holds a later token.
    EXPECT_EQ(ExpandTokens("<WINDIR>", {"/odd/<TEMP>", "", "/tmp"}), "/odd//tmp");
    // The temporary folder is put in after the Windows folder, so a WINDIR token inside it is not
    // looked at again. In the check above WINDIR goes first, and the TEMP it brings in is still
    // replaced.
    EXPECT_EQ(ExpandTokens("<TEMP>", {"", "", "/odd/<WINDIR>"}), "/odd/<WINDIR>");
    // An empty folder makes its token vanish and leaves the rest, here /x and a blank.
    EXPECT_EQ(ExpandTokens("<SYSDIR>/x <WINDIR>", {}), "/x ");
}

TEST(SplitCommand, CutsProgramFromParameters) {
    struct Case {
        std::string text;
        std::string program;
        std::string parameters;
    };
    const std::vector<Case> cases = {
        {"\"/help/my app.hhp\" /a /b", "/help/my app.hhp", " /a /b"},
        {"\"/help/ABOUTBOX.htm\"", "/help/ABOUTBOX.htm", ""},
        {"/usr/bin/prog one  two three", "/usr/bin/prog", "one  two three"},
        {"/usr/bin/prog", "/usr/bin/prog", ""},
        {"/usr/bin/prog ", "/usr/bin/prog", ""},
        {"\"/help/unclosed quote", "/help/unclosed quote", ""},
        {"\"\"", "", ""},
        {"\"a\"b \"c\"", "a", "b \"c\""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const CommandParts parts =
            SplitCommand(c.text, !c.text.empty() && c.text[0] == '"' ? CommandQuoting::kQuoted
                                                                     : CommandQuoting::kPlain);
        EXPECT_EQ(parts.program, c.program) << c.text;
        EXPECT_EQ(parts.parameters, c.parameters) << c.text;
    }
}

TEST(SplitCommand, TheCommandAsPassedInDecidesWhetherItIsQuoted) {
    // "<WINDIR>" gone empty must not turn a plain command into a quoted one.
    const CommandParts parts = SplitCommand("\"a b\" c", CommandQuoting::kPlain);
    EXPECT_EQ(parts.program, "\"a");
    EXPECT_EQ(parts.parameters, "b\" c");
}

// --- Words of templates and parameters ---------------------------------------------------

TEST(SplitWords, BlanksSeparateAndQuotesGroup) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    // A quote does not end a word, so x"a b"y is one word, and an empty pair gives an empty word.
    // Single quotes, backslashes and shell signs are ordinary characters.
    const std::vector<Case> cases = {
        {"", {}},
        {"   \t ", {}},
        {"a b", {"a", "b"}},
        {"  a \t b  ", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"x\"a b\"y", {"xa by"}},
        {"\"\" b", {"", "b"}},
        {"\"unclosed a b", {"unclosed a b"}},
        {"$(touch x); `id` 'q r' \\ *", {"$(touch", "x);", "`id`", "'q", "r'", "\\", "*"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitWords(c.text), c.words) << c.text;
    }
}

TEST(VerbArguments, TheFileTakesThePlaceOfPercentOne) {
    struct Case {
        std::string programTemplate;
        std::string parameters;
        std::vector<std::string> arguments;
    };
    const std::string file = "/help/my page.htm";
    // An empty or blank template gives xdg-open. The blank in "my page.htm" does not cut the file
    // in two even where %1 has no quotes, as the template's words are settled before the file goes
    // in. Without a %1 the file follows the template's words, ahead of the parameters.
    const std::vector<Case> cases = {
        {"", "", {"xdg-open", file}},
        {"  ", " -x", {"xdg-open", file, "-x"}},
        {"/usr/bin/gedit \"%1\"", "", {"/usr/bin/gedit", file}},
        {"/usr/bin/gedit %1", "", {"/usr/bin/gedit", file}},
        {"\"/opt/my editor/run\" --new", "", {"/opt/my editor/run", "--new", file}},
        {"cp %1 %1.copy", "", {"cp", file, file + ".copy"}},
        {"viewer --file=%1%1", " /a \"b c\"", {"viewer", "--file=" + file + file, "/a", "b c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VerbArguments(c.programTemplate, file, c.parameters), c.arguments)
            << c.programTemplate;
    }
    // The file's own "%1" is not replaced again.
    EXPECT_EQ(VerbArguments("e %1", "/a%1b", ""), (std::vector<std::string>{"e", "/a%1b"}));
}

TEST(VerbPrograms, ComeFromTheProgramsSectionOfTheProfile) {
    CTempFolder folder;
    CProfile profile(folder.File("Quillory.ini"));
    EXPECT_EQ(VerbPrograms::FromProfile(profile).open, "");
    EXPECT_EQ(VerbPrograms::FromProfile(profile).edit, "");
    folder.Write("Quillory.ini",
                 "[Programs]\nopen=/usr/bin/hhw \"%1\"\nedit=/usr/bin/gedit \"%1\"\n");
    // The same profile object now gives the new values, so it does not hold on to what it found
    // before the file was written. The quotes around %1 are part of the value and come off when
    // the template is split into words.
    EXPECT_EQ(VerbPrograms::FromProfile(profile).open, "/usr/bin/hhw \"%1\"");
    EXPECT_EQ(VerbPrograms::FromProfile(profile).edit, "/usr/bin/gedit \"%1\"");
}

}  // namespace
