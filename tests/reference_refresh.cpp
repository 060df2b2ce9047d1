#include "tests/reference_refresh.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "support/file_status.h"
#include "support/path.h"
#include "support/user_interface.h"

namespace {

// Column indexes and texts are written out here rather than taken from the project's headers,
// so that a wrong constant there shows up as a difference.
constexpr int kDialogId = 1;
constexpr int kFileName = 2;
constexpr int kTitle = 3;
constexpr int kDate = 4;
constexpr int kTime = 5;
constexpr int kInProject = 6;
constexpr int kInContents = 7;
constexpr unsigned kCentred = 1;

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The text to replace must not be empty, or the loop would find the same place for ever. The
// search goes on behind the replaced part, so the new text is not searched again.
void ReplaceEvery(std::string& text, const std::string& from, const std::string& to) {
    std::string result;
    std::size_t rest = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, rest)) {
        result += text.substr(rest, at - rest) + to;
        rest = at + from.size();
    }
    text = result + text.substr(rest);
}

/// `text` with the ASCII capitals made small; other bytes stay as they are.
std::string SmallLetters(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

/// `text` with the ASCII small letters made capitals, as the NTFS listing compares names.
std::string CapitalLetters(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

/// The folder's entries, ordered by name without regard to case, then byte by byte, as the
/// listing of an NTFS folder is.
std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error code keeps a missing folder from throwing; the list is then empty.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename().string());
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string foldedA = CapitalLetters(a);
        const std::string foldedB = CapitalLetters(b);
        // Names that differ in case only are ordered by bytes, A.htm before a.htm, so the result
        // does not hang on the order the disk gives.
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    return names;
}

/// `text` without the blanks and tabs at its ends.
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// The folder's entries that match "*.ht*", which, the stars matching any run, are those whose
/// name holds ".ht" in any letter case; ordered by name without regard to case, then byte by
/// byte, as the listing of an NTFS folder is.
std::vector<std::string> PagesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // This takes index.htx and a.htm.bak as well and leaves out notes.txt.
        if (CapitalLetters(name).find(".HT") != std::string::npos) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Folding to capitals decides the place of the underscore: Z is 0x5A and _ is 0x5F, so
        // Z.htm comes before _a.htm, while small letters would turn them round.
        const std::string foldedA = CapitalLetters(a);
        const std::string foldedB = CapitalLetters(b);
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    return names;
}

/// The files below the sub-folders of `folder`, at any depth, as paths relative to it with '/'
/// between their parts: each entry that is no folder (a link taken as what it leads to, one
/// that leads nowhere left out), in every folder that is no link, the top folder's own files
/// excepted.
void CollectSubFolderFiles(const std::string& folder, const std::string& relative,
                           std::vector<std::string>& files) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder + relative, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kindError;
        if (entry->is_symlink(kindError) || !entry->is_directory(kindError)) {
            if (!relative.empty() && std::filesystem::exists(entry->path(), kindError) &&
                !std::filesystem::is_directory(entry->path(), kindError)) {
                files.push_back(relative + name);
            }
        } else {
            CollectSubFolderFiles(folder, relative + name + "/", files);
        }
    }
}

/// The text from `start` on; empty when `start` lies at or beyond the end.
std::string From(const std::string& text, int start) {
    if (start < 0 || static_cast<std::size_t>(start) >= text.size()) {
        return {};
    }
    return text.substr(static_cast<std::size_t>(start));
}

}  // namespace

CReferenceRefresh::CReferenceRefresh(CUserInterface& user) : user_(user) {
    rows_.SetColumnCount(8);
    rows_.SetRowCount(1);
    rows_.SetFixedRowCount(1);
    const char* headers[] = {"Type", "Dialog ID", "Filename", "Page title",
                             "Date", "Time",      "HHP?",     "HHC?"};
    for (int column = 0; column < 8; ++column) {
        rows_.SetCellText(0, column, headers[column]);
    }
}

