#pragma once

#include <string>
#include <vector>

/// The arguments after the program's name that Windows gave wmain (`argc` and `argv` as it
/// gets them), in the support layer's UTF-8: main's would be in the ANSI code page, which may
/// not hold a name given. Defined on Windows only; Linux's main takes its arguments as they are.
std::vector<std::string> ProgramArguments(int argc, wchar_t** argv);
