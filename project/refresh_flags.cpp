// The flags of the refresh: the project file and the contents file read, and which names they
// list.

#include <cassert>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "project/columns.h"
#include "project/help_file_markers.h"
#include "project/help_project.h"
#include "project/project_entries.h"
#include "project/substring_search.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/file_status.h"
#include "support/user_interface.h"

CHelpProject::ListedFlags CHelpProject::FlagsOf(const std::vector<std::string_view>& names,
                                                bool contents, bool project) {
    LoadListBytes(contents, project);
    const CSubstringSearch search(names);
    ListedFlags flags;
    if (contents) {
        flags.inContents = contentsNames_.Listed(search);
    }
    if (project) {
        flags.inProject = projectNames_.Listed(search);
    }
    return flags;
}

void CHelpProject::TakeFlags(PageFacts& facts, const ListedFlags& flags, std::size_t index) const {
    if (!flags.inContents.empty()) {
        facts.inContents = flags.inContents[index];
        facts.contentsGeneration = contentsNames_.Generation();
    }
    if (!flags.inProject.empty()) {
        facts.inProject = flags.inProject[index];
        facts.projectGeneration = projectNames_.Generation();
    }
}

void CHelpProject::ReadListFiles(CDiskSpeller& disk) {
    std::string projectBytes;
    std::string projectError;
    if (ReadListFile(ProjectFileOnDisk(disk, projectFolder_ + projectName_ + ".hhp"), projectFile_,
                     projectBytes, projectError)) {
        contentsOption_ = FindProjectOption(projectBytes, kContentsOptionKey);
        projectNames_.SetFileBytes(std::move(projectBytes));
    }
    std::string contentsBytes;
    std::string contentsError;
    if (ReadListFile(
            ContentsFileOnDisk(disk, contentsOption_, projectFolder_ + projectName_ + ".hhc"),
            contentsFile_, contentsBytes, contentsError)) {
        contentsNames_.SetFileBytes(std::move(contentsBytes));
    }
    // The project file names the contents file, so it is read first; its failure is told
    // second all the same, as always.
    for (const std::string* error : {&contentsError, &projectError}) {
        if (!error->empty()) {
            user_.ShowMessage(*error);
        }
    }
    listFilesAsWatched_ =
        projectError.empty() && contentsError.empty() && ListFileIsWatched(projectFile_.path) &&
        ListFileIsWatched(contentsFile_.path) && ContentsOptionIsPlain(contentsOption_);
}

bool CHelpProject::ReadListFile(const std::string& path, ListFile& file, std::string& bytes,
                                std::string& error) {
    // Asked before the read: a change in between shows as a new status at the next refresh.
    FileStatus status;
    const bool found = !path.empty() && QueryFileStatus(path, status);
    if (file.trusted && path == file.path && (path.empty() || (found && status == file.status))) {
        return false;
    }
    file = ListFile{path, status, false};
    // A file that cannot be read is read again at every refresh, which tells of it again. One
    // that is not there stays so until a file of its name is.
    ReadIfPresent(path, bytes, error);
    file.trusted = path.empty() || (found && error.empty() && !ChangedRecently(status));
    return true;
}

void CHelpProject::LoadListBytes(bool contents, bool project) {
    for (auto [file, names, wanted] : {std::tuple{&contentsFile_, &contentsNames_, contents},
                                       std::tuple{&projectFile_, &projectNames_, project}}) {
        if (!wanted || names->HasBytes()) {
            continue;
        }
        // The file's status said that its bytes are those of the last read.
        std::string bytes;
        std::string error;
        ReadIfPresent(file->path, bytes, error);
        if (!error.empty()) {
            // Changed since: the next refresh reads it, and tells of it, as a changed file.
            file->trusted = false;
        }
        names->RestoreBytes(std::move(bytes));
    }
}

void CHelpProject::ReadIfPresent(const std::string& path, std::string& bytes,
                                 std::string& error) const {
    // Read as CLineList::ReadLines reads, but the bytes are handed on whole: a file as it was
    // last time is then not copied out line by line.
    if (!path.empty() && !ReadWholeFile(path, bytes, error)) {
        bytes.clear();
    }
}

void CHelpProject::SetFlags(int row, const PageFacts& facts) {
    static const std::string kListed(kFlagFound);
    static const std::string kNotListed;
    const std::string& name = rows_.CellText(row, kColumnFileName);
    if (name != facts.name) {
        // The rows moved while a message was shown: the row is flagged for the name it has now.
        LoadListBytes(true, true);
        rows_.SetCellText(row, kColumnInContents,
                          contentsNames_.IsListed(name) ? kListed : kNotListed);
        rows_.SetCellText(row, kColumnInProject,
                          projectNames_.IsListed(name) ? kListed : kNotListed);
        return;
    }
    // MatchFactsToRows worked out the flags of every row with a name, and AppendNewPages those
    // of every page it adds, for the lines read: the bytes of a file not searched are not read
    // again.
    assert(facts.contentsGeneration == contentsNames_.Generation() &&
           facts.projectGeneration == projectNames_.Generation());
    rows_.SetCellText(row, kColumnInContents, facts.inContents ? kListed : kNotListed);
    rows_.SetCellText(row, kColumnInProject, facts.inProject ? kListed : kNotListed);
}