void CReferenceRefresh::LoadDialogIds() {
    rows_.SetRedraw(Drawing::kOff);
    rows_.DeleteNonFixedRows();
    CLineList header;
    const std::string headerName = Resolve("HTMLDefines.h");
    if (header.ReadLines(projectFolder + headerName, user_)) {
        int marker = header.FindSubstring("// Dialogs (IDD_*)", 0);
        for (int line = 0; marker == -1 && line < header.Count(); ++line) {
            const std::string text = Trim(header.At(line));
            if (text.substr(0, 2) == "//" && text.size() >= 7 &&
                text.substr(text.size() - 7) == "(IDD_*)") {
                marker = line;
            }
        }
        if (marker != -1) {
            for (int line = marker + 1; line < header.Count(); ++line) {
                if (header.At(line).substr(0, 13) != "#define HIDD_") {
                    break;
                }
                CLineList pieces;
                pieces.Split(header.At(line), " ");
                const std::string helpId = pieces.At(1);
                const int row = rows_.InsertRow("Dialog", -1);
                rows_.SetCellText(row, kDialogId, helpId);
                const std::string pageName = helpId.substr(5) + ".htm";
                if (FileExists(projectFolder + Resolve(pageName))) {
                    rows_.SetCellText(row, kFileName, pageName);
                } else {
                    // The random projects write no [ALIAS] section, so no alias gives a page.
                    rows_.SetCellText(row, kFileName, SubFolderPage(helpId));
                }
            }
        }
    }
    rows_.AutoSizeColumns();
    rows_.SetRedraw(Drawing::kOn, ScrollBars::kReset);
    Refresh();
}

void CReferenceRefresh::Refresh() {
    if (!user_.HasFocus()) {
        return;
    }
    CLineList project;
    std::string projectError;
    ReadIfPresent(projectFolder + Resolve(projectName + ".hhp"), project, projectError);
    CLineList contents;
    std::string contentsError;
    ReadIfPresent(projectFolder + ContentsFile(project), contents, contentsError);
    for (const std::string& error : {contentsError, projectError}) {
        if (!error.empty()) {
            user_.ShowMessage(error);
        }
    }
    CLineList namesSeen;
    rows_.SetRedraw(Drawing::kOff);

    for (int row = 1; row < rows_.RowCount(); ++row) {
        const std::string fileName = rows_.CellText(row, kFileName);
        if (!fileName.empty()) {
            namesSeen.Append(fileName);
            FileStatus status;
            if (QueryFileStatus(projectFolder + Resolve(fileName), status)) {
                rows_.SetCellText(row, kTitle, GetPageTitle(fileName));
                rows_.SetCellText(row, kDate, formatter_.DateText(status.modifiedSeconds));
                rows_.SetCellText(row, kTime, formatter_.TimeText(status.modifiedSeconds));
                SetFlags(row, contents, project);
            } else {
                rows_.SetCellText(row, kFileName, "");
                rows_.SetCellText(row, kDate, "");
                rows_.SetCellText(row, kTime, "");
            }
        }
        rows_.SetCellTextFormat(row, kInProject, kCentred);
        rows_.SetCellTextFormat(row, kInContents, kCentred);
    }

    if (!projectFolder.empty()) {
        for (const std::string& entry : PagesOf(projectFolder)) {
            // A link that leads nowhere is listed but names no file: no row for it.
            if (namesSeen.FindLine(entry) != -1 || !FileExists(projectFolder + entry)) {
                continue;
            }
            const int row = rows_.InsertRow("Page", -1);
            rows_.SetCellText(row, kFileName, entry);
            SetFlags(row, contents, project);
        }
    }

    rows_.AutoSizeColumns();
    rows_.ExpandColumnsToFit();
    rows_.SetRedraw(Drawing::kOn);
}

void CReferenceRefresh::ReadIfPresent(const std::string& path, CLineList& lines,
                                      std::string& error) {
    if (FileExists(path)) {
        lines.ReadLines(path, error);
    }
}

std::string CReferenceRefresh::SubFolderPage(const std::string& helpId) const {
    std::vector<std::string> files;
    CollectSubFolderFiles(projectFolder, "", files);
    std::vector<std::string> named;
    for (const std::string& file : files) {
        const std::string name = CapitalLetters(file.substr(file.rfind('/') + 1));
        if (file.find('\\') == std::string::npos &&
            (name == CapitalLetters(helpId.substr(5) + ".htm") ||
             name == CapitalLetters(helpId + ".htm"))) {
            named.push_back(file);
        }
    }
    if (named.size() != 1) {
        return {};
    }
    std::string page = named.front();
    std::replace(page.begin(), page.end(), '/', '\\');
    return page;
}

std::string CReferenceRefresh::Resolve(const std::string& name) const {
    if (name.find_first_of("\\/") != std::string::npos) {
        return ResolveParts(name);
    }
    if (FileExists(projectFolder + name)) {
        return name;
    }
    for (const std::string& entry : EntriesOf(projectFolder)) {
        if (CapitalLetters(entry) == CapitalLetters(name)) {
            return entry;
        }
    }
    return name;
}

