/*
 * Answers lookups from a list of names that the returned function owns, so it stays usable after
 * FakeDisk returns.
 */
#include "testkit/fake_disk.h"

#include <algorithm>

#include "support/text.h"

std::function<DiskSpelling(std::string_view name)> FakeDisk(std::vector<std::string> names) {
    return [names = std::move(names)](std::string_view asked) {
        std::string name(asked);
        std::replace(name.begin(), name.end(), '\\', '/');
        DiskSpelling spelling;
        for (const std::string& onDisk : names) {
            if (onDisk == name) {
                return DiskSpelling{DiskSpelling::State::kExact, onDisk, onDisk};
            }
            // The loop goes on after this match, as a later exact one still wins: with "A.txt" and
            // "a.txt", asking for "a.txt" gives the second.
            if (spelling.state == DiskSpelling::State::kAbsent && EqualIgnoringCase(onDisk, name)) {
                spelling = {DiskSpelling::State::kCaseOnly, onDisk, onDisk};
            }
        }
        return spelling;
    };
}
