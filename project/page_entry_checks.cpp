#include "project/page_entry_checks.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "project/help_id_page.h"
#include "project/line_list.h"
#include "project/project_context.h"
#include "project/project_entries.h"
#include "resources/format.h"
#include "resources/messages.h"
#include "support/disk_spelling.h"
#include "support/file_error.h"
#include "support/name_form.h"
#include "support/path.h"
#include "support/text.h"
#include "support/user_interface.h"

namespace {

/// What to do with the alias of `helpId`, whose page `fileName` is being entered, given what
/// was found: `mappedTo`, the page of the project file's own first alias line for `helpId`,
/// or else `included`, its first alias of the project's entries (LoadProjectEntries); null
/// for what there is none of.
AliasChange DecideAliasChange(const std::string& helpId, const std::string& fileName,
                              const std::string* mappedTo, const AliasEntry* included,
                              CUserInterface& user) {
    if (mappedTo != nullptr) {
        // One help ID opens one page: a second alias line would leave which one to the
        // compiler.
        if (EqualIgnoringCase(AliasPage(*mappedTo, {}), fileName)) {
            return AliasChange::kKeep;
        }
        const bool remap = user.AskYesNo(FillFormat(kAskRemapAlias, {helpId, *mappedTo, fileName}),
                                         QuestionIcon::kShown);
        return remap ? AliasChange::kReplace : AliasChange::kKeep;
    }
    // The project file's own lines were looked at first; an included file is the application's
    // to keep, not ours to edit.
    if (included != nullptr) {
        user.ShowMessage(
            FillFormat(kAliasInIncludedFile, {helpId, included->target, included->source}));
        return AliasChange::kKeep;
    }
    return AliasChange::kAdd;
}

}  // namespace

bool IsProjectOpen(const ProjectContext& context, CUserInterface& user) {
    // Without a project name the files would be only an extension (".hhp"), made wherever the
    // empty project edit put the project folder.
    if (!context.name.empty()) {
        return true;
    }
    user.ShowMessage(std::string(kNoProjectOpen));
    return false;
}

bool CanBeListed(const std::string& fileName, CUserInterface& user) {
    // A line break would end the entry's line and start another: the file would list names
    // that are not there, and never the page. Windows file names hold none.
    if (fileName.find_first_of("\r\n") != std::string::npos) {
        user.ShowMessage(FillFormat(kNameHoldsLineBreak, {fileName}));
        return false;
    }
    // The help compiler reads the files' names in the ANSI code page: the stand-ins of the
    // characters it lacks would name no file.
    std::string inFiles;
    if (!NameInProjectFiles(fileName, inFiles)) {
        user.ShowMessage(FillFormat(kNameOutsideCodePage, {fileName}));
        return false;
    }
    return true;
}

bool PageFitsInFolder(const std::string& folder, const std::string& pageName,
                      CUserInterface& user) {
    // A help ID is a C name, so a separator in one comes from a damaged or hostile header: its
    // page would be written outside the project folder, or into a folder the project does not
    // know.
    if (std::none_of(pageName.begin(), pageName.end(), IsPathSeparator)) {
        return true;
    }
    user.ShowMessage(DescribeFileError(folder + pageName, InvalidNameError()));
    return false;
}

bool PageToBeMade(const DiskSpelling& found, const std::string& pageName) {
    // A page made outside the tool since the rows were built is kept as it is, never emptied;
    // so is one whose name differs in letter case only, which Windows takes for the same file.
    // An entry of the very name that is no file (a link that leads nowhere) is left to the
    // exclusive creation, which refuses it, wherever it would lead.
    return found.state == DiskSpelling::State::kAbsent ||
           (found.state == DiskSpelling::State::kCaseOnly && found.onDisk == pageName);
}

void ChooseAliasChanges(const CLineList& project, const ProjectContext& context,
                        CUserInterface& user, std::vector<ProjectPageEntry>& pages) {
    // As HTML Edit one page after another would: the lines that earlier pages add name other
    // files and other help IDs, so each question is the one it would ask of the file as read.
    const std::unordered_set<std::string_view> lines(project.Lines().begin(),
                                                     project.Lines().end());
    const std::unordered_map<std::string, std::string> mapped = FirstAliasTargets(project);
    std::optional<ProjectEntries> entries;
    std::unordered_map<std::string, const AliasEntry*> included;
    for (ProjectPageEntry& page : pages) {
        // A page that some line names already gets no entries, unless only its alias goes in.
        if (page.files == FilesEntry::kAdd && lines.count(page.fileName) > 0) {
            continue;
        }
        const std::string helpId = FoldedText(page.helpId);
        if (const auto own = mapped.find(helpId); own != mapped.end()) {
            page.alias = DecideAliasChange(page.helpId, page.fileName, &own->second, nullptr, user);
            continue;
        }
        // The entries of the project file and of what it includes are read once, when a help
        // ID first needs them; what cannot be read gives none, telling no one.
        if (!entries) {
            entries.emplace();
            std::string errors;
            CDiskSpeller disk(context.folder);
            if (LoadProjectEntries(context.folder, disk.SpellingOf(context.name + ".hhp"), *entries,
                                   errors)) {
                for (const AliasEntry& alias : entries->aliases) {
                    included.emplace(FoldedText(alias.helpId), &alias);
                }
            }
        }
        const auto other = included.find(helpId);
        page.alias = DecideAliasChange(page.helpId, page.fileName, nullptr,
                                       other == included.end() ? nullptr : other->second, user);
    }
}
