#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "project/listed_names.h"
#include "support/code_page.h"
#include "support/file_status.h"

class CDiskSpeller;
class CUserInterface;
struct PageFacts;
struct RefreshSettings;

/// Which of the two files a search takes.
struct WhichLists {
    bool contents = false;
    bool project = false;
};

/// Whether the contents file and the project file list each of some names; a flag of a file
/// not searched has no answers.
struct ListedFlags {
    std::vector<bool> inContents;
    std::vector<bool> inProject;
};

/// The two files whose lines the refresh searches for the flags, the project file and the
/// contents file: where they were found, their bytes while a refresh needs them, and whether
/// they are as last read.
class CListFiles {
public:
    /// Reads the project file and the contents file of the project `projectName` in the folder
    /// of `disk` for the flags, unless they are as last read; a failure is told to `user`.
    void Read(CDiskSpeller& disk, const std::string& projectName, const RefreshSettings& settings,
              CUserInterface& user);
    /// Whether the last Read found both files readable, and each where the watch of the
    /// project folder reports its changes (or not there at all).
    bool AsWatched() const { return asWatched_; }

    /// The flags of `names` in the files of the lines read that `lists` takes, one automaton for
    /// both.
    ListedFlags FlagsOf(const std::vector<std::string_view>& names, WhichLists lists);
    /// Takes over the answers at `index` of the files searched.
    void TakeFlags(PageFacts& facts, const ListedFlags& flags, std::size_t index) const;
    /// Whether the contents file, and the project file, as read list `name`.
    bool InContents(std::string_view name);
    bool InProject(std::string_view name);
    /// The code page of the language that the project file as last read names (its
    /// "Language=" option); kNoCodePage without one.
    CodePage ProjectCodePage() const { return projectCodePage_; }
    /// The generations of the names of the contents file and of the project file.
    std::uint64_t ContentsGeneration() const { return contentsNames_.Generation(); }
    std::uint64_t ProjectGeneration() const { return projectNames_.Generation(); }
    /// Gives up the files' bytes: their statuses tell whether they are the same, and a refresh
    /// that needs them reads them again.
    void ReleaseBytes();

private:
    /// What is known of one of the two files.
    struct ListFile {
        std::string path;  ///< as last looked for; empty when there was none
        FileStatus status;
        /// Whether the file was read more than two seconds after its last change: while its
        /// status stays the same, its bytes are those read then.
        bool trusted = false;
    };
    /// Reads the file at `path` (none when empty) into `bytes` and makes `file` stand for it,
    /// unless `file` stood for it with the status it has: then it returns false and reads
    /// nothing. A failure leaves no bytes and its text in `error`.
    static bool ReadListFile(const std::string& path, const RefreshSettings& settings,
                             ListFile& file, std::string& bytes, std::string& error);
    /// Reads again the bytes of the files of `lists` where they were not read in this refresh.
    void LoadBytes(WhichLists lists);

    // The contents file's entries are HTML: a name is found there as the compiler reads it.
    CListedNames contentsNames_{ListedText::kHtmlAttributes};
    CListedNames projectNames_;
    ListFile contentsFile_;
    ListFile projectFile_;
    /// The contents option of the project file as last read.
    std::string contentsOption_;
    /// The code page of the project file as last read.
    CodePage projectCodePage_ = kNoCodePage;
    bool asWatched_ = false;
};
