#pragma once

#include <string>
#include <vector>

#include "testkit/temp_folder.h"

using Strings = std::vector<std::string>;

/// What one run of a program gave.
struct CliRun {
    int exitStatus = -1;
    /// The signal that ended the program (POSIX); 0 when it exited.
    int signal = 0;
    std::string out;
    std::string err;
};

/// Runs the tool with `args`, standard input empty, in a fixed C locale and UTC (so dates and
/// times do not depend on the machine) and with `environment` ("NAME=value") added; in
/// `workingFolder` when one is given, else in the test's own. Standard output goes to
/// `outputFile` when one is given (such as /dev/full), `out` then staying empty.
CliRun RunCli(const Strings& args, const Strings& environment = {},
              const std::string& workingFolder = {}, const std::string& outputFile = {});

/// Runs the tool as RunCli does, its standard output a pipe that nobody reads any more (as
/// `head -1` leaves it once it has its line), its standard error to a file (`err`); on POSIX
/// started ignoring SIGPIPE, as many a program that starts pipelines leaves it.
CliRun RunCliIntoClosedPipe(const Strings& args, const Strings& environment = {});

/// Which of the tool's standard output and standard error go to a terminal.
struct Terminals {
    bool output = false;
    bool error = false;
};

/// Runs the tool as RunCli does, the streams that `terminals` names each on a pseudo-terminal of
/// its own (80 columns, passing every byte as it is, so a line feed stays one), the others to
/// files. Pseudo-terminals are POSIX's: defined for Linux alone.
CliRun RunCliOnTerminals(const Strings& args, Terminals terminals, const Strings& environment = {});

/// The environment variable that has the tool keep its profile (Quillory.ini) in `folder`.
std::string ProfileFolderVariable(const std::string& folder);

/// A command line for the profile's "edit" program that copies the page it is given (%1) to
/// `copy` and prints nothing; and one that does nothing at all with it.
std::string CopyingEditor(const std::string& copy);
std::string IdleEditor();

/// A profile whose "edit" program is `editor`, for as long as the object lives.
class CEditorProfile {
public:
    explicit CEditorProfile(const std::string& editor = IdleEditor());
    /// The environment that has the tool keep its profile here, for RunCli.
    Strings Environment() const;

private:
    CTempFolder folder_;
};

/// Runs the command `args` (a command and its options) as RunCli does, the project file
/// `projectFile` going second, after the command.
CliRun RunCliOn(const std::string& projectFile, Strings args, const Strings& environment = {},
                const std::string& outputFile = {});

/// Runs `program` (found in PATH when it has no '/') as RunCli runs the tool.
CliRun RunProgram(const std::string& program, const Strings& args, const Strings& environment = {},
                  const std::string& workingFolder = {}, const std::string& outputFile = {});

/// 2023-11-14 22:13:20 UTC, given to every file of a copied project.
inline constexpr long kFixedModified = 1700000000;

/// Sets both times of the file at `path` to kFixedModified.
void FixTimes(const std::string& path);

/// Copies the files of the bundled sample project into `folder`, except `left` when given, and
/// fixes their times.
void CopySample(const CTempFolder& folder, const std::string& left = {});
/// As CopySample, leaving out each of `left`.
void CopySampleWithout(const CTempFolder& folder, const std::vector<std::string>& left);
