#pragma once

#include <string>
#include <string_view>

/// The longest file-error text shown to the user, in bytes.
inline constexpr std::size_t kMaxFileErrorLength = 254;

/// A text naming the file and the cause of the system error `errorNumber`: an errno value on
/// Linux, a GetLastError() code on Windows, whose cause is FormatMessage's text. A
/// text that would be longer than kMaxFileErrorLength bytes loses a middle part of the path,
/// marked by an ellipsis, and never the cause ("/very/long/…/name.htm: Permission denied"); no
/// UTF-8 character is split.
std::string DescribeFileError(const std::string& path, int errorNumber);

/// As DescribeFileError for `errnoValue`, an errno value of the C runtime (its streams set one on
/// Windows too).
std::string DescribeRuntimeError(const std::string& path, int errnoValue);

/// As DescribeFileError, with the cause in words, for a problem that has no system error number
/// (a FIFO where a file belongs, a file that kept changing).
std::string DescribeFileProblem(const std::string& path, std::string_view cause);

/// `text` cut to at most `maxBytes` bytes; a UTF-8 character that the cut would split is dropped
/// whole, so the result decodes as well as the text did.
std::string CutText(const std::string& text, std::size_t maxBytes);

// The platform's part (file_error_*.cpp).

/// The system's own words for the system error `errorNumber`, without a closing full stop or
/// line end.
std::string SystemErrorText(int errorNumber);

/// The calling thread's last system error: errno on Linux, GetLastError() on Windows.
int LastSystemError();

/// Makes `errorNumber` the calling thread's last system error, as a failed call would.
void SetLastSystemError(int errorNumber);

/// The system error of a name that the file system cannot take (EINVAL, ERROR_INVALID_NAME).
int InvalidNameError();
