// Registration: the project-file edit on arbitrary lines. The input is the file name, a NUL, the
// help ID (empty for none), a NUL, and the project file's bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "project/help_file_markers.h"
#include "project/line_list.h"
#include "project/project_file_edit.h"
#include "testkit/one_after_another.h"

namespace {

bool AnyLineHolds(const Lines& lines, std::string_view text) {
    return std::any_of(lines.begin(), lines.end(),
                       [text](const std::string& line) { return line.find(text) != line.npos; });
}

/// The lines a registration may add: the file name, the alias line for a help ID, and each
/// header that no line held before.
Lines AllowedEntries(const Lines& before, const std::string& helpId, const std::string& fileName) {
    Lines allowed = {fileName};
    if (!AnyLineHolds(before, kFilesHeader)) {
        allowed.emplace_back(kFilesHeader);
    }
    if (!helpId.empty()) {
        allowed.push_back(helpId + " = " + fileName);
        if (!AnyLineHolds(before, kAliasHeader)) {
            allowed.emplace_back(kAliasHeader);
        }
    }
    return allowed;
}

/// Whether each of `added` can be matched with a different one of `allowed`.
bool TakenFrom(Lines added, Lines allowed) {
    for (const std::string& line : added) {
        const auto match = std::find(allowed.begin(), allowed.end(), line);
        if (match == allowed.end()) {
            return false;
        }
        allowed.erase(match);
    }
    return true;
}

/// Several pages at once, the input's among them twice and with each kind of alias change, give
/// the lines of one edit after another, each on the file the one before wrote, pointed at a
/// contents file after the first.
void CheckBatch(const std::string& bytes, const std::string& helpId, const std::string& fileName) {
    const std::vector<ProjectPageEntry> pages = {
        {helpId, fileName, AliasChange::kReplace},
        {helpId, fileName, AliasChange::kAdd},
        {helpId.empty() ? "" : helpId + "2", "2" + fileName, AliasChange::kKeep},
        {"", "3" + fileName, AliasChange::kAdd},
        {helpId, "4" + fileName, AliasChange::kAdd, FilesEntry::kPresent},
        {helpId, fileName, AliasChange::kReplace, FilesEntry::kPresent},
    };
    CLineList batch;
    batch.AppendFileLines(bytes);
    const std::vector<ProjectFileEdit> edits = EnterPagesInProject(batch, pages, "App.hhc");
    std::vector<ProjectFileEdit> expected;
    const CLineList one = ProjectOneAfterAnother(LinesOf(bytes), pages, "App.hhc", expected);
    Require(edits == expected && batch.Lines() == one.Lines(),
            "many pages at once give the lines of one edit after another");
}

/// A page that [FILES] names already gets its alias line alone: every line stays, in its order,
/// and only that line and an [ALIAS] header that no line held are added.
void CheckAliasAlone(const std::string& bytes, const std::string& helpId,
                     const std::string& fileName) {
    const Lines before = FileLines(bytes);
    CLineList lines;
    lines.AppendFileLines(bytes);
    const ProjectFileEdit edit =
        EnterPageInProject(lines, helpId, fileName, AliasChange::kAdd, FilesEntry::kPresent);
    Require((edit == ProjectFileEdit::kEntered) == !helpId.empty(),
            "the alias line alone is entered for a help ID, nothing without one");
    Lines added;
    Require(KeepsInOrder(before, lines.Lines(), added),
            "every line of the project file is still there, in its order");
    Lines allowed;
    if (!helpId.empty()) {
        allowed.push_back(helpId + " = " + fileName);
        if (!AnyLineHolds(before, kAliasHeader)) {
            allowed.emplace_back(kAliasHeader);
        }
    }
    Require(TakenFrom(added, allowed) &&
                (helpId.empty() ||
                 std::find(added.begin(), added.end(), allowed.front()) != added.end()),
            "the alias line and no [FILES] entry is added");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> fields = SplitFields(InputText(data, size), 3);
    const std::string& fileName = fields[0];
    const std::string& helpId = fields[1];
    // Every caller has a page file name, a new page's or one of the folder's, and a help ID
    // comes from one line of the header; names with a line break never reach the edit.
    if (fileName.empty() || fileName.find_first_of("\r\n") != std::string::npos ||
        helpId.find('\n') != std::string::npos) {
        return 0;
    }
    CheckBatch(fields[2], helpId, fileName);
    CheckAliasAlone(fields[2], helpId, fileName);
    const Lines before = FileLines(fields[2]);
    CLineList lines;
    lines.AppendFileLines(fields[2]);
    const ProjectFileEdit edit = EnterPageInProject(lines, helpId, fileName);
    const Lines& after = lines.Lines();

    if (std::find(before.begin(), before.end(), fileName) != before.end()) {
        Require(edit == ProjectFileEdit::kAlreadyListed && after == before,
                "a listed page leaves the lines as they were");
        return 0;
    }
    Require(edit == ProjectFileEdit::kEntered, "a page no line names is entered");
    Lines added;
    Require(KeepsInOrder(before, after, added),
            "every line of the project file is still there, in its order");
    Require(TakenFrom(added, AllowedEntries(before, helpId, fileName)),
            "only the entries asked for are added, each at most once");
    Require(std::find(after.begin(), after.end(), fileName) != after.end(),
            "the file name has a line of its own afterwards");
    Require(FileLines(lines.FileBytes()) == after, "the lines are written as they stand");
    return 0;
}
