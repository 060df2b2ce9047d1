#include "project/help_id_page.h"

#include "project/page_name.h"
#include "support/text.h"

PageAliases PageAliasesOf(ProjectEntries entries) {
    PageAliases aliases;
    for (AliasEntry& alias : entries.aliases) {
        aliases.targets.emplace(FoldedText(alias.helpId), std::move(alias.target));
    }
    aliases.compiledFile = std::move(entries.compiledFile);
    return aliases;
}

std::string HelpIdPage(const std::string& helpId, const DiskLookup& disk,
                       const AliasesSource& aliases) {
    std::string named = PageFileName(helpId);
    if (disk(named).state != DiskSpelling::State::kAbsent) {
        return named;
    }
    // The project may name the help ID's page otherwise: the application wizard maps
    // HIDD_ABOUTBOX to HID_APP_ABOUT.htm, and some projects keep their pages in a sub-folder.
    const PageAliases& known = aliases();
    const auto alias = known.targets.find(FoldedText(helpId));
    if (alias == known.targets.end()) {
        return {};
    }
    std::string page = AliasPage(alias->second, known.compiledFile);
    return disk(page).state == DiskSpelling::State::kAbsent ? std::string() : page;
}
