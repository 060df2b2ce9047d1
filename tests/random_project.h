#pragma once

#include <sys/types.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/file_status.h"
#include "testkit/temp_folder.h"

/// A text as a C string literal would spell it, so that tabs, line ends and odd bytes show.
std::string Shown(const std::string& text);

/// A project folder whose files are made and changed at random, with a log of what was done:
/// a help-ID header, pages whose names stand inside one another or differ in letter case only,
/// titles in every tag form, project and contents files naming random pages, sub-folders and
/// links named like pages, and files that are there but cannot be read.
///
/// The fast refresh trusts a page whose status is unchanged once its clock is more than two
/// seconds past the page's change time. A test that moves that clock on must therefore never let
/// a page take a status it had before: while the folder is guarded, every change is repeated
/// until the file's status is one never seen in this folder (a rewrite within one tick of the
/// file-time clock would otherwise keep the old one).
class CRandomProject {
public:
    CRandomProject(const CTempFolder& folder, std::uint32_t seed, std::string projectName);

    bool OneIn(unsigned n) { return random_() % n == 0; }
    std::size_t Below(std::size_t n) { return random_() % n; }

    void SetGuarded(bool guarded) { guarded_ = guarded; }
    void Note(const std::string& what) { log_ += what + "\n"; }
    /// Every change made so far, one a line, with the bytes written.
    const std::string& Log() const { return log_; }

    /// Writes the header, about half of the pages, the folders and the two list files.
    void Build();
    /// Makes one random change to the folder; a new help-ID header shows at the next reload.
    void Mutate();
    /// Writes the file in place when `inPlace` and the file allows it, else as a new file renamed
    /// over the old one (a folder of that name is removed first).
    void WriteBytes(const std::string& name, const std::string& bytes, bool inPlace);

private:
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(items.size())];
    }

    void WriteHeader();
    std::string HelpIdLine();
    void WritePage(const std::string& name);
    std::vector<std::string> TitleForm();
    std::vector<std::string> TokenSoup();
    std::string TitleText();
    void RetitleSameSize(const std::string& name);
    void ChangeOneByte(const std::string& name);
    void WriteListFile(const std::string& extension);
    void SpoilListFile(const std::string& extension);
    void MakeUnreadable(const std::string& name);
    void MakeReadable(const std::string& name);
    void Remove(const std::string& name);
    void MakeFolder(const std::string& name);
    void MakeSocket(const std::string& name);
    void PointLink(const std::string& name, const std::string& target);
    void ChangeMode(const std::string& name, mode_t mode);

    bool Exists(const std::string& name) const;
    bool ExistsOrDangles(const std::string& name) const;
    bool IsWritableFile(const std::string& name) const;

    /// Repeats `redo` until the file's status is one never seen here, when guarded.
    template <typename Redo>
    void Settle(const std::string& name, Redo redo);

    const CTempFolder& folder_;
    std::mt19937 random_;
    std::string projectName_;
    bool guarded_ = false;
    std::vector<FileStatus> seen_;
    std::string log_;
};
