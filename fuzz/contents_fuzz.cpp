// Contents upkeep: the contents-file edit on arbitrary lines, and the project-file edit that
// points a project at a new contents file. The input is one byte of switches, then the row's
// name, a NUL, the contents file, a NUL, the project file, a NUL and the page. Switches: 1 the
// contents file exists, 2 the project file exists, 4 the row is a Dialog row (its help ID is
// HIDD_ and the name), 8 the page exists.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "project/contents_edit.h"
#include "project/help_file_markers.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "project/page_names.h"
#include "project/page_title.h"
#include "project/project_file_edit.h"
#include "resources/string_table.h"
#include "testkit/one_after_another.h"

namespace {

const std::string kOptionLine = std::string(kContentsOption) + "App.hhc";

struct Setup {
    bool contentsExists = false;
    bool projectExists = false;
    std::string helpId;
    std::string fileName;
    bool pageExists = false;
    std::string contents;
    std::string projectFile;
    std::string page;
};

/// The lines an element becomes once written: each line feed in it a line end, one more after it.
Lines AsWritten(std::string_view element) {
    std::string bytes;
    for (const char c : element) {
        bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return FileLines(bytes + "\r\n");
}

/// `name` as an HTML attribute value holds it: '&', '"', '<' and '>' as their entities.
std::string Escaped(const std::string& name) {
    std::string escaped;
    for (const char c : name) {
        escaped += c == '&'   ? std::string("&amp;")
                   : c == '"' ? std::string("&quot;")
                   : c == '<' ? std::string("&lt;")
                   : c == '>' ? std::string("&gt;")
                              : std::string(1, c);
    }
    return escaped;
}

/// The page's entry as the contents file documents it: the title with its double quotes written
/// "&quot;", then the short ID thrice (a page without a help ID is named by its file name,
/// extension and all), escaped for the markup it stands in.
std::string PageEntry(const std::string& title, const std::string& name, bool hasHelpId) {
    std::string quotedTitle;
    for (const char c : title) {
        quotedTitle += c == '"' ? std::string("&quot;") : std::string(1, c);
    }
    const std::string escapedName = Escaped(name);
    std::string format(LoadResourceString(kStringPageEntry));
    if (!hasHelpId) {
        format.replace(format.find("%s.htm"), 6, "%s");
    }
    std::string entry;
    const std::string values[] = {quotedTitle, escapedName, escapedName, escapedName};
    std::size_t value = 0;
    for (std::size_t at = 0; at < format.size();) {
        const std::size_t mark = format.find("%s", at);
        entry += format.substr(at, mark - at);
        if (mark == std::string::npos) {
            break;
        }
        entry += values[value++];
        at = mark + 2;
    }
    return entry;
}

/// Whether an entry of `lines`, each read alone, names the page `fileName` as the compiler
/// compares names, anchors aside.
bool Lists(const Lines& lines, const std::string& fileName) {
    const std::string page = ComparedPageName(fileName);
    for (const std::string& line : lines) {
        for (const std::string& value : ContentsLocalValues(line)) {
            if (ComparedPageName(value.substr(0, value.find('#'))) == page) {
                return true;
            }
        }
    }
    return false;
}

int FirstHolding(const Lines& lines, std::string_view text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) {
            return int(i);
        }
    }
    return -1;
}

/// What the contents file must look like after the run, given what it held before: unchanged
/// for one of the documented stops, else with the page's block (and the folder's before it when
/// the folder was missing) right where the rules put it.
void CheckContents(const Setup& setup, const Lines& before, bool written, const Lines& after) {
    const std::string title =
        setup.pageExists ? ExtractPageTitle(setup.page, setup.fileName) : setup.fileName;
    const bool hasHelpId = !setup.helpId.empty();
    const Lines entry =
        AsWritten(PageEntry(title, hasHelpId ? ShortId(setup.helpId) : setup.fileName, hasHelpId));

    const std::string listedMarker =
        "<param name=\"Local\" value=\"" + Escaped(setup.fileName) + "\">";
    const bool listed = Lists(before, setup.fileName) || FirstHolding(before, listedMarker) >= 0;
    const int folderLine = FirstHolding(before, kContentsFolderName);
    const int listStart = FirstHolding(before, kContentsListStart);
    const int objectEnd =
        folderLine < 0 ? -1 : FirstHolding(before, kContentsObjectEnd, folderLine);
    const bool stops =
        listed || (folderLine < 0 && listStart < 0) || (folderLine >= 0 && objectEnd < 0);
    Require(written != stops, "the contents file is rewritten unless a documented stop applies");
    if (!written) {
        return;
    }
    // A Dialog row without its page is entered under its short ID, not under its empty name.
    Require(setup.fileName.empty() || Lists(after, setup.fileName) ||
                FirstHolding(after, listedMarker) >= 0,
            "a page just added counts as listed, so a second run adds nothing");

    std::size_t at = 0;
    if (folderLine >= 0) {
        Require(IsBlockInserted(before, after, entry, at),
                "every original line is kept in order, with the page's block added");
        Require(int(at) == objectEnd + 1, "the block follows the folder's object end");
        return;
    }
    Lines blocks = AsWritten(LoadResourceString(kStringFolderEntry));
    blocks.insert(blocks.end(), entry.begin(), entry.end());
    Require(IsBlockInserted(before, after, blocks, at),
            "every original line is kept in order, with the folder's and the page's blocks added");
    Require(int(at) == listStart + 1, "the new folder follows the first list start");
}

