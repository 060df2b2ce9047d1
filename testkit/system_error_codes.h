#pragma once

#include <string>
#include <vector>

// The platform's part of system_texts.cpp (system_error_codes_*.cpp): its numbers for the file
// errors that tests provoke, and the causes that its error texts give.

/// A file that is not there (ENOENT, ERROR_FILE_NOT_FOUND).
int MissingFileError();

/// A folder opened as a file (EISDIR; Windows refuses the access, ERROR_ACCESS_DENIED).
int FolderAsFileError();

/// Something in the place of a file that is to be made (EEXIST, ERROR_FILE_EXISTS).
int ExistingFileError();

/// ": " and SystemErrorText for each system error that has words of its own.
const std::vector<std::string>& SystemErrorCauses();
