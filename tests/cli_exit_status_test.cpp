// The exit statuses of quillory-cli, one table for every command, run end to end on copies of
// the sample project: 0 done or only informed, 1 not done as asked (for check: findings),
// 2 a usage error or no such row, 3 a file that could not be read or written, standard output
// included. A script must never take a failure for a success.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "testkit/file_access.h"
#include "testkit/temp_folder.h"
#include "testkit/tiny_file_system.h"
#include "tests/cli_process.h"
#include "tests/folder_snapshot.h"

namespace {

using Change = std::function<void(const CTempFolder& project)>;

/// Puts a folder where the file `name` of the sample was: a file that cannot be read as one,
/// by root neither.
Change AsFolder(const std::string& name) {
    return [name](const CTempFolder& project) {
        std::filesystem::remove(project.File(name));
        std::filesystem::create_directory(project.File(name));
    };
}

Change Without(const std::string& name) {
    return [name](const CTempFolder& project) { std::filesystem::remove(project.File(name)); };
}

Change WithFile(const std::string& name, const std::string& bytes) {
    return [name, bytes](const CTempFolder& project) { project.Write(name, bytes); };
}

/// A help-ID header whose dialog section holds the one help ID `helpId`.
Change WithHelpId(const std::string& helpId) {
    return WithFile("HTMLDefines.h", "// Dialogs (IDD_*) \r\n#define " + helpId + " 0x20099\r\n");
}

/// Runs `args` (a command and its options) on the project file of `project`, which goes
/// second, with `editor` as the profile's "edit" program.
CliRun RunOn(const CTempFolder& project, const Strings& args,
             const std::string& editor = IdleEditor(), const std::string& outputFile = {}) {
    const CEditorProfile profile(editor);
    if (!args.empty() && args[0].rfind("--", 0) != 0) {
        return RunCliOn(project.File("Sample.hhp"), args, profile.Environment(), outputFile);
    }
    return RunCli(args, profile.Environment(), {}, outputFile);
}

std::string Shown(const Strings& args) {
    std::string shown = "quillory-cli";
    for (const std::string& arg : args) {
        shown.append(" '").append(arg).append("'");
    }
    return shown;
}

TEST(CliExitStatus, EveryCommandTellsHowItEnded) {
    struct Case {
        Strings args;
        int exitStatus;
        std::string told;    ///< a part of standard error; empty when nothing is to be told
        Change change = {};  ///< made to the copy of the sample first
        std::string editor = IdleEditor();
    };
    // A page name of 256 bytes, one more than any file system takes.
    const std::string longName(252, 'L');
    const Case cases[] = {
        {{"rows"}, 0, ""},
        {{"rows", "--json"}, 0, ""},
        {{"rows", "--ticks"}, 2, "Usage: quillory-cli"},
        {{"rows"},
         3,
         "HTMLDefines.h: No such file",
         [](const CTempFolder& project) {
             std::filesystem::remove(project.File("HTMLDefines.h"));
             std::filesystem::remove(project.File("resource.h"));
         }},
        // The help IDs come from the resource header: told, and no failure.
        {{"rows"},
         0,
         "HTMLDefines.h is missing: the help IDs come from resource.h; quillory-cli "
         "defines writes it",
         Without("HTMLDefines.h")},
        {{"rows", "--json"}, 3, "Sample.hhc", AsFolder("Sample.hhc")},

        {{"check", "--ignore", "page", "--ignore", "alias", "--ignore", "project", "--ignore",
          "contents", "--ignore", "same-value", "--ignore", "stale-alias"},
         0,
         ""},
        {{"check"}, 1, ""},
        {{"check", "--ignore", "pages"}, 2, "--ignore needs one of"},
        {{"check"}, 3, "Sample.hhp", AsFolder("Sample.hhp")},
        {{"check", "--json"}, 3, "HTMLDefines.h", AsFolder("HTMLDefines.h")},

        {{"edit", "--id", "HIDD_SAMPLE_DIALOG"}, 0, ""},
        {{"edit", "--id", "HIDD_ABOUTBOX"}, 0, ""},
        // Only informed: the page stays out of the project file, as asked.
        {{"edit", "--file", "Glossary.html", "--no"}, 0, "Add page to HTML Workshop project?"},
        {{"edit", "--file", "Glossary.html", "--yes"}, 0, "Add page to HTML Workshop project?"},
        {{"edit", "--id", "HIDD_ABOUTBOX"}, 1, "Command failed:", {}, "/no/such/program %1"},
        {{"edit", "--id", "HIDD_SAMPLE_DIALOG"}, 1, "Command failed:", {}, "/no/such/program %1"},
        // A refused name: the page would lie outside the project folder.
        {{"edit", "--id", "HIDD_SUB/PAGE"}, 1, "Invalid argument", WithHelpId("HIDD_SUB/PAGE")},
        {{"edit", "--id", "HIDD_NOWHERE"}, 2, "no row with help ID 'HIDD_NOWHERE'"},
        {{"edit", "--id"}, 2, "Usage: quillory-cli"},
        // Written by root neither. The message, cut to its longest, names the page.
        {{"edit", "--id", "HIDD_" + longName},
         3,
         // The message keeps its cause: a path too long to show loses its middle.
         longName.substr(0, 10) + ".htm: File name too long",
         WithHelpId("HIDD_" + longName)},
        {{"edit", "--file", "Glossary.html", "--yes"}, 3, "Sample.hhp", AsFolder("Sample.hhp")},

        {{"add-to-contents", "--file", "Glossary.html"}, 0, "was added to \"Quillory\" section"},
        {{"add-to-contents", "--id", "HIDD_OPTIONS"}, 0, "was added to \"Quillory\" section"},
        {{"add-to-contents", "--file", "ABOUTBOX.htm"}, 0, "is already in Contents file"},
        {{"add-to-contents", "--file", "Glossary.html"},
         0,
         "was added to \"Quillory\" section",
         Without("Sample.hhc")},
        {{"add-to-contents", "--file", "Glossary.html"},
         1,
         "Couldn't maintain Contents file - missing <UL> tags.",
         WithFile("Sample.hhc", "<HTML><BODY>\r\n</BODY></HTML>\r\n")},
        {{"add-to-contents", "--file", "Glossary.html"},
         1,
         "Missing '</OBJECT>' tag in contents file!",
         WithFile("Sample.hhc", "<UL>\r\n<LI> Quillory pages\r\n</UL>\r\n")},
        {{"add-to-contents", "--file", "Line\nBreak.htm"},
         1,
         "the name holds a line break",
         WithFile("Line\nBreak.htm", "<title>Line break</title>\r\n")},
        {{"add-to-contents", "--file", "nowhere.htm"}, 2, "no row with file name 'nowhere.htm'"},
        {{"add-to-contents", "--css", "x.css"}, 2, "Usage: quillory-cli"},
        {{"add-to-contents", "--file", "Glossary.html"}, 3, "Sample.hhc", AsFolder("Sample.hhc")},

        {{"--help"}, 0, ""},
        {{"--version"}, 0, ""},
        {{}, 2, "no command given"},
        {{"repair"}, 2, "unknown command 'repair'"},

        {{"fix"}, 0, ""},
        {{"fix", "--contents"}, 0, ""},
        {{"fix", "--contents", "--dry-run"}, 0, ""},
        // Nothing to do: the one help ID has its page.
        {{"fix", "--contents"}, 0, "", WithHelpId("HIDD_ABOUTBOX")},
        {{"fix"}, 1, "Invalid argument", WithHelpId("HIDD_SUB/PAGE")},
        {{"fix", "--contents"},
         1,
         "Couldn't maintain Contents file - missing <UL> tags.",
         WithFile("Sample.hhc", "<HTML><BODY>\r\n</BODY></HTML>\r\n")},
        // A dry run tells it on standard output, and comes to what the run would.
        {{"fix", "--contents", "--dry-run"},
         1,
         "",
         WithFile("Sample.hhc", "<HTML><BODY>\r\n</BODY></HTML>\r\n")},
        {{"fix", "--css"}, 2, "Usage: quillory-cli"},
        {{"fix", "--contents"}, 3, "Sample.hhp", AsFolder("Sample.hhp")},
        {{"fix", "--contents", "--dry-run"}, 3, "Sample.hhc", AsFolder("Sample.hhc")},
        {{"fix", "--yes"},
         3,
         longName.substr(0, 10) + ".htm: File name too long",
         WithHelpId("HIDD_" + longName)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.args) + (c.change ? " on a changed sample" : ""));
        CTempFolder project;
        CopySample(project);
        if (c.change) {
            c.change(project);
        }
        const CliRun run = RunOn(project, c.args, c.editor);
        EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
        if (c.told.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        }
    }
}

