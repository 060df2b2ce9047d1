/*
 * Converts between UTF-16 and byte code pages in two calls each: one to measure, one to fill a
 * string of that size. Failure to measure gives empty text.
 */
#include "support/wide_text_win32.h"

#include <windows.h>

#include <climits>

std::wstring WideFromAnsi(std::string_view ansi) {
    // The system takes sizes as int and fails on a size of 0.
    if (ansi.empty() || ansi.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(ansi.size());
    // With an explicit size, no closing NUL is needed or counted, so `length` is exactly the
    // text's length.
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), length);
    return wide;
}

namespace {

std::string NarrowFromWide(std::wstring_view wide, UINT codePage) {
    if (wide.empty() || wide.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(wide.size());
    // Measured in bytes, which can exceed `size`: one UTF-16 unit such as U+20AC takes three in
    // UTF-8.
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace

std::string AnsiFromWide(std::wstring_view wide) {
    return NarrowFromWide(wide, CP_ACP);
}

std::string Utf8FromWide(std::wstring_view wide) {
    return NarrowFromWide(wide, CP_UTF8);
}
