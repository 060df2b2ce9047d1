#pragma once

// For the Windows tests of starting programs, with the program argument_recorder.cpp.

#include <windows.h>

#include <string>
#include <vector>

#include "support/file_status.h"
#include "support/wide_text_win32.h"
#include "testkit/temp_folder.h"
#include "testkit/wait_until.h"

/// The path of the recorder program, which the build puts beside the test programs.
inline std::string ArgumentRecorder() {
    std::wstring self(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = ::GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()))) ==
           self.size()) {
        self.resize(self.size() * 2);
    }
    self.resize(length);
    std::string path = Utf8FromWide(self.substr(0, self.find_last_of(L"\\/") + 1));
    path += "quillory_argument_recorder.exe";
    return path;
}

/// The arguments that a recorder started on the file `name` of `folder` got; it is given a few
/// seconds to write them. Empty when it wrote nothing.
inline std::vector<std::string> RecordedArguments(const CTempFolder& folder,
                                                  const std::string& name) {
    WaitUntil([&] { return FileExists(folder.File(name)); }, 500);
    std::vector<std::string> arguments;
    const std::string bytes = folder.Read(name);
    std::size_t start = 0;
    for (std::size_t end = bytes.find('\0'); end != std::string::npos;
         end = bytes.find('\0', start)) {
        arguments.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}
