#include "project/page_title_reader.h"

#include "project/page_title.h"
#include "project/project_files.h"
#include "support/disk_spelling.h"
#include "support/file_io.h"
#include "support/file_status.h"
#include "support/name_form.h"
#include "support/user_interface.h"

TitleRead ReadTitle(const CFolderHandle* folder, const std::string& path,
                    const std::string& fileName, std::string& title, std::string& error) {
    std::string bytes;
    if (folder != nullptr ? folder->ReadFile(fileName, bytes, error)
                          : ReadWholeFile(path, bytes, error)) {
        title = ExtractPageTitle(bytes, NameInProjectFiles(fileName));
        return TitleRead::kRead;
    }
    // A title is the page's text, in the code page of the project's files, as the file name
    // that stands in for a missing one is then.
    title = NameInProjectFiles(fileName);
    // The status is asked only once the read failed, which spares every page a second look-up
    // of its path.
    FileStatus status;
    if ((folder != nullptr ? folder->QueryStatus(fileName, status)
                           : QueryFileStatus(path, status)) &&
        status.isDirectory) {
        return TitleRead::kFolder;
    }
    return TitleRead::kFailed;
}

bool ReadPageTitle(const std::string& projectFolder, const std::string& fileName,
                   CUserInterface& user, std::string& title) {
    CDiskSpeller disk(projectFolder);
    std::string error;
    if (ReadTitle(nullptr, FindProjectFile(disk, fileName).path, fileName, title, error) !=
        TitleRead::kFailed) {
        return true;
    }
    user.ShowMessage(error);
    return false;
}

std::string GetPageTitle(const std::string& projectFolder, const std::string& fileName,
                         CUserInterface& user) {
    std::string title;
    ReadPageTitle(projectFolder, fileName, user, title);
    return title;
}
