// Contents upkeep: OnAddToContents on an arbitrary contents file and project file. The input is
// one byte of switches, then the row's name, a NUL, the contents file, a NUL, the project file,
// a NUL and the page. Switches: 1 the contents file exists, 2 the project file exists, 4 the
// row is a Dialog row (its help ID is HIDD_ and the name), 8 the page exists.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_folder.h"
#include "project/columns.h"
#include "project/help_project.h"
#include "project/page_name.h"
#include "project/page_title.h"
#include "resources/string_table.h"
#include "testkit/file_access.h"
#include "testkit/recording_user.h"

namespace {

constexpr std::string_view kFolderMarker = "Quillory pages";
constexpr std::string_view kOptionLine = "Contents file=App.hhc";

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

/// The page's entry as the contents file documents it: the title, then the short ID thrice (a
/// page without a help ID is named by its file name, extension and all).
std::string PageEntry(const std::string& title, const std::string& name, bool hasHelpId) {
    std::string format(LoadResourceString(kStringPageEntry));
    if (!hasHelpId) {
        format.replace(format.find("%s.htm"), 6, "%s");
    }
    std::string entry;
    const std::string values[] = {title, name, name, name};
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

    const std::string listedMarker = "<param name=\"Local\" value=\"" + setup.fileName + "\">";
    const bool listed = FirstHolding(before, listedMarker) >= 0;
    const int folderLine = FirstHolding(before, kFolderMarker);
    const int listStart = FirstHolding(before, "<UL>");
    const int objectEnd = folderLine < 0 ? -1 : FirstHolding(before, "</OBJECT>", folderLine);
    const bool stops =
        listed || (folderLine < 0 && listStart < 0) || (folderLine >= 0 && objectEnd < 0);
    Require(written != stops, "the contents file is rewritten unless a documented stop applies");
    if (!written) {
        return;
    }
    // A Dialog row without its page is entered under its short ID, not under its empty name.
    Require(setup.fileName.empty() || FirstHolding(after, listedMarker) >= 0,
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

bool ProjectFileUntouched(const Setup& setup, const CTempFolder& folder, std::uint64_t inode) {
    std::string after;
    const bool exists = ReadBytes(folder.File("App.hhp"), after);
    return exists == setup.projectExists && (!exists || after == setup.projectFile) &&
           folder.Inode("App.hhp") == inode;
}

/// A new contents file points the project file at itself; an existing one leaves it alone.
void CheckProjectFile(const Setup& setup, const CTempFolder& folder, std::uint64_t inode) {
    if (setup.contentsExists) {
        Require(ProjectFileUntouched(setup, folder, inode),
                "an existing contents file leaves the project file untouched");
        return;
    }
    std::string after;
    Require(ReadBytes(folder.File("App.hhp"), after),
            "a new contents file is named in the project file");
    Lines expected = setup.projectExists ? FileLines(setup.projectFile) : Lines();
    const int option = FirstHolding(expected, "Contents file=");
    const auto options = std::find(expected.begin(), expected.end(), "[OPTIONS]");
    if (option >= 0) {
        expected[std::size_t(option)] = kOptionLine;
    } else if (options != expected.end()) {
        expected.insert(options + 1, std::string(kOptionLine));
    } else {
        expected.insert(expected.begin(), {"[OPTIONS]", std::string(kOptionLine)});
    }
    Require(FileLines(after) == expected,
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup setup;
    if (!ReadSetup(InputText(data, size), setup)) {
        return 0;
    }
    // A fresh folder each run: the page's name changes from input to input.
    const auto folder = MakeFuzzFolder();
    if (setup.pageExists && folder->Write(setup.fileName, setup.page).empty()) {
        return 0;  // a name no file can have, such as one with a folder in front
    }
    if (setup.contentsExists) {
        Require(!folder->Write("App.hhc", setup.contents).empty(),
                "the contents file can be stored");
    }
    if (setup.projectExists) {
        Require(!folder->Write("App.hhp", setup.projectFile).empty(),
                "the project file can be stored");
    }
    const std::uint64_t contentsInode = folder->Inode("App.hhc");
    const std::uint64_t projectInode = folder->Inode("App.hhp");

    CRecordingUser user;
    CHelpProject project(user);
    project.projectFolder = folder->Path();
    project.projectName = "App";
    CRowTable& rows = project.Rows();
    const int row = rows.InsertRow(setup.helpId.empty() ? "Page" : "Dialog");
    rows.SetCellText(row, kColumnDialogId, setup.helpId);
    rows.SetCellText(row, kColumnFileName, setup.fileName);
    rows.SetFocusCell({row, 0});
    project.OnAddToContents();

    std::string contents;
    const bool contentsThere = ReadBytes(folder->File("App.hhc"), contents);
    const bool written =
        setup.contentsExists ? folder->Inode("App.hhc") != contentsInode : contentsThere;
    Require(written || !setup.contentsExists || contents == setup.contents,
            "a contents file that is not rewritten keeps its bytes");
    // A line end in the name would cut its entry into lines that never count as listed; a
    // carriage return alone may be taken or refused.
    if (setup.fileName.find_first_of("\r\n") != std::string::npos && !written &&
        user.messages.size() == 1 && ProjectFileUntouched(setup, *folder, projectInode)) {
        return 0;
    }
    Require(setup.fileName.find('\n') == std::string::npos,
            "a name holding a line feed is refused with a message, and no file is written");
    const Lines before = setup.contentsExists
                             ? FileLines(setup.contents)
                             : FileLines(LoadResourceString(kStringContentsTemplate));
    CheckContents(setup, before, written, FileLines(contents));
    CheckProjectFile(setup, *folder, projectInode);
    return 0;
}
