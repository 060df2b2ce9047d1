#include "support/name_form.h"

#include <algorithm>

#include "support/wide_text_win32.h"

namespace {

/// Whether `text` is ASCII, which every code page the help compiler reads holds as it is: a
/// refresh matches thousands of such names and converts none of them.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool NameInProjectFiles(std::string_view name, std::string& inFiles) {
    if (IsAscii(name)) {
        inFiles = name;
        return true;
    }
    const std::wstring wide = WideFromUtf8(name);
    // A name that is no UTF-8 (a help ID's bytes from a damaged header) reads back otherwise.
    return AnsiFromWide(wide, inFiles) && Utf8FromWide(wide) == name;
}

std::string SystemNameOf(std::string_view inFiles) {
    if (IsAscii(inFiles)) {
        return std::string(inFiles);
    }
    return Utf8FromWide(WideFromAnsi(inFiles));
}
