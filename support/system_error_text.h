#pragma once

#include <string>

/// The system's own text for the error `errorCode` (an errno value on POSIX systems, a system
/// error code as GetLastError gives it on Windows), as it stands, line breaks and all;
/// "Unknown error " and the code when the system has no text for it.
std::string SystemErrorText(int errorCode);
