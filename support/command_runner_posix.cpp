#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "support/command_runner.h"
#include "support/path.h"
#include "support/processes.h"

namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

CommandFolders QueryCommandFolders() {
    CommandFolders folders;
    std::string prefix = WithoutTrailingSeparators(EnvironmentValue("WINEPREFIX"));
    if (prefix.empty()) {
        prefix = WithoutTrailingSeparators(EnvironmentValue("HOME")) + "/.wine";
    }
    // The system folder is looked for only inside a Windows folder that exists, so `system` is
    // never set while `windows` is empty.
    if (IsFolder(prefix + "/drive_c/windows")) {
        folders.windows = prefix + "/drive_c/windows";
        if (IsFolder(folders.windows + "/system32")) {
            folders.system = folders.windows + "/system32";
        }
    }
    const std::string temporary = EnvironmentValue("TMPDIR");
    folders.temporary = WithoutTrailingSeparators(temporary.empty() ? "/tmp" : temporary);
    return folders;
}

int StartWithVerb(const std::string& file, const std::string& parameters, const std::string& verb,
                  const VerbPrograms& programs) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        // The shell refuses a file it cannot find, and one it may not look at.
        return errno == EACCES ? EACCES : ENOENT;
    }
    return StartDetached(VerbArguments(programs.ForVerb(verb), file, parameters),
                         ProgramLookup::kInPath);
}
