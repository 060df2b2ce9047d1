#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shellapi.h>

#include "support/command_runner.h"
#include "support/path.h"
#include "support/processes.h"
#include "support/wide_text_win32.h"

namespace {

/// The folder that `query` (a GetWindowsDirectoryW of a buffer and its size) gives, in the
/// support layer's UTF-8 and without a trailing separator; empty when the system gives none.
template <typename Query>
std::string SystemFolder(Query query) {
    std::wstring folder;
    // A buffer too small gives the size it needs, the terminating NUL included.
    UINT length = 0;
    do {
        folder.assign(length, L'\0');
        length = query(folder.data(), static_cast<UINT>(folder.size()));
        if (length == 0) {
            return {};
        }
    } while (length >= folder.size());
    folder.resize(length);
    if (folder.back() == L'\\' || folder.back() == L'/') {
        folder.pop_back();
    }
    return Utf8FromWide(folder);
}

/// Keeps COM initialised on this thread for the shell's verb handlers, which may be COM
/// objects, while the object lives.
class CComScope {
public:
    CComScope()
        : initialised_(SUCCEEDED(
              ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~CComScope() {
        if (initialised_) {
            ::CoUninitialize();
        }
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

private:
    bool initialised_;
};

/// Has the shell open `file` with the program it has registered for `verb`; 0 or the system
/// error code.
DWORD ShellOpen(const std::string& file, const std::string& parameters, const std::string& verb) {
    const std::wstring wideFile = WideFromUtf8(file);
    const std::wstring wideParameters = WideFromUtf8(parameters);
    const std::wstring wideVerb = WideFromUtf8(verb);
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // The tool's own message reports a failure; and the call returns only once the program is
    // started, since quillory-cli may end right after.
    info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpVerb = wideVerb.empty() ? nullptr : wideVerb.c_str();
    info.lpFile = wideFile.c_str();
    info.lpParameters = wideParameters.empty() ? nullptr : wideParameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    const CComScope com;
    if (::ShellExecuteExW(&info)) {
        return 0;
    }
    const DWORD error = ::GetLastError();
    // A refusal always counts as one, even should the shell leave no code for it.
    return error != 0 ? error : ERROR_NO_ASSOCIATION;
}

}  // namespace

CommandFolders QueryCommandFolders() {
    CommandFolders folders;
    folders.windows = SystemFolder(
        [](wchar_t* buffer, UINT size) { return ::GetWindowsDirectoryW(buffer, size); });
    folders.system = SystemFolder(
        [](wchar_t* buffer, UINT size) { return ::GetSystemDirectoryW(buffer, size); });
    folders.temporary = SystemFolder(
        [](wchar_t* buffer, UINT size) { return static_cast<UINT>(::GetTempPathW(size, buffer)); });
    return folders;
}

int StartWithVerb(const std::string& file, const std::string& parameters, const std::string& verb,
                  const VerbPrograms& programs) {
    // The shell refuses a file it cannot find, and one it may not look at.
    if (!IsWholeSystemPath(file)) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (::GetFileAttributesW(WideFromUtf8(file).c_str()) == INVALID_FILE_ATTRIBUTES) {
        return ::GetLastError() == ERROR_ACCESS_DENIED ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    }
    const std::string& programTemplate = programs.ForVerb(verb);
    if (SplitWords(programTemplate).empty()) {
        return static_cast<int>(ShellOpen(file, parameters, verb));
    }
    return StartDetached(VerbArguments(programTemplate, file, parameters), ProgramLookup::kInPath);
}
