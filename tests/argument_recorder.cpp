// A program for the tests of starting programs on Windows: it writes the arguments after its
// first, each in UTF-8 and ended by a NUL, to the file that its first argument names, so that a
// test sees how its command line was split. The file appears whole, by a rename, once the
// program is done. Its entry is wmain (linked with -municode), which gets them in UTF-16.

#include <cstdio>
#include <string>

#include "support/wide_text_win32.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        return 2;
    }
    const std::wstring part = std::wstring(argv[1]) + L".part";
    std::FILE* file = ::_wfopen(part.c_str(), L"wb");
    if (file == nullptr) {
        return 1;
    }
    for (int index = 2; index < argc; ++index) {
        std::fputs(Utf8FromWide(argv[index]).c_str(), file);
        std::fputc('\0', file);
    }
    const bool written = std::fclose(file) == 0;
    return written && ::_wrename(part.c_str(), argv[1]) == 0 ? 0 : 1;
}
