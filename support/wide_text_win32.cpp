#include "support/wide_text_win32.h"

#include <windows.h>

#include <climits>

namespace {

std::wstring WideFrom(std::string_view narrow, UINT codePage) {
    if (narrow.empty() || narrow.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(narrow.size());
    const int length = MultiByteToWideChar(codePage, 0, narrow.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, narrow.data(), size, wide.data(), length);
    return wide;
}

/// `wide` in `codePage`; `usedDefault` (where the code page tells it) learns whether a
/// character could not be held and became the default character.
std::string NarrowFromWide(std::wstring_view wide, UINT codePage, DWORD flags, BOOL* usedDefault) {
    if (wide.empty() || wide.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, usedDefault);
    if (length <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), size, narrow.data(), length, nullptr,
                        usedDefault);
    return narrow;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
    return WideFrom(utf8, CP_UTF8);
}

std::string Utf8FromWide(std::wstring_view wide) {
    return NarrowFromWide(wide, CP_UTF8, 0, nullptr);
}

std::wstring WideFromAnsi(std::string_view ansi) {
    return WideFrom(ansi, CP_ACP);
}

bool AnsiFromWide(std::wstring_view wide, std::string& ansi) {
    if (GetACP() == CP_UTF8) {
        // UTF-8 holds every character; the call takes no default-character flag for it.
        ansi = Utf8FromWide(wide);
        return WideFromUtf8(ansi) == wide;
    }
    // Without WC_NO_BEST_FIT_CHARS, a character the code page lacks would become a look-alike
    // ('a' for U+0101), which names another file.
    BOOL usedDefault = FALSE;
    ansi = NarrowFromWide(wide, CP_ACP, WC_NO_BEST_FIT_CHARS, &usedDefault);
    return usedDefault == FALSE && WideFromAnsi(ansi) == wide;
}
