// Windows reports a folder's changes too (ReadDirectoryChangesW), but not yet to this tool: every
// refresh looks at all the files, as one without a watch does.

#include "support/folder_watch.h"

struct CFolderWatch::Watch {};

CFolderWatch::CFolderWatch() : watch_(std::make_unique<Watch>()) {}

CFolderWatch::~CFolderWatch() = default;

void CFolderWatch::Clear() {
    folders_.clear();
}

bool CFolderWatch::Add(const std::string&) {
    return false;
}

bool CFolderWatch::Take(std::vector<Change>&) {
    return false;
}
