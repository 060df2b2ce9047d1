// The flags of the refresh: the project file and the contents file read, and which names they
// list.

#include "project/list_files.h"

#include <tuple>
#include <utility>

#include "project/help_file_markers.h"
#include "project/page_facts.h"
#include "project/page_name.h"
#include "project/project_entries.h"
#include "project/project_files.h"
#include "project/refresh_settings.h"
#include "project/substring_search.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/folder_search.h"
#include "support/name_form.h"
#include "support/user_interface.h"

namespace {

/// Reads the file at `path` as CLineList::ReadLines reads, but hands the bytes on whole: a
/// file as it was last time is then not copied out line by line. Nothing is read for an empty
/// path.
void ReadIfPresent(const std::string& path, std::string& bytes, std::string& error) {
    if (!path.empty() && !ReadWholeFile(path, bytes, error)) {
        bytes.clear();
    }
}

/// Whether a report of the watch of `folder` reaches the file at `path` (or there is none): it
/// lies in the folder itself under a name that no page has.
bool IsWatchedIn(const std::string& folder, const std::string& path) {
    if (path.empty()) {
        return true;
    }
    if (path.compare(0, folder.size(), folder) != 0) {
        return false;
    }
    const std::string_view name = std::string_view(path).substr(folder.size());
    return IsFolderEntryName(name) && !MatchesWildcard(name, kPagePattern);
}

/// Whether a change to the file that `path` names, found with `status`, goes through its name in
/// the folder alone: it is no link, and has no second hard link elsewhere (none when empty).
bool ReachedOnlyByItsName(const std::string& path, const FileStatus& status) {
    return path.empty() || (status.links <= 1 && FileTarget(path) == path);
}

/// Whether the project file's contents option `option`, if any, names a file of the project
/// folder.
bool IsPlainContentsOption(const std::string& option) {
    return option.empty() || (IsFolderEntryName(option) && !MatchesWildcard(option, kPagePattern));
}

/// Whether the name `name` (in the system's form) is listed by `names`, which looks for it in the
/// form the files hold names in; one they cannot hold is never listed.
bool IsListedIn(const CListedNames& names, std::string_view name) {
    std::string inFiles;
    return NameInProjectFiles(name, inFiles) && names.IsListed(inFiles);
}

/// The path to read `file` by; empty when it is not there.
std::string PathIfFound(const ProjectFile& file) {
    return file.found ? file.path : std::string();
}

}  // namespace

void CListFiles::Read(CDiskSpeller& disk, const std::string& projectName,
                      const RefreshSettings& settings, CUserInterface& user) {
    std::string projectError;
    const auto option = [&](const ProjectFile& project) {
        std::string bytes;
        if (ReadListFile(PathIfFound(project), settings, projectFile_, bytes, projectError)) {
            contentsOption_ = FindProjectOption(bytes, kContentsOptionKey);
            projectCodePage_ =
                CodePageOfLanguageOption(FindProjectOption(bytes, kLanguageOptionKey));
            projectNames_.SetFileBytes(std::move(bytes));
        }
        return contentsOption_;
    };
    const ProjectFiles files = FindProjectFiles(disk, projectName, option);
    std::string contentsBytes;
    std::string contentsError;
    if (ReadListFile(PathIfFound(files.contents), settings, contentsFile_, contentsBytes,
                     contentsError)) {
        contentsNames_.SetFileBytes(std::move(contentsBytes));
    }
    // The project file names the contents file, so it is read first; its failure is told
    // second all the same, as always.
    for (const std::string* error : {&contentsError, &projectError}) {
        if (!error->empty()) {
            user.ShowMessage(*error);
        }
    }
    asWatched_ = projectError.empty() && contentsError.empty() &&
                 IsWatchedIn(disk.Folder(), projectFile_.path) &&
                 IsWatchedIn(disk.Folder(), contentsFile_.path) &&
                 ReachedOnlyByItsName(projectFile_.path, projectFile_.status) &&
                 ReachedOnlyByItsName(contentsFile_.path, contentsFile_.status) &&
                 IsPlainContentsOption(contentsOption_);
}

bool CListFiles::ReadListFile(const std::string& path, const RefreshSettings& settings,
                              ListFile& file, std::string& bytes, std::string& error) {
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
    file.trusted = path.empty() || (found && error.empty() && !settings.ChangedRecently(status));
    return true;
}

ListedFlags CListFiles::FlagsOf(const std::vector<std::string_view>& names, WhichLists lists) {
    LoadBytes(lists);
    // The files name pages in their code page, so the names are looked for in that form; a name
    // it cannot hold is searched for as the empty text, which no flag takes.
    std::vector<std::string> converted(names.size());
    std::vector<std::string_view> inFiles(names);
    std::vector<bool> held(names.size(), true);
    for (std::size_t i = 0; i < names.size(); ++i) {
        held[i] = NameInProjectFiles(names[i], converted[i]);
        if (!held[i] || converted[i] != names[i]) {
            inFiles[i] = held[i] ? std::string_view(converted[i]) : std::string_view();
        }
    }
    const CSubstringSearch search(inFiles);
    ListedFlags flags;
    if (lists.contents) {
        flags.inContents = contentsNames_.Listed(search);
    }
    if (lists.project) {
        flags.inProject = projectNames_.Listed(search);
    }
    for (std::vector<bool>* listed : {&flags.inContents, &flags.inProject}) {
        for (std::size_t i = 0; i < listed->size(); ++i) {
            (*listed)[i] = (*listed)[i] && held[i];
        }
    }
    return flags;
}

void CListFiles::TakeFlags(PageFacts& facts, const ListedFlags& flags, std::size_t index) const {
    if (!flags.inContents.empty()) {
        facts.inContents = flags.inContents[index];
        facts.contentsGeneration = contentsNames_.Generation();
    }
    if (!flags.inProject.empty()) {
        facts.inProject = flags.inProject[index];
        facts.projectGeneration = projectNames_.Generation();
    }
}

bool CListFiles::InContents(std::string_view name) {
    LoadBytes({.contents = true});
    return IsListedIn(contentsNames_, name);
}

bool CListFiles::InProject(std::string_view name) {
    LoadBytes({.project = true});
    return IsListedIn(projectNames_, name);
}

void CListFiles::LoadBytes(WhichLists lists) {
    for (auto [file, names, wanted] : {std::tuple{&contentsFile_, &contentsNames_, lists.contents},
                                       std::tuple{&projectFile_, &projectNames_, lists.project}}) {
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

void CListFiles::ReleaseBytes() {
    contentsNames_.ReleaseBytes();
    projectNames_.ReleaseBytes();
}
