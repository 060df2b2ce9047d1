#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The help-ID header's name in the project folder, as MFC's build writes it.
inline constexpr std::string_view kHeaderFileName = "HTMLDefines.h";

class CDiskSpeller;
struct ProjectContext;

/// One file of the project as a look-up found it, as Windows finds it: the name as given, else
/// the entry that equals it ignoring letter case, '\\' and '/' both between folders.
struct ProjectFile {
    /// The path to read or write it by: where it was found, else where it is made.
    std::string path;
    /// Its name relative to the project folder as the disk spells it, with '/' between
    /// folders; the name as given when it is not there.
    std::string name;
    bool found = false;
};

/// Where the project's files are, looked up afresh at the start of every writing command, of
/// every refresh that reads them and of check, so that each works on the files as they are then.
struct ProjectFiles {
    /// The project name with ".hhp".
    ProjectFile project;
    /// The file that the project file's option "Contents file=" names when that is there, else
    /// the project name with ".hhc".
    ProjectFile contents;
    /// The help-ID header, HTMLDefines.h.
    ProjectFile header;
};

/// The file `name` relative to the folder of `disk`.
ProjectFile FindProjectFile(CDiskSpeller& disk, const std::string& name);

/// The value of the project file's option "Contents file=" (empty without one), given where
/// the project file is.
using ContentsOptionOf = std::function<std::string(const ProjectFile& projectFile)>;

/// The files of the project `projectName` in the folder of `disk`, the contents file by the
/// option that `option` gives.
ProjectFiles FindProjectFiles(CDiskSpeller& disk, const std::string& projectName,
                              const ContentsOptionOf& option);
/// Whether the writers may write the contents file of `files`: it lies in the project folder
/// `folder` once its links are resolved. False for one that the project file's option names
/// outside the folder ("..\\site\\index.html"), or a link that leads out of it or to nothing;
/// the grid still reads such a file.
bool ContentsFileInsideFolder(const ProjectFiles& files, const std::string& folder);

/// The files of the project of `context`, the contents option read from its project file
/// telling no one (one that cannot be read names no contents file).
ProjectFiles FindProjectFiles(const ProjectContext& context);