std::string CReferenceRefresh::ResolveParts(const std::string& name) const {
    std::vector<std::string> parts(1);
    for (const char c : name) {
        if (c == '\\' || c == '/') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    // Each part as Resolve takes a name, in the folder that the parts before it reached.
    std::string resolved;
    for (const std::string& part : parts) {
        if (part.empty() || part == ".") {
            continue;
        }
        const std::string folder = projectFolder + resolved;
        std::string found = FileExists(folder + part) ? part : std::string();
        for (const std::string& entry : EntriesOf(folder)) {
            if (found.empty() && CapitalLetters(entry) == CapitalLetters(part)) {
                found = entry;
            }
        }
        if (found.empty()) {
            return name;
        }
        resolved += found + "/";
    }
    if (!resolved.empty()) {
        resolved.pop_back();
    }
    return resolved;
}

std::string CReferenceRefresh::ContentsFile(const CLineList& project) const {
    bool inOptions = false;
    for (int line = 0; line < project.Count(); ++line) {
        const std::string text = Trim(project.At(line));
        if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
            // The next section line ends the search, so only the first [OPTIONS] section counts.
            if (inOptions) {
                break;
            }
            inOptions = CapitalLetters(Trim(text.substr(1, text.size() - 2))) == "OPTIONS";
            continue;
        }
        const std::size_t equals = text.find('=');
        if (inOptions && equals != std::string::npos &&
            CapitalLetters(Trim(text.substr(0, equals))) == "CONTENTS FILE") {
            const std::string value = Trim(text.substr(equals + 1));
            if (!value.empty() && FileExists(projectFolder + Resolve(value))) {
                return Resolve(value);
            }
            // The first such line decides: when its value is empty or names no file, the default
            // name is used and later lines are not tried.
            break;
        }
    }
    return Resolve(projectName + ".hhc");
}

void CReferenceRefresh::SetFlags(int row, const CLineList& contents, const CLineList& project) {
    const std::string name = rows_.CellText(row, kFileName);
    // The name may stand anywhere in a line, so a line with data.htm also marks a.htm.
    const bool inContents = !contents.IsEmpty() && contents.FindSubstring(name, 0) != -1;
    rows_.SetCellText(row, kInContents, inContents ? "Y" : "");
    const bool inProject = !project.IsEmpty() && project.FindSubstring(name, 0) != -1;
    rows_.SetCellText(row, kInProject, inProject ? "Y" : "");
}

std::string CReferenceRefresh::GetPageTitle(const std::string& fileName) {
    const std::string onDisk = Resolve(fileName);
    const std::string path =
        onDisk == fileName ? JoinWithSeparator(projectFolder, fileName) : projectFolder + onDisk;
    // A sub-folder named like a page is not read, so the user hears nothing of it.
    FileStatus status;
    if (QueryFileStatus(path, status) && status.isDirectory) {
        return fileName;
    }

    CLineList lines;
    lines.ReadLines(path, user_);

    // The small spelling is looked for in the whole file first, so a later line that has it wins
    // over an earlier one in capitals.
    int titleLine = lines.FindSubstring("<title", 0);
    if (titleLine == -1) {
        titleLine = lines.FindSubstring("<TITLE", 0);
    }
    if (titleLine == -1) {
        return fileName;
    }

    std::string collected = lines.At(titleLine);
    // On the title's own line a small closing tag is enough even without its >; on later lines the
    // whole tag is needed. Lines are joined with nothing between them.
    if (!Contains(lines.At(titleLine), "</title") && !Contains(lines.At(titleLine), "</TITLE>")) {
        for (int line = titleLine + 1; line < lines.Count(); ++line) {
            collected += lines.At(line);
            if (Contains(lines.At(line), "</title>") || Contains(lines.At(line), "</TITLE>")) {
                break;
            }
        }
    }

    ReplaceEvery(collected, "<title>", "<TITLE>");
    ReplaceEvery(collected, "</title>", "</TITLE>");

    const std::size_t opening = collected.find("<TITLE>");
    // Without an exact opening tag, -1 makes the cut below fall at 6, just behind a leading tag
    // name. An opening tag with the attribute id="t" and the text qw thus gives a title of a blank
    // and id="t">qw.
    const int p = opening == std::string::npos ? -1 : static_cast<int>(opening);
    const std::string kept = From(collected, p + 7);

    std::size_t closing = kept.find("</TITLE>");
    if (closing == std::string::npos) {
        // No exact closing tag: the first closing tag in any letter case ends the title, and a
        // title that is never closed is empty.
        closing = SmallLetters(kept).find("</title");
        // Folding the letters keeps the length, so the place found in the small copy fits the kept
        // text as well.
        if (closing == std::string::npos) {
            return {};
        }
    }
    return kept.substr(0, closing);
}
