#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

/// Tells which entries of a few folders changed since the last look, where the system reports
/// the changes of a folder: then a caller that finds nothing changed need not look at the
/// files at all. Where it cannot (a platform without such reports, a network or FUSE file
/// system, a full queue of reports, a folder moved, removed or replaced at its path), it says
/// so, and the caller looks at everything, as it would without a watch.
///
/// A folder's report covers its own entries only: not what lies in its sub-folders, not a file
/// changed through a link or another hard link from outside the folder, and not a write
/// through a memory mapping, which the system does not report.
class CFolderWatch {
public:
    CFolderWatch();
    ~CFolderWatch();
    CFolderWatch(const CFolderWatch&) = delete;
    CFolderWatch& operator=(const CFolderWatch&) = delete;

    /// Watches no folder any more.
    void Clear();
    /// Watches `folder` (ending with a separator) too, from now on; a folder watched already is
    /// watched once. Returns false, and watches nothing at all from then on until Clear, when
    /// the changes of the folder cannot be reported.
    bool Add(const std::string& folder);
    /// The folders watched, in the order they were added.
    const std::vector<std::string>& Folders() const { return folders_; }

    /// One entry of a watched folder that changed.
    struct Change {
        std::size_t folder = 0;  ///< its index in Folders()
        std::string name;        ///< without folder
        /// Whether the entry was made, removed or renamed, rather than changed in place (its
        /// bytes, times or rights).
        bool madeOrRemoved = false;
    };
    /// The changes since the last call (or since the folders were added) into `changes`.
    /// Returns false when some may not be reported there: nothing is watched, reports were
    /// lost, or a folder is no longer the one watched at its path.
    bool Take(std::vector<Change>& changes);

private:
    /// The platform's handle of the watch, defined beside the code that uses it so that this
    /// header needs no platform header.
    struct Watch;

    std::vector<std::string> folders_;
    std::unique_ptr<Watch> watch_;
};
