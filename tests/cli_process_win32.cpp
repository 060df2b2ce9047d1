#include <windows.h>

#include <gtest/gtest.h>

#include <cwchar>

#include "support/wide_text_win32.h"
#include "testkit/file_access.h"
#include "tests/cli_process.h"

namespace {

/// `argument` quoted for the command line as the C runtime splits it again: backslashes
/// doubled only before a quote, quotes escaped.
std::string Quoted(const std::string& argument) {
    // An empty argument must go on to be quoted as "", or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n + 1: the pairs read back as n, and the odd one
        // escapes the quote. One backslash and a quote thus give three backslashes and a quote;
        // before any other character the count stays.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted.push_back('"');
    return quoted;
}

/// The environment block of this process with `variables` ("NAME=value") set over it, in
/// UTF-16, so that a value may hold any name.
std::wstring EnvironmentBlock(const Strings& variables) {
    std::vector<std::string> entries;
    wchar_t* own = GetEnvironmentStringsW();
    for (const wchar_t* entry = own; entry != nullptr && *entry != L'\0';
         entry += std::wcslen(entry) + 1) {
        entries.push_back(Utf8FromWide(entry));
    }
    FreeEnvironmentStringsW(own);
    for (const std::string& variable : variables) {
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(entries, [&name](const std::string& entry) {
            return _strnicmp(entry.c_str(), name.c_str(), name.size()) == 0;
        });
        entries.push_back(variable);
    }
    std::wstring block;
    for (const std::string& entry : entries) {
        block.append(WideFromUtf8(entry));
        block.push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

std::string WithLineFeeds(const std::string& text) {
    std::string fed;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only right before a line feed: "a\r\nb" gives "a\nb", while a lone CR, also
        // at the very end, is kept.
        if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') {
            fed.push_back(text[i]);
        }
    }
    return fed;
}

HANDLE Inheritable(const std::string& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(WideFromUtf8(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       &inherit, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

/// The program's exit status once it has ended, its handles closed; -1 when it could not be
/// told.
int WaitForExit(PROCESS_INFORMATION& started) {
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 0;
    const bool told = GetExitCodeProcess(started.hProcess, &status) != 0;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return told ? static_cast<int>(status) : -1;
}

/// The standard handles a child starts with.
struct ChildHandles {
    HANDLE input;
    HANDLE output;
    HANDLE errors;
};

/// Starts `program` with `args` and the environment of RunCli, its standard streams on
/// `handles`, which are closed then; false when it could not be started.
bool StartWith(const std::string& program, const Strings& args, const Strings& environment,
               const std::string& workingFolder, ChildHandles handles,
               PROCESS_INFORMATION& started) {
    std::string commandLine = Quoted(program);
    for (const std::string& arg : args) {
        commandLine.push_back(' ');
        commandLine.append(Quoted(arg));
    }
    Strings variables = {"LC_ALL=C", "TZ=UTC"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::wstring block = EnvironmentBlock(variables);
    std::wstring wideCommandLine = WideFromUtf8(commandLine);
    const std::wstring wideFolder = WideFromUtf8(workingFolder);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = handles.input;
    startup.hStdOutput = handles.output;
    startup.hStdError = handles.errors;
    const bool made = CreateProcessW(nullptr, wideCommandLine.data(), nullptr, nullptr, TRUE,
                                     CREATE_UNICODE_ENVIRONMENT, block.data(),
                                     workingFolder.empty() ? nullptr : wideFolder.c_str(), &startup,
                                     &started) != 0;
    CloseHandle(handles.input);
    CloseHandle(handles.output);
    CloseHandle(handles.errors);
    if (!made) {
        ADD_FAILURE() << "cannot start " << program;
    }
    return made;
}

}  // namespace

CliRun RunCliIntoClosedPipe(const Strings& args, const Strings& environment) {
    CTempFolder outputs;
    const std::string errPath = outputs.File("stderr");
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    if (!CreatePipe(&reader, &writer, &inherit, 0)) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    // The reader has gone before the tool writes its first byte.
    CloseHandle(reader);
    PROCESS_INFORMATION started{};
    CliRun run;
    if (StartWith(QUILLORY_CLI, args, environment, {},
                  {Inheritable("NUL", GENERIC_READ, OPEN_EXISTING), writer,
                   Inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS)},
                  started)) {
        run.exitStatus = WaitForExit(started);
    }
    run.err = WithLineFeeds(ReadBytes(errPath));
    return run;
}

CliRun RunProgram(const std::string& program, const Strings& args, const Strings& environment,
                  const std::string& workingFolder, const std::string& outputFile) {
    // Output goes through files, so neither stream can block the other.
    CTempFolder outputs;
    const std::string outPath = outputs.File("stdout");
    const std::string errPath = outputs.File("stderr");
    PROCESS_INFORMATION started{};
    const bool made = StartWith(
        program, args, environment, workingFolder,
        {Inheritable("NUL", GENERIC_READ, OPEN_EXISTING),
         Inheritable(outputFile.empty() ? outPath : outputFile, GENERIC_WRITE, CREATE_ALWAYS),
         Inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS)},
        started);
    CliRun run;
    if (!made) {
        return run;
    }
    run.exitStatus = WaitForExit(started);
    // Windows' C runtime ends printed lines with CR LF; the texts are Linux's otherwise.
    run.out = WithLineFeeds(ReadBytes(outPath));
    run.err = WithLineFeeds(ReadBytes(errPath));
    return run;
}

std::string ProfileFolderVariable(const std::string& folder) {
    return "APPDATA=" + folder;
}

// The command interpreter's own redirection keeps copy's report off the tool's output.
std::string CopyingEditor(const std::string& copy) {
    return "cmd /c copy %1 " + copy + " >NUL";
}

std::string IdleEditor() {
    // rem ignores the rest of its line, so the page is neither opened nor changed.
    return "cmd /c rem %1";
}
