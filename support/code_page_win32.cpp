#include <windows.h>

#include <climits>
#include <string>

#include "support/code_page.h"
#include "support/wide_text_win32.h"

namespace {

/// Whether the last byte of `bytes` is a lead byte of `codePage` that its trail byte was cut
/// from: Windows makes that a '?', where a byte it does not map is U+FFFD everywhere else.
bool EndsInCutLeadByte(std::string_view bytes, CodePage codePage) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const bool lead = ::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[i])) != 0;
        if (lead && i + 1 == bytes.size()) {
            return true;
        }
        i += lead ? 2 : 1;
    }
    return false;
}

}  // namespace

bool DecodeCodePage(std::string_view bytes, CodePage codePage, std::string& utf8) {
    if (bytes.empty()) {
        utf8.clear();
        return ::IsValidCodePage(codePage) != 0;
    }
    if (bytes.size() > INT_MAX || ::IsValidCodePage(codePage) == 0) {
        return false;
    }
    // Without MB_ERR_INVALID_CHARS a byte the code page does not map comes out as U+FFFD.
    const int size = static_cast<int>(bytes.size());
    const int length = ::MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    if (EndsInCutLeadByte(bytes, codePage) && !wide.empty()) {
        wide.back() = L'\xFFFD';
    }
    utf8 = Utf8FromWide(wide);
    return true;
}