/// A new contents file points the project file at itself, keeping every other line.
void CheckProjectFile(const Setup& setup) {
    CLineList lines;
    lines.AppendFileLines(setup.projectExists ? setup.projectFile : "");
    Lines expected = lines.Lines();
    PointProjectAtContentsFile(lines, "App.hhc");
    const int option = FirstHolding(expected, kContentsOption);
    const auto options = std::find(expected.begin(), expected.end(), kOptionsHeader);
    if (option >= 0) {
        expected[std::size_t(option)] = kOptionLine;
    } else if (options != expected.end()) {
        expected.insert(options + 1, kOptionLine);
    } else {
        expected.insert(expected.begin(), {std::string(kOptionsHeader), kOptionLine});
    }
    Require(lines.Lines() == expected,
            "the project file keeps its lines, its contents option set in place");
}

bool ReadSetup(std::string_view input, Setup& setup) {
    if (input.empty()) {
        return false;
    }
    const unsigned switches = static_cast<unsigned char>(input[0]);
    const std::vector<std::string> fields = SplitFields(input.substr(1), 4);
    setup.contentsExists = (switches & 1) != 0;
    setup.projectExists = (switches & 2) != 0;
    setup.pageExists = (switches & 8) != 0;
    if ((switches & 4) != 0) {
        // A help ID comes from one line of the header.
        if (fields[0].find('\n') != std::string::npos) {
            return false;
        }
        setup.helpId = "HIDD_" + fields[0];
        // A Dialog row names its page only once the page is there.
        setup.fileName = setup.pageExists ? PageFileName(setup.helpId) : "";
    } else {
        setup.fileName = fields[0];
    }
    setup.contents = fields[1];
    setup.projectFile = fields[2];
    setup.page = fields[3];
    // A Page row always names a page; the two project files are never pages.
    return !(setup.helpId.empty() && setup.fileName.empty()) && setup.fileName != "App.hhc" &&
           setup.fileName != "App.hhp";
}

/// The contents file's lines as the upkeep holds them: read from the file, or, for a contents
/// file that is not there, cut from the template.
CLineList ContentsLines(const Setup& setup) {
    CLineList lines;
    if (setup.contentsExists) {
        lines.AppendFileLines(setup.contents);
    } else {
        lines.Split(LoadResourceString(kStringContentsTemplate), "\n");
    }
    return lines;
}

/// Several pages at once, the row's among them twice, give the lines of one edit after another,
/// each on the file the one before wrote.
void CheckBatch(const Setup& setup, const std::string& title) {
    const std::vector<ContentsPageEntry> pages = {
        {setup.fileName, setup.helpId, title},
        {"2" + setup.fileName, setup.helpId.empty() ? "" : setup.helpId + "2", title},
        {setup.fileName, setup.helpId, title},
    };
    CLineList batch = ContentsLines(setup);
    const std::vector<ContentsEdit> edits = EnterPagesInContents(batch, pages);
    std::vector<ContentsEdit> expected;
    const CLineList one = ContentsOneAfterAnother(ContentsLines(setup), pages, expected);
    Require(edits == expected && batch.Lines() == one.Lines(),
            "many pages at once give the lines of one edit after another");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup setup;
    // Names with a line break never reach the edit.
    if (!ReadSetup(InputText(data, size), setup) ||
        setup.fileName.find_first_of("\r\n") != std::string::npos) {
        return 0;
    }
    CLineList contents = ContentsLines(setup);
    const Lines before = FileLines(contents.FileBytes());
    int titleReads = 0;
    const auto readTitle = [&setup, &titleReads] {
        ++titleReads;
        return setup.pageExists ? ExtractPageTitle(setup.page, setup.fileName) : setup.fileName;
    };
    std::string title;
    const ContentsEdit edit =
        EnterPageInContents(contents, setup.fileName, setup.helpId, readTitle, title);
    const bool written = edit == ContentsEdit::kAdded;
    Require(titleReads == (written ? 1 : 0), "the title is read once, and only for an entry");
    Require(written || FileLines(contents.FileBytes()) == before,
            "an edit that adds nothing leaves the lines as they were");
    CheckContents(setup, before, written, FileLines(contents.FileBytes()));
    CheckBatch(setup, readTitle());
    if (!setup.contentsExists) {
        CheckProjectFile(setup);
    }
    return 0;
}
