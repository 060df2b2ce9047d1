#pragma once

#include <string>

// The system's own words for the file errors that tests provoke, as the file-error texts give
// them after the file's name: strerror's on Linux, FormatMessage's on Windows.

/// A file that is not there (ENOENT, ERROR_FILE_NOT_FOUND).
std::string MissingFileText();

/// A folder opened as a file (EISDIR; Windows refuses the access, ERROR_ACCESS_DENIED).
std::string FolderAsFileText();

/// Something in the place of a file that is to be made (EEXIST, ERROR_FILE_EXISTS).
std::string ExistingFileText();

/// A name that the file system cannot take (EINVAL, ERROR_INVALID_NAME).
std::string BadNameText();

/// Whether `message` ends with ": " and the system's words for one of its errors.
bool EndsWithSystemErrorCause(const std::string& message);