TEST(CliExitStatus, OutputThatCannotBeWrittenIsFileTrouble) {
    struct Case {
        Strings args;
        int exitStatus;
    };
    const Case cases[] = {
        {{"rows"}, 3},
        {{"rows", "--json"}, 3},
        {{"check"}, 3},
        {{"check", "--json"}, 3},
        {{"--help"}, 3},
        {{"--version"}, 3},
        // Nothing to print, so nothing is lost.
        {{"check", "--ignore", "page", "--ignore", "alias", "--ignore", "project", "--ignore",
          "contents", "--ignore", "same-value", "--ignore", "stale-alias"},
         0},
        {{"edit", "--id", "HIDD_ABOUTBOX"}, 0},
        {{"fix", "--contents", "--dry-run"}, 3},
    };
    CTempFolder project;
    CopySample(project);
    for (const Case& c : cases) {
        SCOPED_TRACE(Shown(c.args));
        const CliRun run = RunOn(project, c.args, IdleEditor(), "/dev/full");
        EXPECT_EQ(run.exitStatus, c.exitStatus);
        EXPECT_EQ(run.err, c.exitStatus == 0
                               ? ""
                               : "quillory-cli: standard output: No space left on device\n");
    }
}

TEST(CliExitStatus, AClosedPipeEndsTheRunQuietly) {
#ifdef _WIN32
    // Windows has no SIGPIPE: the run ends with the status of output that could not be written.
    const int exitStatus = 3;
    const int signal = 0;
#else
    // As a pipeline's reader expects: SIGPIPE, which the shell reports as status 141.
    const int exitStatus = -1;
    const int signal = SIGPIPE;
#endif
    const Strings cases[] = {
        {"rows"},
        {"rows", "--json"},
        {"check"},
        {"check", "--format", "sarif"},
        {"fix", "--contents", "--dry-run"},
        {"--help"},
    };
    CTempFolder project;
    CopySample(project);
    const FolderSnapshot before = TakeSnapshot(project.Path());
    for (const Strings& args : cases) {
        SCOPED_TRACE(Shown(args));
        Strings full = args;
        if (args[0].rfind("--", 0) != 0) {
            full.insert(full.begin() + 1, project.File("Sample.hhp"));
        }
        const CliRun run = RunCliIntoClosedPipe(full);
        EXPECT_EQ(run.exitStatus, exitStatus);
        EXPECT_EQ(run.signal, signal);
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(TakeSnapshot(project.Path()), before);
}

/// A writing command and the change to the sample after which it writes what it is there for.
struct WritingCommand {
    Strings args;
    Change change;
};

/// A new page; the project file; the contents file; a new contents file and the project file
/// pointed at it; all of them at once.
const WritingCommand kWritingCommands[] = {
    {{"edit", "--id", "HIDD_SAMPLE_DIALOG"}, {}},
    {{"edit", "--file", "Glossary.html", "--yes"}, {}},
    {{"add-to-contents", "--file", "Glossary.html"}, {}},
    {{"add-to-contents", "--id", "HIDD_OPTIONS"}, Without("Sample.hhc")},
    {{"fix", "--contents"}, {}},
    {{"fix", "--contents"}, Without("Sample.hhc")},
};

/// Copies the sample into `project` as `command` wants it.
void CopySampleFor(const WritingCommand& command, const CTempFolder& project) {
    CopySample(project);
    if (command.change) {
        command.change(project);
    }
}

/// Runs `command` on `project`, where nothing can be written, and expects file trouble that
/// names `cause`, with every file as it was.
void ExpectFileTrouble(const CTempFolder& project, const WritingCommand& command,
                       const std::string& cause) {
    const FolderSnapshot before = TakeSnapshot(project.Path());
    const CliRun run = RunOn(project, command.args);
    EXPECT_EQ(run.exitStatus, 3) << run.err;
    EXPECT_NE(run.err.find(cause), std::string::npos) << run.err;
    EXPECT_EQ(TakeSnapshot(project.Path()), before);
}

TEST(CliExitStatus, AReadOnlyProjectFolderIsFileTrouble) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write into a read-only folder";
    }
    for (const WritingCommand& command : kWritingCommands) {
        SCOPED_TRACE(Shown(command.args));
        CTempFolder project;
        CopySampleFor(command, project);
        for (const auto& entry : std::filesystem::directory_iterator(project.Path())) {
            ::chmod(entry.path().c_str(), 0444);
        }
        const CReadOnlyFolder readOnly(project.Path());
        ExpectFileTrouble(project, command, "Permission denied");
    }
}

TEST(CliExitStatus, AFullDiskIsFileTrouble) {
    for (const WritingCommand& command : kWritingCommands) {
        SCOPED_TRACE(Shown(command.args));
        CTempFolder project;
        CTinyFileSystem disk(project.Path());
        if (!disk.Mounted()) {
            GTEST_SKIP() << "needs root and a tmpfs mount";
        }
        CopySampleFor(command, project);
        ASSERT_TRUE(FillUp(project.File("filler")));
        ExpectFileTrouble(project, command, "No space left on device");
    }
}

}  // namespace
