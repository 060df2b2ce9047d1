#pragma once

#include <string>
#include <vector>

/// A help project made up for measuring, as an MFC application's help folder looks: help IDs
/// with a page each, as many further pages, the help-ID header, the project file and the
/// contents file, all with CR LF line ends.
struct SyntheticProject {
    std::string folder;        ///< ends with a separator
    std::string projectFile;   ///< Bench.hhp in the folder
    std::string contentsFile;  ///< Bench.hhc in the folder
    /// Every page's file name, relative to the folder with '/' between its parts: those of the
    /// help IDs in the order of the header, then the rest.
    std::vector<std::string> pages;
};

/// Writes a project with `helpIds` help IDs into `folder` (an existing folder, ending with a
/// separator): HTMLDefines.h with one "#define HIDD_NAME<i>" line per ID in its dialog section,
/// a page NAME<i>.htm for each ID and as many pages Topic<i>.htm, and Bench.hhp and Bench.hhc
/// listing every page (with '\' between folders), with an alias line for each ID's page. One
/// help ID in a hundred, every hundredth from the 100th, has its page in the sub-folder html
/// instead, named after the help ID in small letters as the application wizard names it
/// (html/hidd_name99.htm), and no alias line: the help ID's page is found by its name. Returns
/// false, with the reason in `error`, when a file cannot be written.
bool WriteSyntheticProject(const std::string& folder, int helpIds, SyntheticProject& project,
                           std::string& error);

/// Writes a project with `helpIds` help IDs and no page at all into `folder`, as an application
/// whose help was never written looks: HTMLDefines.h as above, Bench.hhp with empty [FILES] and
/// [ALIAS] sections and Bench.hhc with an empty list. `pages` gets the page file names of the
/// help IDs, the pages that fix makes. Returns false, with the reason in `error`, when a file
/// cannot be written.
bool WriteProjectWithoutPages(const std::string& folder, int helpIds, SyntheticProject& project,
                              std::string& error);
