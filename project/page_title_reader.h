#pragma once

#include <string>

class CFolderHandle;
class CUserInterface;

/// How a read of a page for its title came out.
enum class TitleRead {
    kRead,
    /// A sub-folder named like a page, which gets a row of its own: it has no lines to read,
    /// and telling the user so on every refresh would help nobody.
    kFolder,
    kFailed,
};

/// Reads the page `fileName` in `folder` by its name, or at `path` without a folder, into
/// `title`: its title (ExtractPageTitle), or the file name itself when it is no page that can
/// be read. With kFailed, `error` tells why.
TitleRead ReadTitle(const CFolderHandle* folder, const std::string& path,
                    const std::string& fileName, std::string& title, std::string& error);

/// Reads the title of the page `fileName` of the folder `projectFolder`, found as Windows finds
/// it, afresh into `title`; false when it cannot be read, the user told why.
bool ReadPageTitle(const std::string& projectFolder, const std::string& fileName,
                   CUserInterface& user, std::string& title);

/// The title of the page `fileName` of `projectFolder` as ReadPageTitle reads it.
std::string GetPageTitle(const std::string& projectFolder, const std::string& fileName,
                         CUserInterface& user);
