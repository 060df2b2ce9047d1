/*
 * Checks how the symbols of a resource header become help IDs, and how a help ID header is
 * written, read and compared. `HelpIdsOfResource` sorts the symbols into five sections of entries;
 * `DefinedHeader` writes these as a new header or into an existing one, whose other text stays.
 * `ReadHeaderLayout` takes a header apart, `HeaderBytes` puts it together again, and
 * `CompareHelpIds` tells where a header departs from the entries wanted. Headers are compared byte
 * for byte, so the blanks at line ends in the expected texts count.
 */
#include "project/help_id_defines.h"
#include "project/help_id_differences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/resource_header.h"
#include "project/resource_symbols.h"

namespace {

/// The header that `defines` writes for the resource header `resource`, over `existing` (none
/// for a new one) with `lineEnd` for a new one.
std::string Defined(const std::string& resource, const std::string* existing,
                    const std::string& lineEnd = "\r\n") {
    std::string bytes;
    // An `EXPECT` and not an `ASSERT`, which returns without a value and so cannot stand in a
    // function that returns a string. After a failure the caller's comparison still runs.
    EXPECT_TRUE(DefinedHeader(existing, HelpIdsOfResource(resource).entries, lineEnd, bytes));
    return bytes;
}

/// `lines` joined, each ending with `end`.
std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + end;
    }
    return text;
}

/// A new header holding `commands` in the first section and `dialogs` in the fourth.
std::string NewHeader(const std::vector<std::string>& commands,
                      const std::vector<std::string>& dialogs = {},
                      const std::string& end = "\r\n") {
    std::vector<std::string> lines{" ", "// Commands (ID_* and IDM_*) "};
    lines.insert(lines.end(), commands.begin(), commands.end());
    lines.insert(lines.end(), {" ", "// Prompts (IDP_*) ", " ", "// Resources (IDR_*) ", " ",
                               "// Dialogs (IDD_*) "});
    lines.insert(lines.end(), dialogs.begin(), dialogs.end());
    lines.insert(lines.end(), {" ", "// Frame Controls (IDW_*) "});
    return Joined(lines, end);
}

