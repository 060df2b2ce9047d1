#include <windows.h>

#include "support/path.h"
#include "support/processes.h"
#include "support/wide_text_win32.h"

namespace {

/// Appends `argument` to `line` so that a program splitting its command line by the rules of
/// the Microsoft C runtime (CommandLineToArgvW) gets it back whole: blanks and quotes inside
/// quotes, and the backslashes before a quote doubled, since only there do they escape.
void AppendArgument(std::wstring& line, const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(character == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        line += character;
        backslashes = 0;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
}

/// The command line of `arguments`. The program's own name is read by other rules (quotes
/// group, backslashes are plain), so it only goes in quotes; a file name holds no quote.
std::wstring CommandLine(const std::vector<std::wstring>& arguments) {
    std::wstring line = L"\"" + arguments.front() + L"\"";
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        line += L' ';
        AppendArgument(line, arguments[index]);
    }
    return line;
}

bool NamesFolder(const std::wstring& program) {
    return program.find_first_of(L"\\/:") != std::wstring::npos;
}

/// Looks `program` up in the folders of PATH only, ".exe" added to a name without an
/// extension, as the shells find a program; unlike CreateProcess's own search, which would
/// try the current folder first. 0, or the system error code.
DWORD FindInPath(const std::wstring& program, std::wstring& found) {
    const std::wstring folders = WideFromUtf8(EnvironmentValue("PATH"));
    if (folders.empty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    DWORD length = 0;
    do {
        found.assign(length, L'\0');
        length = ::SearchPathW(folders.c_str(), program.c_str(), L".exe",
                               static_cast<DWORD>(found.size()), found.data(), nullptr);
        if (length == 0) {
            return ::GetLastError();
        }
    } while (length >= found.size());
    found.resize(length);
    return 0;
}

/// Creates the process of `arguments`; 0 and its handles in `process`, or the system error
/// code.
DWORD Create(const std::vector<std::string>& arguments, ProgramLookup lookup,
             PROCESS_INFORMATION& process) {
    if (arguments.empty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    std::vector<std::wstring> wide;
    for (const std::string& argument : arguments) {
        // The command line ends at a NUL, which would cut this argument and drop the rest.
        if (!IsWholeSystemPath(argument)) {
            return ERROR_INVALID_PARAMETER;
        }
        wide.push_back(WideFromUtf8(argument));
    }
    std::wstring program = wide.front();
    if (lookup == ProgramLookup::kInPath && !NamesFolder(program)) {
        if (const DWORD error = FindInPath(wide.front(), program); error != 0) {
            return error;
        }
    }
    std::wstring line = CommandLine(wide);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE,
                          NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process)) {
        return ::GetLastError();
    }
    return 0;
}

}  // namespace

int StartDetached(const std::vector<std::string>& arguments, ProgramLookup lookup) {
    PROCESS_INFORMATION process{};
    const DWORD error = Create(arguments, lookup, process);
    if (error == 0) {
        // Once its handles are closed, the system forgets the program when it ends.
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    return static_cast<int>(error);
}

int RunAndWait(const std::vector<std::string>& arguments, ProgramLookup lookup) {
    PROCESS_INFORMATION process{};
    const DWORD error = Create(arguments, lookup, process);
    if (error != 0) {
        return static_cast<int>(error);
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return 0;
}

void CollectEndedPrograms() {
    // Windows keeps nothing of an ended program whose handles are closed: there is nothing to
    // collect.
}
