/*
 * Picks the resource header in one of two ways: a path given by the caller is looked up by itself,
 * with no fallback, while without one the folder above the project wins over the project folder.
 */
#include "project/resource_file.h"

#include "project/project_context.h"
#include "project/resource_symbols.h"
#include "support/disk_spelling.h"

ProjectFile FindResourceFile(const ProjectContext& context, const std::string& given) {
    if (!given.empty()) {
        CDiskSpeller disk("");
        const DiskSpelling spelling = disk.Find(given);
        if (spelling.state == DiskSpelling::State::kAbsent) {
            return {given, given, false};
        }
        // Only the path takes the disk's spelling; the name stays as given.
        return {spelling.state == DiskSpelling::State::kExact ? given : spelling.path, given, true};
    }
    CDiskSpeller disk(context.folder);
    const std::string above = "../" + std::string(kResourceFileName);
    ProjectFile file = FindProjectFile(disk, above);
    if (!file.found) {
        file = FindProjectFile(disk, std::string(kResourceFileName));
    }
    return file;
}
