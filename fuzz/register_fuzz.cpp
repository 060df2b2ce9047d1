// Registration: RegisterPage on an arbitrary project file. The input is the file name, a NUL,
// the help ID (empty for none), a NUL, and the project file's bytes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_folder.h"
#include "project/help_project.h"
#include "testkit/file_access.h"
#include "testkit/recording_user.h"

namespace {

constexpr std::string_view kFilesHeader = "[FILES]";
constexpr std::string_view kAliasHeader = "[ALIAS]";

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> fields = SplitFields(InputText(data, size), 3);
    const std::string& fileName = fields[0];
    const std::string& helpId = fields[1];
    const std::string& before = fields[2];
    // Every caller has a page file name, a new page's or one of the folder's, and a help ID
    // comes from one line of the header.
    if (fileName.empty() || helpId.find('\n') != std::string::npos) {
        return 0;
    }

    static const auto folder = MakeFuzzFolder();
    Require(!folder->Write("App.hhp", before).empty(), "the project file can be stored");
    const std::uint64_t inode = folder->Inode("App.hhp");
    CRecordingUser user;
    CHelpProject project(user);
    project.projectFolder = folder->Path();
    project.projectName = "App";
    project.RegisterPage(helpId, fileName);

    std::string after;
    Require(ReadBytes(folder->File("App.hhp"), after), "the project file is still there");
    const Lines beforeLines = FileLines(before);
    // A line end in the name would cut its entry into two lines, neither of them the page; a
    // carriage return alone may be taken or refused.
    if (fileName.find_first_of("\r\n") != std::string::npos && after == before &&
        folder->Inode("App.hhp") == inode && user.messages.size() == 1) {
        return 0;
    }
    Require(fileName.find('\n') == std::string::npos,
            "a name holding a line feed is refused with a message, the project file unwritten");
    if (std::find(beforeLines.begin(), beforeLines.end(), fileName) != beforeLines.end()) {
        Require(after == before && folder->Inode("App.hhp") == inode,
                "a listed page leaves the project file unwritten");
        Require(user.messages.empty(), "a listed page gives no message");
        return 0;
    }

    const Lines afterLines = FileLines(after);
    Lines added;
    Require(KeepsInOrder(beforeLines, afterLines, added),
            "every line of the project file is still there, in its order");
    Require(TakenFrom(added, AllowedEntries(beforeLines, helpId, fileName)),
            "only the entries asked for are added, each at most once");
    Require(std::find(afterLines.begin(), afterLines.end(), fileName) != afterLines.end(),
            "the file name has a line of its own afterwards");
    Require(user.messages.empty(), "a registration that went through gives no message");
    return 0;
}
