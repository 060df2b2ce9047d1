#include "support/disk_spelling.h"

#include <vector>

#include "support/file_status.h"
#include "support/folder_search.h"
#include "support/path.h"

namespace {

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

/// The parts of `name` between separators; empty parts (doubled separators) and "." are dropped.
std::vector<std::string> PartsOf(std::string_view name) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : name) {
        if (c == '\\' || c == '/') {
            if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty() && part != ".") {
        parts.push_back(part);
    }
    return parts;
}

}  // namespace

DiskSpelling FindOnDisk(const std::string& folder, std::string_view name) {
    DiskSpelling spelling;
    const std::vector<std::string> parts = PartsOf(name);
    if (parts.empty()) {
        return spelling;
    }
    // A name that starts with a separator is taken from the root, as the file system would.
    const bool fromRoot = name.front() == '\\' || name.front() == '/';
    std::string base = fromRoot ? std::string(1, kPathSeparator) : folder;
    std::string onDisk;
    bool exact = true;
    for (const std::string& part : parts) {
        std::string found;
        if (FileExists(base + part)) {
            found = part;
        } else {
            for (std::string& entry : SearchFolder(base, "*")) {
                if (EqualIgnoringCase(entry, part)) {
                    found = std::move(entry);
                    break;
                }
            }
            if (found.empty()) {
                return spelling;
            }
            exact = false;
        }
        base += found + kPathSeparator;
        onDisk += (onDisk.empty() && !fromRoot ? "" : "/") + found;
    }
    spelling.state = exact ? DiskSpelling::State::kExact : DiskSpelling::State::kCaseOnly;
    spelling.onDisk = std::move(onDisk);
    base.pop_back();
    spelling.path = std::move(base);
    return spelling;
}
