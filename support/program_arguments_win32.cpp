#include "support/program_arguments.h"

#include "support/wide_text_win32.h"

std::vector<std::string> ProgramArguments(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(Utf8FromWide(argv[i]));
    }
    return arguments;
}
