#include "project/project_files.h"

#include "project/help_file_markers.h"
#include "project/project_context.h"
#include "project/project_entries.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/file_status.h"
#include "support/name_form.h"
#include "support/path.h"

namespace {

/// `name` as `spelling` found it in `folder`.
ProjectFile FileFound(const DiskSpelling& spelling, const std::string& folder,
                      const std::string& name) {
    if (spelling.state == DiskSpelling::State::kAbsent) {
        return {folder + name, name, false};
    }
    // A name that is there as given keeps the caller's spelling of the path in messages.
    const bool asGiven =
        spelling.state == DiskSpelling::State::kExact && name.find('\\') == std::string::npos;
    return {asGiven ? folder + name : spelling.path, spelling.onDisk, true};
}

}  // namespace

ProjectFile FindProjectFile(CDiskSpeller& disk, const std::string& name) {
    return FileFound(disk.Find(name), disk.Folder(), name);
}

ProjectFiles FindProjectFiles(CDiskSpeller& disk, const std::string& projectName,
                              const ContentsOptionOf& option) {
    ProjectFiles files;
    files.project = FindProjectFile(disk, projectName + ".hhp");
    // HTML Help Workshop names a new contents file "Table of Contents.hhc": the option, not
    // the project's name, tells which file the compiled help takes its contents from.
    const std::string named = option(files.project);
    if (!named.empty()) {
        files.contents = FindProjectFile(disk, SystemNameOf(named));
    }
    if (!files.contents.found) {
        files.contents = FindProjectFile(disk, projectName + ".hhc");
    }
    files.header = FindProjectFile(disk, std::string(kHeaderFileName));
    return files;
}

ProjectFiles FindProjectFiles(const ProjectContext& context) {
    CDiskSpeller disk(context.folder);
    return FindProjectFiles(disk, context.name, [](const ProjectFile& project) {
        std::string bytes;
        std::string error;
        if (!project.found || !ReadWholeFile(project.path, bytes, error)) {
            return std::string();
        }
        return FindProjectOption(bytes, kContentsOptionKey);
    });
}

bool ContentsFileInsideFolder(const ProjectFiles& files, const std::string& folder) {
    const std::string& path = files.contents.path;
    const std::string target = FileTarget(path);
    // Links that lead on and on are told of by the writer's read, which cannot follow them.
    if (target.empty()) {
        return true;
    }
    if (FileExists(path)) {
        return LiesInsideFolder(target, folder);
    }
    // A file still to be made is made in the folder under the project's name, unless a link
    // that leads nowhere stands in its place: its target could lie anywhere.
    return target == path;
}
