#include "project/help_id_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

/// The start of a header as makehm writes it, up to the dialog section's marker.
const Lines kMakehmStart{
    "// Generated Help Map file.  Used by App.HHP.",           "", "// Commands (ID_* and IDM_*) ",
    "#define HID_FILE_NEW                            0x1E100", "", "// Dialogs (IDD_*) ",
};

Lines WithStart(const Lines& rest) {
    Lines lines = kMakehmStart;
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

std::vector<std::string> HiddenNames(const HelpIdHeader& header) {
    std::vector<std::string> names;
    for (const HeaderDefine& define : header.hidden) {
        // Name and line are joined, as in "HIDD_MAIN@9", so one comparison covers both and a
        // failure shows both.
        names.push_back(define.name + "@" + std::to_string(define.line));
    }
    return names;
}

TEST(ScanHelpIdHeader, FindsTheMarkerAndTheHelpIdsItsSectionHides) {
    struct Case {
        const char* label;
        Lines lines;
        int markerLine;
        // This stays 0 when the section hides nothing, even if a blank line follows its defines,
        // as in the first case.
        int sectionEndLine;
        std::vector<std::string> hidden;
    };
    const Case cases[] = {
        {"as makehm writes it",
         WithStart({"#define HIDD_ABOUTBOX                           0x20064",
                    "#define HIDD_MAIN                               0x20065", "",
                    "// Frame Controls (IDW_*) ", "#define HIDW_TOOLBAR 0x5E800"}),
         6,
         0,
         {}},
        {"a blank line right below the marker hides every help ID after it",
         WithStart({"", "#define HIDD_ABOUTBOX 0x20064", "#define HIDD_MAIN 0x20065", "",
                    "// Frame Controls (IDW_*) ", "#define HIDD_LATER 0x5E800"}),
         6,
         7,
         {"HIDD_ABOUTBOX@8", "HIDD_MAIN@9"}},
        {"a comment line inside the section",
         WithStart({"#define HIDD_ABOUTBOX 0x20064", "  // the option pages",
                    "#define HIDD_OPTIONS 0x20082"}),
         6,
         0,
         {}},
        {"a define with blanks in front ends the section",
         WithStart({"#define HIDD_ABOUTBOX 0x20064", " #define HIDD_OPTIONS 0x20082",
                    "#define HIDD_MAIN 0x20065"}),
         6,
         8,
         {"HIDD_MAIN@9"}},
        {"a localised marker", {"// 对话框(IDD_*)", "", "#define HIDD_A 1"}, 1, 2, {"HIDD_A@3"}},
        {"no marker", {"#define HIDD_A 1"}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const HelpIdHeader header = ScanHelpIdHeader(c.lines);
        EXPECT_EQ(header.markerLine, c.markerLine);
        EXPECT_EQ(header.sectionEndLine, c.sectionEndLine);
        EXPECT_EQ(HiddenNames(header), c.hidden);
    }
}

// Defines above the marker are kept too, blanks or a tab may part name and value, and values stay
// text. "#ifndef X" adds nothing.
TEST(ScanHelpIdHeader, KeepsEveryDefineWithItsValueAndLine) {
    const HelpIdHeader header =
        ScanHelpIdHeader(WithStart({"#define HIDD_ABOUTBOX                           0x20064",
                                    "#define AFX_HIDD_FILEOPEN\t0x27004", "#ifndef X"}));
    EXPECT_EQ(header.defines, (std::vector<HeaderDefine>{
                                  {"HID_FILE_NEW", "0x1E100", 4},
                                  {"HIDD_ABOUTBOX", "0x20064", 7},
                                  {"AFX_HIDD_FILEOPEN", "0x27004", 8},
                              }));
}

}  // namespace
