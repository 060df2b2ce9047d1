#pragma once

#include <cstdint>
#include <functional>

#include "support/file_status.h"

/// What tests and benchmarks may set of the refresh.
struct RefreshSettings {
    /// Seconds since 1970 now; the refresh asks it to tell pages changed just now.
    using Clock = std::function<std::int64_t()>;
    Clock clock;
    /// The number of threads that ask for the pages' statuses in a refresh whose rows are as
    /// they were; 0 chooses by the machine's cores and the number of rows, while another number
    /// is used for any number of rows.
    int statusThreads = 0;
    /// Whether a refresh may learn from the system's reports of the project folder's changes
    /// which pages to look at, where the system makes such reports.
    bool watching = true;

    /// Whether a file of `status` changed so recently that it may change again with the same
    /// status: file times are kept at the granularity of the kernel's clock tick.
    bool ChangedRecently(const FileStatus& status) const;
};
