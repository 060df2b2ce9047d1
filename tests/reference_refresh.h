#pragma once

#include <string>

#include "project/line_list.h"
#include "project/row_table.h"
#include "support/locale_formatter.h"

class CUserInterface;

/// The help-ID rows and the periodic refresh done the slow, plain way, step by step: every file
/// is read whole on every call, every name is searched line by line, and nothing is kept from
/// one refresh to the next. The differential test holds CHelpProject's results against it, so it
/// shares none of CHelpProject's code beyond the line list and the platform helpers.
class CReferenceRefresh {
public:
    /// `user` must outlive the reference. The table starts with its header row only.
    explicit CReferenceRefresh(CUserInterface& user);

    /// The project folder, ending with a separator.
    std::string projectFolder;
    /// The project file's name without folder and extension.
    std::string projectName;

    const CRowTable& Rows() const { return rows_; }
    /// The rows, for a test that sorts them as a click on a column header does.
    CRowTable& Rows() { return rows_; }

    /// Rebuilds the rows from the help-ID header, then refreshes them once.
    void LoadDialogIds();
    /// One refresh; nothing happens while the user has no focus.
    void Refresh();
    /// The page's title, read afresh from its lines; its name when it has no title tag, cannot
    /// be read (the user is told why) or is a folder (the user is told nothing).
    std::string GetPageTitle(const std::string& fileName);

private:
    /// The path of `name` in the project folder as Windows finds it: the name as it is when
    /// that is there, else the first entry, in the order of the folder's listing, whose name
    /// equals it when ASCII letter case is ignored; the name as it is when neither is there. A
    /// name of several parts is resolved part by part (ResolveParts).
    std::string Resolve(const std::string& name) const;
    /// Resolve for a name of several parts, '\' and '/' alike between them: each part as Resolve
    /// takes a name, in the folder that the parts before it reached; the parts found, with '/'
    /// between them, or the name as it is when one is not there.
    std::string ResolveParts(const std::string& name) const;
    /// The page of `helpId` in a sub-folder: the one file below the sub-folders, in a folder
    /// whose name holds no '\', whose name is the help ID's page name or the help ID with
    /// ".htm", ASCII letter case ignored; with '\' between its parts. Empty when there is no
    /// such file, or more than one.
    std::string SubFolderPage(const std::string& helpId) const;
    /// The contents file that the project file's lines name in the option "Contents file=" of
    /// their first [OPTIONS] section, when that file is there; else the project's own.
    std::string ContentsFile(const CLineList& project) const;
    void ReadIfPresent(const std::string& path, CLineList& lines, std::string& error);
    void SetFlags(int row, const CLineList& contents, const CLineList& project);

    CUserInterface& user_;
    CRowTable rows_;
    CLocaleFormatter formatter_;
};
