// What `check` finds, against what the help compiler of Linux, chmcmd (Debian's fp-utils), does
// with the same project: each case compiles a small project as MFC's tools and the workshop
// write them and reads its context numbers back with `chmls extractalias`. Without the two
// programs the cases are skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testkit/temp_folder.h"
#include "tests/cli_process.h"

namespace {

// Walks the folders of PATH, split at ':'. It asks whether the name is there, not whether it can
// be run; an unset PATH counts as an empty one and gives false.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path == nullptr ? "" : path;
    // The end of the text closes the last folder as a ':' would: "/usr/bin:/bin" has 13
    // characters, so the starts are 0 and 9, and the next one, 14, ends the loop.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        std::error_code error;
        // An empty entry, as between two colons, is skipped. The form with an error_code keeps
        // exists from throwing on a folder that cannot be looked into.
        if (end > start &&
            std::filesystem::exists(folders.substr(start, end - start) + "/" + program, error)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

const std::string kHeader =
    "// Generated Help Map file.  Used by App.HHP.\r\n"
    "\r\n"
    "// Commands (ID_* and IDM_*) \r\n"
    "\r\n"
    "// Dialogs (IDD_*) \r\n"
    "#define HIDD_ABOUTBOX                           0x20064\r\n"
    "#define HIDD_MAIN                               0x20065\r\n"
    "\r\n"
    "// Frame Controls (IDW_*) \r\n";

// The cases below look up exact pieces of this text, tabs and line ends included, so a change here
// must keep the `from` of each case findable.
const std::string kProject =
    "[OPTIONS]\r\n"
    "Compiled file=App.chm\r\n"
    "Default topic=MAIN.htm\r\n"
    "Title=App Help\r\n"
    "\r\n"
    "[FILES]\r\n"
    "MAIN.htm\r\n"
    "ABOUTBOX.htm\r\n"
    "\r\n"
    "[ALIAS]\r\n"
    "HIDD_ABOUTBOX\t=\tABOUTBOX.htm\r\n"
    "HIDD_MAIN\t=\tMAIN.htm\r\n"
    "\r\n"
    "[MAP]\r\n"
    "#include HTMLDefines.h\r\n";

std::string Page(const std::string& title) {
    return "<html>\r\n<head>\r\n<title>" + title + "</title>\r\n</head>\r\n<body>\r\n<h1>" + title +
           "</h1>\r\n</body>\r\n</html>\r\n";
}

struct Case {
    const char* label;
    std::string file;  ///< App.hhp or HTMLDefines.h
    std::string from;  ///< empty: the file as it stands
    std::string to;
    std::vector<std::string> kinds;  ///< what check finds
    bool compiles;
    std::vector<std::string> contexts;  ///< what the compiled help maps, "NUMBER=PAGE"
};

/// The kinds that check finds in the project, notes too; it has no contents file, which the
/// compiler does not need.
std::vector<std::string> KindsFound(const std::string& projectFile) {
    // The project has neither a contents file nor a resource.h, and with --notes both would be
    // reported in each case; the two kinds are left out to keep the expected lists to the drift
    // itself.
    const CliRun run = RunCli({"check", projectFile, "--json", "--notes", "--ignore", "contents",
                               "--ignore", "no-resource"});
    // One entry for each finding, in the order of check and with repeats: a project without [MAP]
    // gives "map" twice, once for each of its two help IDs.
    std::vector<std::string> kinds;
    for (const auto& finding : nlohmann::json::parse(run.out)) {
        kinds.push_back(finding["kind"].get<std::string>());
    }
    return kinds;
}

/// The context numbers of the compiled help in `folder`, each with its page, in order.
std::vector<std::string> Contexts(const CTempFolder& folder) {
    // chmls runs inside the folder, where its result is read back from App.ali. When that file is
    // not there, Read gives an empty text and the list comes out empty.
    RunProgram("chmls", {"extractalias", "App.chm"}, {}, folder.Path());
    std::vector<std::string> contexts;
    std::string text = folder.Read("App.ali");
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        // chmls names each page by the path the compiler read it from.
        const std::size_t at = line.find(folder.Path());
        // Path() ends with a separator, so cutting it out leaves the bare page name:
        // "helpid131173=" followed by the folder and "MAIN.htm" becomes "helpid131173=MAIN.htm".
        if (at != std::string::npos) {
            line.erase(at, folder.Path().size());
        }
        if (!line.empty()) {
            contexts.push_back(line);
        }
        start = end + 1;
    }
    // Sorted, so that the comparison does not depend on the order in which chmls lists them.
    std::sort(contexts.begin(), contexts.end());
    return contexts;
}

TEST(ChmCompiler, EachFindingIsWhatTheCompilerMeets) {
    if (!OnPath("chmcmd") || !OnPath("chmls")) {
        GTEST_SKIP() << "chmcmd and chmls (Debian's fp-utils) are not installed";
    }
    // The header's values in decimal: 0x20064 is 131172 and 0x20065 is 131173.
    const std::vector<std::string> kBoth{"helpid131172=ABOUTBOX.htm", "helpid131173=MAIN.htm"};
    // Where a case adds an alias line, it goes to the top of [ALIAS], before the project's own
    // lines. So in the case of two alias lines for HIDD_MAIN, the page that keeps 131173 is
    // MAIN.htm, the one of the later line.
    const Case cases[] = {
        {"the project as it should be", "App.hhp", "", "", {}, true, kBoth},
        {"no alias line: the compiler refuses the help ID",
         "App.hhp",
         "HIDD_MAIN\t=\tMAIN.htm\r\n",
         "",
         {"alias"},
         false,
         {}},
        {"an alias to a page that is not there: refused too",
         "App.hhp",
         "HIDD_MAIN\t=\tMAIN.htm",
         "HIDD_MAIN\t=\tGone.htm",
         {"missing"},
         false,
         {}},
        {"no [MAP]: the help compiles without context numbers",
         "App.hhp",
         "[MAP]\r\n#include HTMLDefines.h\r\n",
         "",
         {"map", "map"},
         true,
         {}},
        {"a [FILES] entry in another letter case: the Linux compiler fails",
         "App.hhp",
         "\r\nABOUTBOX.htm\r\n",
         "\r\nAboutBox.htm\r\n",
         {"case"},
         false,
         {}},
        {"an alias page in another letter case: the compiler finds it",
         "App.hhp",
         "=\tABOUTBOX.htm",
         "=\taboutbox.htm",
         {"alias-case"},
         true,
         kBoth},
        {"an alias help ID in other letters: the compiler takes it",
         "App.hhp",
         "HIDD_ABOUTBOX\t=",
         "hidd_AboutBox\t=",
         {},
         true,
         kBoth},
        {"a second alias line to another page: only one page keeps the context number",
         "App.hhp",
         "[ALIAS]\r\n",
         "[ALIAS]\r\nHIDD_MAIN\t=\tABOUTBOX.htm\r\n",
         {"alias-conflict"},
         true,
         kBoth},
        {"an alias for a help ID the header no longer defines: no context number comes of it",
         "App.hhp",
         "[ALIAS]\r\n",
         "[ALIAS]\r\nHIDD_FIND\t=\tMAIN.htm\r\n",
         {"stale-alias"},
         true,
         kBoth},
        {"two help IDs with one value: one context number for two pages",
         "HTMLDefines.h",
         "0x20065",
         "0x20064",
         {"same-value"},
         true,
         {"helpid131172=ABOUTBOX.htm", "helpid131172=MAIN.htm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new folder for each case, so that the App.chm or App.ali of an earlier one cannot be
        // taken for its result.
        CTempFolder folder;
        folder.Write("App.hhp", kProject);
        folder.Write("HTMLDefines.h", kHeader);
        folder.Write("ABOUTBOX.htm", Page("About App"));
        folder.Write("MAIN.htm", Page("App"));
        if (!c.from.empty()) {
            std::string text = folder.Read(c.file);
            // The first place found is the one replaced. The "\r\n" before ABOUTBOX.htm in one
            // case makes that the [FILES] entry, as the alias line has a tab before the name.
            const std::size_t at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.from;
            text.replace(at, c.from.size(), c.to);
            folder.Write(c.file, text);
        }
        // check runs before the compiler, while the folder holds just the four files written
        // above.
        EXPECT_EQ(KindsFound(folder.File("App.hhp")), c.kinds);
        const CliRun compiled = RunProgram("chmcmd", {"App.hhp"}, {}, folder.Path());
        EXPECT_EQ(compiled.exitStatus == 0, c.compiles) << compiled.out << compiled.err;
        // After a refused compilation there is no help whose numbers could be compared.
        if (c.compiles) {
            EXPECT_EQ(Contexts(folder), c.contexts);
        }
    }
}

}  // namespace
