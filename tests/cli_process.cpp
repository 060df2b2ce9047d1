/*
 * Runs the command-line tool as a program of its own and prepares the folders it works on. The run
 * helpers end in RunCli, which hands arguments, environment, working folder and output file to
 * RunProgram. Sample copies get one fixed modification time, so listings that show dates can be
 * compared as text.
 */
#include "tests/cli_process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "testkit/file_access.h"

CliRun RunCli(const Strings& args, const Strings& environment, const std::string& workingFolder,
              const std::string& outputFile) {
    return RunProgram(QUILLORY_CLI, args, environment, workingFolder, outputFile);
}

CEditorProfile::CEditorProfile(const std::string& editor) {
    folder_.Write("Quillory.ini", "[Programs]\nedit=" + editor + "\n");
}

Strings CEditorProfile::Environment() const {
    return {ProfileFolderVariable(folder_.Path())};
}

CliRun RunCliOn(const std::string& projectFile, Strings args, const Strings& environment,
                const std::string& outputFile) {
    // The command must come first in args, which may not be empty: {"fix", "--contents"} becomes
    // fix, the project file, --contents.
    args.insert(args.begin() + 1, projectFile);
    return RunCli(args, environment, {}, outputFile);
}

void FixTimes(const std::string& path) {
    ASSERT_TRUE(SetFileTimes(path, kFixedModified)) << path;
}

void CopySample(const CTempFolder& folder, const std::string& left) {
    CopySampleWithout(folder, {left});
}

void CopySampleWithout(const CTempFolder& folder, const std::vector<std::string>& left) {
    std::error_code error;
    // If the folder cannot be opened, the loop is skipped and the assertion after it reports the
    // error.
    for (const auto& entry : std::filesystem::directory_iterator(QUILLORY_SAMPLE_DIR, error)) {
        const std::string name = entry.path().filename().string();
        if (std::find(left.begin(), left.end(), name) != left.end()) {
            continue;
        }
        std::filesystem::copy_file(entry.path(), folder.File(name), error);
        ASSERT_FALSE(error) << name << ": " << error.message();
        FixTimes(folder.File(name));
    }
    ASSERT_FALSE(error) << QUILLORY_SAMPLE_DIR << ": " << error.message();
}
