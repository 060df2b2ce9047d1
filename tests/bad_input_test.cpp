// Hostile file contents in each of the project's files: the header, the project file, the
// contents file and a page. Whatever they hold, opening the project, refreshing it, making a
// page and adding one to the contents give the normal result or a clear message, nothing
// crashes, and no line of any file is lost. The inputs that can sit in git are in
// tests/corpus/; the huge ones are made here.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "project/page_title.h"
#include "support/file_io.h"
#include "testkit/case_name.h"
#include "testkit/system_texts.h"
#include "tests/hostile_project.h"

namespace {

enum class Role { kHeader, kProjectFile, kContentsFile, kPage };

const char* FileOf(Role role) {
    switch (role) {
        case Role::kHeader:
            return "HTMLDefines.h";
        case Role::kProjectFile:
            return "App.hhp";
        case Role::kContentsFile:
            return "App.hhc";
        case Role::kPage:
            break;
    }
    return "A.htm";
}

constexpr std::size_t kTenMegabytes = 10 * 1024 * 1024;

const char kHeaderStart[] =
    "// Generated Help Map file.\r\n\r\n// Dialogs (IDD_*) \r\n"
    "#define HIDD_A                                  0x20001\r\n"
    "#define HIDD_NEW                                0x20002\r\n";

std::string HelpIdOfTenMegabytes() {
    return kHeaderStart + ("#define HIDD_" + std::string(kTenMegabytes, 'L') + " 0x20003\r\n");
}
std::string HundredThousandHelpIds() {
    std::string header = kHeaderStart;
    for (int id = 0; id < 100000; ++id) {
        header += "#define HIDD_ID" + std::to_string(id) + "                          0x" +
                  std::to_string(0x30000 + id) + "\r\n";
    }
    return header;
}
std::string TitleOfTenMegabytes() {
    return "<html><head><title>" + std::string(kTenMegabytes, 'T') + "</title></head></html>";
}
std::string ProjectLineOfTenMegabytes() {
    return "[OPTIONS]\r\nTitle=" + std::string(kTenMegabytes, 'P') +
           "\r\n[FILES]\r\nA.htm\r\n[ALIAS]\r\nHIDD_A = A.htm\r\n";
}
std::string HundredThousandAliases() {
    std::string project = "[OPTIONS]\r\nTitle=App\r\n[FILES]\r\nA.htm\r\n[ALIAS]\r\n";
    for (int id = 0; id < 100000; ++id) {
        project += "HIDD_ID" + std::to_string(id) + " = ID" + std::to_string(id) + ".htm\r\n";
    }
    return project;
}
std::string ContentsLineOfTenMegabytes() {
    return "<HTML>\r\n<!-- " + std::string(kTenMegabytes, 'C') +
           " -->\r\n<UL>\r\n\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
           "\t\t<param name=\"Name\" value=\"Quillory pages\">\r\n\t\t</OBJECT>\r\n</UL>\r\n";
}
std::string TenMegabytesWithoutLineEnd() {
    return std::string(kTenMegabytes, '<');
}

/// One hostile content: a file of tests/corpus/ or made by `make`, put in place of `role`.
struct ContentCase {
    const char* name;
    Role role;
    const char* corpusFile;
    std::string (*make)();
    /// nullptr: the user is told only that the page was added to the contents; otherwise a
    /// text that some message holds ("" for any message). Every message must be clear.
    const char* told;
};

// A page of a help ID that names no possible file (a NUL byte in it, 10 MB long) cannot be
// made, and a contents file without a list cannot be kept: the user is told. Everything else is
// a normal result.
/// What the system says of a name it cannot take (a NUL byte in it).
const std::string kBadName = BadNameText();

const ContentCase kCases[] = {
    {"binary header", Role::kHeader, "binary.bin", nullptr, nullptr},
    {"binary project file", Role::kProjectFile, "binary.bin", nullptr, nullptr},
    {"binary contents file", Role::kContentsFile, "binary.bin", nullptr,
     "Couldn't maintain Contents file"},
    {"binary page", Role::kPage, "binary.bin", nullptr, nullptr},
    {"NUL bytes in the header", Role::kHeader, "nul_bytes.h", nullptr, kBadName.c_str()},
    {"NUL bytes in the project file", Role::kProjectFile, "nul_bytes.hhp", nullptr, nullptr},
    {"NUL bytes in the contents file", Role::kContentsFile, "nul_bytes.hhc", nullptr, nullptr},
    {"NUL bytes in a page", Role::kPage, "nul_bytes.htm", nullptr, nullptr},
    {"CR-only header", Role::kHeader, "cr_only.h", nullptr, nullptr},
    {"CR-only project file", Role::kProjectFile, "cr_only.hhp", nullptr, nullptr},
    {"CR-only contents file", Role::kContentsFile, "cr_only.hhc", nullptr, nullptr},
    {"CR-only page", Role::kPage, "cr_only.htm", nullptr, nullptr},
    {"mixed line ends in the header", Role::kHeader, "mixed_line_ends.h", nullptr, nullptr},
    {"mixed line ends in the project file", Role::kProjectFile, "mixed_line_ends.hhp", nullptr,
     nullptr},
    {"mixed line ends in the contents file", Role::kContentsFile, "mixed_line_ends.hhc", nullptr,
     nullptr},
    {"mixed line ends in a page", Role::kPage, "mixed_line_ends.htm", nullptr, nullptr},
    {"UTF-16 header", Role::kHeader, "utf16le_bom.h", nullptr, nullptr},
    {"UTF-8 signature on the project file", Role::kProjectFile, "utf8_bom.hhp", nullptr, nullptr},
    {"project file without a last line end", Role::kProjectFile, "no_final_line_end.hhp", nullptr,
     nullptr},
    {"contents file without a last line end", Role::kContentsFile, "no_final_line_end.hhc", nullptr,
     nullptr},
    {"contents file of line feeds only", Role::kContentsFile, "lone_lf.hhc", nullptr,
     "Couldn't maintain Contents file"},
    {"empty header", Role::kHeader, "empty.h", nullptr, nullptr},
    {"empty project file", Role::kProjectFile, "empty.hhp", nullptr, nullptr},
    {"empty contents file", Role::kContentsFile, "empty.hhc", nullptr,
     "Couldn't maintain Contents file"},
    {"empty page", Role::kPage, "empty.htm", nullptr, nullptr},
    {"help ID of 10 MB", Role::kHeader, nullptr, HelpIdOfTenMegabytes, ""},
    {"100,000 help IDs", Role::kHeader, nullptr, HundredThousandHelpIds, nullptr},
    {"title of 10 MB", Role::kPage, nullptr, TitleOfTenMegabytes, nullptr},
    {"project file line of 10 MB", Role::kProjectFile, nullptr, ProjectLineOfTenMegabytes, nullptr},
    {"project file of 100,000 aliases", Role::kProjectFile, nullptr, HundredThousandAliases,
     nullptr},
    {"contents file line of 10 MB", Role::kContentsFile, nullptr, ContentsLineOfTenMegabytes,
     nullptr},
    {"contents file of 10 MB without a line end", Role::kContentsFile, nullptr,
     TenMegabytesWithoutLineEnd, "Couldn't maintain Contents file"},
    {"page of 10 MB without a line end", Role::kPage, nullptr, TenMegabytesWithoutLineEnd, nullptr},
};

void PrintTo(const ContentCase& input, std::ostream* out) {
    *out << input.name;
}

std::string BytesOf(const ContentCase& input) {
    if (input.make != nullptr) {
        return input.make();
    }
    std::string bytes;
    std::string error;
    EXPECT_TRUE(
        ReadWholeFile(std::string(QUILLORY_CORPUS_DIR "/") + input.corpusFile, bytes, error))
        << error;
    return bytes;
}

class BadInputTest : public HostileProjectTest, public ::testing::WithParamInterface<ContentCase> {
protected:
    /// Puts `bytes` in place of the file of `role`, then opens, refreshes, makes the page of
    /// HIDD_NEW and adds A.htm to the contents, checking each step.
    void Run(const ContentCase& input, const std::string& bytes) {
        const std::string file = FileOf(input.role);
        folder.Write(file, bytes);
        const FolderSnapshot before = TakeSnapshot(folder.Path());

        OpenAndRefresh();
        EXPECT_EQ(TakeSnapshot(folder.Path()), before) << "a refresh wrote";
        ExpectNormalRows(input.role, bytes);

        // The hostile help IDs sit among the first rows or last.
        const int rowCount = project.Rows().RowCount();
        for (int row = 1; row < rowCount; ++row) {
            if (row <= 5 || row == rowCount - 1) {
                MakePage(row);
            }
        }
        if (Focus(kColumnFileName, "A.htm")) {
            project.AddFocusedPageToContents();
        }
        Refresh(2);

        ExpectClearMessages();
        if (input.told == nullptr) {
            ASSERT_EQ(user.messages.size(), 1u) << user.messages.front().substr(0, 300);
            EXPECT_TRUE(Told("was added to")) << user.messages.front();
        } else {
            EXPECT_TRUE(Told(input.told));
        }
        ExpectNothingLost(before);
    }

    /// What the refresh shows of the hostile file is what its rules give for those bytes.
    void ExpectNormalRows(Role role, const std::string& bytes) {
        const int row = RowOf("A.htm");
        ASSERT_GE(row, 0);
        const CRowTable& rows = project.Rows();
        const std::string listed = bytes.find("A.htm") != std::string::npos ? "Y" : "";
        if (role == Role::kPage) {
            EXPECT_EQ(rows.CellText(row, kColumnPageTitle), ExtractPageTitle(bytes, "A.htm"));
        } else if (role == Role::kProjectFile) {
            EXPECT_EQ(rows.CellText(row, kColumnInProject), listed);
        } else if (role == Role::kContentsFile) {
            EXPECT_EQ(rows.CellText(row, kColumnInContents), listed);
        }
    }
};

TEST_P(BadInputTest, GivesTheNormalResultOrAClearMessage) {
    Run(GetParam(), BytesOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadInputTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
