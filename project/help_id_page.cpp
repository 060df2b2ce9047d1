/*
 * Looks up which page belongs to a help ID and how the project file registers that page. Project
 * entries and folder listings are first turned into tables keyed by folded names, so look-ups
 * ignore letter case. HelpIdPage then tries the disk, the aliases and the sub-folders in that
 * order, and gets the last two through callbacks so that their cost falls only on help IDs that
 * need them.
 */
#include "project/help_id_page.h"

#include <algorithm>

#include "project/page_name.h"
#include "project/page_names.h"
#include "support/folder_search.h"
#include "support/name_form.h"
#include "support/text.h"

PageAliases PageAliasesOf(ProjectEntries entries) {
    PageAliases aliases;
    for (AliasEntry& alias : entries.aliases) {
        // emplace leaves an existing key alone, which is what makes the first alias line count.
        aliases.targets.emplace(FoldedText(alias.helpId), std::move(alias.target));
    }
    aliases.compiledFile = std::move(entries.compiledFile);
    return aliases;
}

SubFolderPages SubFolderPagesFrom(std::vector<std::string> pages) {
    SubFolderPages byName;
    for (std::string& page : pages) {
        if (page.find('\\') != std::string::npos) {
            continue;
        }
        // A page without '/' gives npos + 1, which is 0, so its whole name is the key.
        const std::size_t name = page.rfind('/') + 1;
        byName.byName[FoldedText(page.substr(name))].push_back(std::move(page));
    }
    return byName;
}

SubFolderPages SubFolderPagesOf(const std::string& folder) {
    return SubFolderPagesFrom(SearchSubFolderFiles(folder, "*.htm"));
}

std::string SubFolderPage(const std::string& helpId, const SubFolderPages& pages) {
    const std::string* found = nullptr;
    for (const std::string& name : {PageFileName(helpId), helpId + ".htm"}) {
        const auto named = pages.byName.find(FoldedText(SystemNameOf(name)));
        if (named == pages.byName.end()) {
            continue;
        }
        // A page under each of the two names is as ambiguous as two pages under one of them.
        if (found != nullptr || named->second.size() > 1) {
            return {};
        }
        found = &named->second.front();
    }
    if (found == nullptr) {
        return {};
    }
    // Works on a copy, since the table is shared between help IDs and keeps its '/' form.
    std::string page = *found;
    std::replace(page.begin(), page.end(), '/', '\\');
    return page;
}

std::string HelpIdPage(const std::string& helpId, const DiskLookup& disk,
                       const AliasesSource& aliases, const SubFolderPagesSource& subFolderPages) {
    std::string named = SystemNameOf(PageFileName(helpId));
    if (disk(named).state != DiskSpelling::State::kAbsent) {
        return named;
    }
    // The project may name the help ID's page otherwise: the application wizard maps
    // HIDD_ABOUTBOX to HID_APP_ABOUT.htm, and some projects keep their pages in a sub-folder.
    const PageAliases& known = aliases();
    const auto alias = known.targets.find(FoldedText(helpId));
    if (alias != known.targets.end()) {
        std::string page = SystemNameOf(AliasPage(alias->second, known.compiledFile));
        // An alias whose page is not on disk does not end the search; the sub-folders are still
        // tried.
        if (disk(page).state != DiskSpelling::State::kAbsent) {
            return page;
        }
    }
    // A page that the wizard made in html\ and that the project file lists without an alias
    // line is the help ID's page all the same: a second page beside it would only hide it.
    return SubFolderPage(helpId, subFolderPages());
}

CPageRegistrations::CPageRegistrations(const ProjectEntries& entries) {
    for (const NamedFile& entry : entries.files) {
        files_.insert(ComparedPageName(entry.name));
    }
    for (const AliasEntry& alias : entries.aliases) {
        // Keeps the first alias line of a help ID, as PageAliasesOf does, so both agree on which
        // page is aliased.
        aliased_.emplace(FoldedText(alias.helpId),
                         ComparedPageName(AliasPage(alias.target, entries.compiledFile)));
    }
}

PageRegistration CPageRegistrations::Of(const std::string& helpId, const std::string& page) const {
    // The page comes in the system's form, so it is turned into the project file's form before it
    // is compared with the stored names.
    const std::string compared = ComparedPageName(NameInProjectFiles(page));
    const auto alias = aliased_.find(FoldedText(helpId));
    return {.inFiles = files_.count(compared) > 0,
            .aliased = alias != aliased_.end() && alias->second == compared};
}

bool MayBeSubFolderPage(const std::string& helpId, const std::string& page) {
    // Either separator counts. The second test leaves out the help ID's own page name, which may
    // hold a separator itself.
    return page.find_first_of("\\/") != std::string::npos &&
           ComparedPageName(page) != ComparedPageName(SystemNameOf(PageFileName(helpId)));
}

bool IsSubFolderPage(const std::string& helpId, const std::string& page,
                     const PageRegistration& registration) {
    return MayBeSubFolderPage(helpId, page) && !registration.aliased;
}
