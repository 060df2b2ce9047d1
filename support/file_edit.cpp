// Read, edit, check, write: the rewrite of a whole file, read by the platform's ReadForRewrite
// (file_io_*.cpp) and written by the one writer (file_rewrite.cpp).

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "resources/messages.h"
#include "support/file_error.h"
#include "support/file_io.h"
#include "support/file_rewrite.h"
#include "support/folder_lock.h"
#include "support/path.h"

namespace {

/// How often a file that changes between its read and its write is read and edited again.
constexpr int kRewriteAttempts = 5;

}  // namespace

bool Fail(const std::string& path, std::string& error) {
    error = DescribeFileError(path, LastSystemError());
    return false;
}

RewriteStep Failed(const std::string& path, std::string& error) {
    Fail(path, error);
    return RewriteStep::kFailed;
}

FileEditOutcome EditWholeFile(const std::string& path, const FileEdit& edit, std::string& error,
                              const std::string& readTarget) {
    const std::string folder = SplitPath(path).directory;
    const CFolderLock lock(folder);
    // Without the lock, a writer that runs beside this one would lose one of the two updates.
    if (lock.Busy()) {
        error = DescribeFileProblem(folder.empty() ? std::string(".") : folder, kFolderLockHeld);
        return FileEditOutcome::kFailed;
    }
    std::string target = readTarget;
    for (int attempt = 0; attempt < kRewriteAttempts; ++attempt) {
        FileAsRead file;
        RewriteStep step = ReadForRewrite(path, file, error);
        if (step == RewriteStep::kFailed) {
            return FileEditOutcome::kFailed;
        }
        if (step == RewriteStep::kChanged) {
            continue;
        }
        // A link put in the file's place meanwhile must not carry the edit into another file.
        if (!target.empty() && file.target != target) {
            error = DescribeFileProblem(path, kFileNowNamesAnother);
            return FileEditOutcome::kFailed;
        }
        target = file.target;
        std::string bytes;
        if (!edit(file.exists ? &file.bytes : nullptr, bytes)) {
            return FileEditOutcome::kLeftAlone;
        }
        step = ReplaceIfUnchanged(file, bytes, error);
        if (step == RewriteStep::kDone) {
            return FileEditOutcome::kWritten;
        }
        if (step == RewriteStep::kFailed) {
            return FileEditOutcome::kFailed;
        }
    }
    error = DescribeFileProblem(path, kFileKeptChanging);
    return FileEditOutcome::kFailed;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
    const auto replace = [&bytes](const std::string*, std::string& newBytes) {
        newBytes = bytes;
        return true;
    };
    return EditWholeFile(path, replace, error) == FileEditOutcome::kWritten;
}

bool CreateNewFile(const std::string& path, const std::string& bytes, std::string& error) {
    return CreateNewFile(path, bytes, NewFileFlush::kNow, error);
}

bool RemoveFile(const std::string& path, std::string& error) {
    std::error_code failure;
    if (std::filesystem::remove(FileSystemPath(path), failure)) {
        return true;
    }
    // Removing what is not there takes nothing back, so it counts as a failure too.
    error =
        failure ? DescribeFileProblem(path, failure.message()) : DescribeFileError(path, ENOENT);
    return false;
}