TEST(DefinedHeader, WritesEachRuleOfTheBuildStep) {
    struct Case {
        const char* label;
        std::string resource;
        std::string header;
    };
    // A help ID is the symbol with "H" before it, and its value is the symbol's plus an offset for
    // the section: 0x10000 for commands, 0x30000 for prompts, 0x20000 for resources and dialogs,
    // 0x50000 for frame controls. So ID_GADGET_SPIN, 32771 or 0x8003, gives 0x18003, and
    // IDD_GADGET_PICK, 101 or 0x65, gives 0x20065. The column is counted from the start of the
    // help ID: "HID_" and 35 letters make 39 characters and leave room for one blank, while 36
    // letters fill all 40 and get a tab.
    const Case cases[] = {
        {"every section in its order, with its offset",
         Joined({"#define IDW_GADGET_BAR                  0xE800",
                 "#define IDD_GADGET_PICK                 101",
                 "#define IDR_GADGETTYPE                  129",
                 "#define IDP_GADGET_LOST                 102",
                 "#define ID_GADGET_SPIN                  32771"}),
         Joined({" ", "// Commands (ID_* and IDM_*) ",
                 "#define HID_GADGET_SPIN                         0x18003", " ",
                 "// Prompts (IDP_*) ", "#define HIDP_GADGET_LOST                        0x30066",
                 " ", "// Resources (IDR_*) ",
                 "#define HIDR_GADGETTYPE                         0x20081", " ",
                 "// Dialogs (IDD_*) ", "#define HIDD_GADGET_PICK                        0x20065",
                 " ", "// Frame Controls (IDW_*) ",
                 "#define HIDW_GADGET_BAR                         0x5E800"})},
        {"ID_ and IDM_ interleaved in the file's order, duplicates kept",
         Joined({"#define IDM_GADGET_ZOOM 32773", "#define ID_GADGET_SPIN 32771",
                 "#define IDM_GADGET_FOLD 32772", "#define ID_GADGET_TURN 32771"}),
         NewHeader({"#define HIDM_GADGET_ZOOM                        0x18005",
                    "#define HID_GADGET_SPIN                         0x18003",
                    "#define HIDM_GADGET_FOLD                        0x18004",
                    "#define HID_GADGET_TURN                         0x18003"})},
        {"the value padded to column 40, a tab after a help ID of 40 characters or more",
         Joined({"#define ID_" + std::string(35, 'A') + " 1",
                 "#define ID_" + std::string(36, 'B') + " 2",
                 "#define ID_" + std::string(37, 'C') + " 3"}),
         NewHeader({"#define HID_" + std::string(35, 'A') + " 0x10001",
                    "#define HID_" + std::string(36, 'B') + "\t0x10002",
                    "#define HID_" + std::string(37, 'C') + "\t0x10003"})},
        {"hex or decimal, blanks or tabs, a comment after it; upper-case hex without padding",
         Joined({"#define IDD_GADGET_A\t\t0x00ff", "  #define  IDD_GADGET_B   10 // the second",
                 "#define IDD_GADGET_C 0X1A"}),
         NewHeader({}, {"#define HIDD_GADGET_A                           0x200FF",
                        "#define HIDD_GADGET_B                           0x2000A",
                        "#define HIDD_GADGET_C                           0x2001A"})},
        {"negative, symbolic, expression and other prefixes give no help ID",
         Joined({"#define IDD_GADGET_NEG -1", "#define IDD_GADGET_ALIAS IDD_GADGET_A",
                 "#define IDD_GADGET_SUM (100+1)", "#define IDC_GADGET_NAME 1000",
                 "#define IDS_GADGET_READY 2000", "#define _APS_NEXT_RESOURCE_VALUE 130",
                 "#define IDDGADGET 5", "//#define IDD_GADGET_OFF 6", "#define IDD_GADGET_A 100"}),
         NewHeader({}, {"#define HIDD_GADGET_A                           0x20064"})},
        {"the prefix replaced in the letter case written",
         Joined({"#define ID__REMOVE_GADGET 32771"}),
         NewHeader({"#define HID__REMOVE_GADGET                      0x18003"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The null pointer asks for a new header. As an `EXPECT` it lets the remaining cases run
        // after one fails, with the label telling which one it was.
        EXPECT_EQ(Defined(c.resource, nullptr), c.header);
    }
}

TEST(DefinedHeader, ReadsTheResourceHeaderInEachEncoding) {
    const std::string text = "// Used by App.rc\r\n#define IDD_GADGET_PICK                 101\r\n";
    // The byte order mark of little-endian UTF-16, so in the loop below each character comes first
    // and its zero byte second.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("// \xC3\xA9t\xC3\xA9\r\n") + text) {
        // The braces pass both bytes with their count. Given as a C string, the pair would end at
        // its zero byte.
        utf16.append({c, '\0'});
    }
    // The length is passed because the second byte is zero and would otherwise end the string
    // after one byte.
    utf16.append("\xE9\x00", 2);  // a code unit beyond ASCII at the end, without a line end
    const std::string expected =
        NewHeader({}, {"#define HIDD_GADGET_PICK                        0x20065"});
    // The four forms are plain ASCII, UTF-8 with its mark, UTF-16, and a comment in bytes that are
    // not valid UTF-8. The foreign characters stand outside the definitions, so the same header
    // must come out each time.
    EXPECT_EQ(Defined(text, nullptr), expected);
    EXPECT_EQ(Defined("\xEF\xBB\xBF" + text, nullptr), expected);
    EXPECT_EQ(Defined(utf16, nullptr), expected);
    EXPECT_EQ(Defined("// \xB6\xD4\xBB\xB0\xBF\xF2\r\n" + text, nullptr), expected);
}

TEST(DefinedHeader, ANewHeaderTakesTheLineEndItIsGiven) {
    // The resource header ends its lines with LF in both calls, so the CR LF of the second result
    // can only come from the argument.
    const std::string resource = "#define ID_GADGET_SPIN 32771\n";
    EXPECT_EQ(Defined(resource, nullptr, "\n"),
              NewHeader({"#define HID_GADGET_SPIN                         0x18003"}, {}, "\n"));
    EXPECT_EQ(Defined(resource, nullptr, "\r\n"),
              NewHeader({"#define HID_GADGET_SPIN                         0x18003"}, {}, "\r\n"));
}

TEST(HelpIdsOfResource, TheHelpIdsOutliveTheBytesTheyWereReadFromAndAMove) {
    const std::string text = "#define IDD_GADGET_PICK 101\r\n#define ID_GADGET_SPIN 32771\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        utf16.append({c, '\0'});
    }
    // In UTF-16 a zero byte follows each letter, so a symbol's name is not one run of bytes there.
    // Both forms are tried, as the names have to be got in different ways.
    for (const std::string& resource : {text, utf16}) {
        std::vector<MadeHelpIds> kept;
        {
            std::string bytes = resource;
            kept.push_back(HelpIdsOfResource(bytes));
            // Overwritten before it is destroyed, so a name that still pointed into these bytes
            // would read as a row of "x" and fail the comparison, rather than depend on what freed
            // memory happens to hold.
            bytes.assign(bytes.size(), 'x');
        }
        // A larger list moves the help IDs.
        kept.reserve(kept.capacity() + 8);
        EXPECT_EQ(kept[0].entries[0], (std::vector<HelpIdEntry>{{"HID_GADGET_SPIN", 0x18003, 2}}));
        EXPECT_EQ(kept[0].entries[3], (std::vector<HelpIdEntry>{{"HIDD_GADGET_PICK", 0x20065, 1}}));
    }
}

TEST(HelpIdsOfResource, IsWhatTheListOfSymbolsGives) {
    // Holds a symbol that gives no help ID, a comment after a value, hex and decimal values, a
    // repeated symbol and a last line without a line end, so that the two ways of reading can be
    // compared on each of them.
    const std::string resource =
        "//{{NO_DEPENDENCIES}}\r\n#define IDD_GADGET_PICK 101\r\n#define IDC_GADGET_NAME 1000\r\n"
        "#define IDM_GADGET_ZOOM 32773 // zoom\r\n#define IDR_GADGETTYPE 0x81\r\n"
        "#define IDD_GADGET_PICK 101\r\n#define IDW_GADGET_BAR 0xE800";
    EXPECT_EQ(HelpIdsOfResource(resource).entries,
              HelpIdsOf(ReadResourceSymbols(resource)).entries);
}

/// A header of a Simplified Chinese build (GBK comments), LF line ends, a first line of its
/// own, and a standard part of invented lines after the last section.
const std::string kChineseHeader =
    "// Generated Help Map file.  Used by GADGET.HHP.\n"
    " \n"
    "// \xC3\xFC\xC1\xEE(ID_* \xBA\xCD IDM_*) \n"
    "#define HID_GADGET_OLD                          0x18001\n"
    " \n"
    "// \xCC\xE1\xCA\xBE(IDP_*) \n"
    " \n"
    "// \xD7\xCA\xD4\xB4(IDR_*) \n"
    " \n"
    "// \xB6\xD4\xBB\xB0\xBF\xF2(IDD_*) \n"
    "#define HIDD_GADGET_PICK                        0x20065\n"
    " \n"
    "// \xBF\xF2\xBC\xDC\xBF\xD8\xBC\xFE(IDW_*) \n"
    "#define HIDW_GADGET_BAR                         0x5E800\n"
    " \n"
    "// Gadget hit-test help IDs\n"
    "#define HID_HT_GADGET\t0x40001\n"
    "#define HID_HT_GADGET\t0x40002 // alias: ID_HT_WIDGET_LEFT\n"
    "\n"
    "// Gadget dialogs (AFX_HIDD_*)\n"
    "#define AFX_HIDD_GADGET_SEEK\t0x27004\n";

TEST(DefinedHeader, AnExistingHeaderChangesOnlyItsEntries) {
    // CR LF here against LF in the header: the new entries must take the line end of the header
    // they go into, not that of the resource header, nor the CR LF that `Defined` passes for new
    // ones.
    const std::string resource =
        "#define IDD_GADGET_PICK 101\r\n#define ID_GADGET_NEW 32775\r\n#define IDW_GADGET_BAR "
        "0xE800\r\n"
        "#define IDD_GADGET_FOLD 102\r\n";
    std::string expected = kChineseHeader;
    const auto replace = [&expected](const std::string& from, const std::string& to) {
        // The text to replace must occur in the header. If it did not, `find` would give `npos`
        // and `replace` would throw.
        expected.replace(expected.find(from), from.size(), to);
    };
    // HID_GADGET_OLD has no symbol in the resource header any more and goes; ID_GADGET_NEW is
    // 32775, or 0x8007, and gives 0x18007 in its place.
    replace("#define HID_GADGET_OLD                          0x18001\n",
            "#define HID_GADGET_NEW                          0x18007\n");
    replace("#define HIDD_GADGET_PICK                        0x20065\n",
            "#define HIDD_GADGET_PICK                        0x20065\n"
            "#define HIDD_GADGET_FOLD                        0x20066\n");
    // The first line, the section comments in Chinese and the whole standard part must come
    // through unchanged, although the standard part holds definitions that the resource header
    // knows nothing of.
    EXPECT_EQ(Defined(resource, &kChineseHeader), expected);
    // What it wrote, it writes again.
    EXPECT_EQ(Defined(resource, &expected), expected);
}

TEST(DefinedHeader, AHeaderWithoutItsFiveSectionsIsNotRewritten) {
    // An empty header, one with a single section, and one with all five but the dialogs before the
    // resources: the order of the sections counts as well as their presence.
    for (const std::string& header :
         {std::string(), std::string("// Dialogs (IDD_*) \r\n#define HIDD_A 0x20064\r\n"),
          Joined({" ", "// Commands (ID_* and IDM_*) ", "// Prompts (IDP_*) ",
                  "// Dialogs (IDD_*) ", "// Resources (IDR_*) ", "// Frame Controls (IDW_*) "})}) {
        SCOPED_TRACE(header);
        // A value to recognise afterwards: on failure the output must be left as it was, not
        // emptied.
        std::string bytes = "untouched";
        EXPECT_FALSE(DefinedHeader(&header, {}, "\r\n", bytes));
        EXPECT_EQ(bytes, "untouched");
    }
}

TEST(ReadHeaderLayout, TheStandardPartStartsAtTheFirstLineAfterTheLastEntriesThatIsNoEntry) {
    HeaderLayout layout;
    ASSERT_TRUE(ReadHeaderLayout(kChineseHeader, layout));
    EXPECT_EQ(layout.lineEnd, "\n");
    // The start is all that comes before the comment of the first section, including the line with
    // one blank.
    EXPECT_EQ(layout.start, "// Generated Help Map file.  Used by GADGET.HHP.\n \n");
    // The blank line after HIDW_GADGET_BAR is the first that is no entry, so the standard part
    // begins with it. The definitions of HID_HT_GADGET further down therefore do not count as
    // entries of the fifth section.
    EXPECT_EQ(layout.standardPart, kChineseHeader.substr(kChineseHeader.find(" \n// Gadget hit")));
    EXPECT_EQ(layout.entries[4], (std::vector<HelpIdEntry>{{"HIDW_GADGET_BAR", 0x5E800, 14}}));
    EXPECT_EQ(layout.commentLines, (std::array<int, kHelpIdSectionCount>{3, 6, 8, 10, 13}));
    // Taking a header apart and putting it together with its own entries must lose nothing, or
    // rewriting an existing header would change lines that are not its entries.
    EXPECT_EQ(HeaderBytes(layout, layout.entries), kChineseHeader);
}

TEST(CompareHelpIds, TellsEachHelpIdThatDiffersOnceAtTheLineToChange) {
    using Kind = HelpIdDifference::Kind;
    const std::string bytes =
        NewHeader({"#define HID_GADGET_SPIN 0x18003", "#define HID_GADGET_GONE 0x18004"},
                  {"#define HIDD_GADGET_PICK 0x20065", "#define HIDD_GADGET_PICK 0x20099",
                   "#define HIDD_GADGET_FOLD 0x20070"});
    HeaderLayout header;
    ASSERT_TRUE(ReadHeaderLayout(bytes, header));
    const MadeHelpIds wanted = HelpIdsOfResource(
        "#define ID_GADGET_SPIN 32771\n#define IDD_GADGET_PICK 101\n#define IDD_GADGET_FOLD 102\n"
        "#define IDD_GADGET_NEW 103\n#define IDD_GADGET_NEW 103\n");
    EXPECT_EQ(CompareHelpIds(header, wanted.entries),
              (std::vector<HelpIdDifference>{
                  {Kind::kExtra, 0, "HID_GADGET_GONE", kNoValue, 0x18004, 4},
                  {Kind::kOtherValue, 3, "HIDD_GADGET_FOLD", 0x20066, 0x20070, 13},
                  {Kind::kMissing, 3, "HIDD_GADGET_NEW", 0x20067, kNoValue, 10},
                  {Kind::kOtherValue, 3, "HIDD_GADGET_PICK", 0x20065, 0x20099, 12},
              }));
    // Against its own entries a header shows no difference, even with HIDD_GADGET_PICK in it under
    // two values.
    EXPECT_TRUE(CompareHelpIds(header, header.entries).empty());
}

TEST(CompareHelpIds, AHelpIdOfTheStartBothSidesShareIsThereWhereverItIsRepeated) {
    using Kind = HelpIdDifference::Kind;
    struct Case {
        const char* label;
        std::vector<std::string> header;
        std::string resource;
        std::vector<HelpIdDifference> differences;
    };
    const Case cases[] = {
        {"the resource header repeats one of the start after a new one",
         {"#define HIDD_GADGET_A 0x20064", "#define HIDD_GADGET_B 0x20065",
          "#define HIDD_GADGET_GONE 0x20066"},
         "#define IDD_GADGET_A 100\n#define IDD_GADGET_B 101\n#define IDD_GADGET_NEW 103\n"
         "#define IDD_GADGET_A 100\n",
         {{Kind::kMissing, 3, "HIDD_GADGET_NEW", 0x20067, kNoValue, 8},
          {Kind::kExtra, 3, "HIDD_GADGET_GONE", kNoValue, 0x20066, 11}}},
        {"the header repeats one of the start",
         {"#define HIDD_GADGET_A 0x20064", "#define HIDD_GADGET_B 0x20065",
          "#define HIDD_GADGET_A 0x20064"},
         "#define IDD_GADGET_A 100\n#define IDD_GADGET_B 101\n",
         {}},
        {"new values below those of the start: a renumbered resource header",
         {"#define HIDD_GADGET_A 0x20064", "#define HIDD_GADGET_B 0x20065",
          "#define HIDD_GADGET_C 0x20066"},
         "#define IDD_GADGET_A 100\n#define IDD_GADGET_B 101\n#define IDD_GADGET_C 1\n"
         "#define IDD_GADGET_B 101\n",
         {{Kind::kOtherValue, 3, "HIDD_GADGET_C", 0x20001, 0x20066, 11}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The lines go into the dialogs section only, which is why the differences above all name
        // section 3, counted from 0.
        const std::string bytes = NewHeader({}, c.header);
        HeaderLayout header;
        ASSERT_TRUE(ReadHeaderLayout(bytes, header));
        EXPECT_EQ(CompareHelpIds(header, HelpIdsOfResource(c.resource).entries), c.differences);
    }
}

}  // namespace
