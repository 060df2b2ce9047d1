// End-to-end tests of `quillory-cli defines` and of a project whose help-ID header is missing,
// on copies of the bundled sample project.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testkit/file_access.h"
#include "tests/cli_process.h"

namespace {

/// The sample's last dialog, after which a new one goes.
const std::string kLastDialog = "#define IDD_PRINT_SETUP                 131\r\n";
// Help IDs here are 0x20000 plus the dialog's value: 132 is 0x84, so this line must yield
// HIDD_GADGET_PICK 0x20084, right after print setup's 131 and 0x20083.
const std::string kNewDialog = "#define IDD_GADGET_PICK                 132\r\n";

// Edits the first match of `from` in place; an empty `to` deletes it. The ASSERT leaves only this
// helper, not the calling test, so a text that is not found is recorded as a failure while the
// test goes on with the file unchanged.
void ReplaceIn(const CTempFolder& folder, const std::string& file, const std::string& from,
               const std::string& to) {
    std::string text = folder.Read(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    folder.Write(file, text);
}

TEST(CliDefines, TheSampleIsUpToDate) {
    CTempFolder project;
    CopySample(project);
    const std::string before = project.Read("HTMLDefines.h");
    // The bare run, which may write, comes last, so the two modes before it see the header as the
    // sample ships it.
    for (const Strings& options : {Strings{"--check"}, Strings{"--dry-run"}, Strings{}}) {
        const CliRun run = RunCliOn(project.File("Sample.hhp"), [&] {
            Strings args{"defines"};
            args.insert(args.end(), options.begin(), options.end());
            return args;
        }());
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
    }
    // One comparison after the loop covers all three runs, the writing one included: a header that
    // is already up to date must keep its bytes.
    EXPECT_EQ(project.Read("HTMLDefines.h"), before);
}

TEST(CliDefines, ADialogAddedToResourceHIsStaleUntilDefinesWritesIt) {
    CTempFolder project;
    CopySample(project);
    ReplaceIn(project, "resource.h", kLastDialog, kLastDialog + kNewDialog);
    const std::string header = project.File("HTMLDefines.h");
    const std::string before = project.Read("HTMLDefines.h");

    // The new dialog is in resource.h but not in the header, so check must end with 1. Its output
    // is searched rather than compared whole, so other findings on the sample do not matter.
    const CliRun check = RunCliOn(project.File("Sample.hhp"), {"check", "--ignore", "page"});
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_NE(check.out.find(header +
                             ":17: error: HIDD_GADGET_PICK (0x20084) of resource.h is not in the "
                             "header: F1 on it opens nothing; quillory-cli defines writes it "
                             "[stale-header]\n"),
              std::string::npos)
        << check.out;

    // Both modes tell the same difference and differ in the exit status: --check ends with 1 for a
    // stale header, --dry-run with 0. Neither may write, or the plain run below would have nothing
    // left to add.
    const CliRun stale = RunCliOn(project.File("Sample.hhp"), {"defines", "--check"});
    EXPECT_EQ(stale.exitStatus, 1);
    EXPECT_EQ(stale.out, "add HIDD_GADGET_PICK 0x20084\n");
    const CliRun preview = RunCliOn(project.File("Sample.hhp"), {"defines", "--dry-run"});
    EXPECT_EQ(preview.exitStatus, 0);
    EXPECT_EQ(preview.out, "add HIDD_GADGET_PICK 0x20084\n");
    EXPECT_EQ(project.Read("HTMLDefines.h"), before);

    const CliRun written = RunCliOn(project.File("Sample.hhp"), {"defines"});
    EXPECT_EQ(written.exitStatus, 0) << written.err;
    EXPECT_EQ(written.out, "add HIDD_GADGET_PICK 0x20084\nchanged " + header + "\n");
    EXPECT_EQ(written.err, "");
    // The expected header is the old text plus one line after print setup's, so comparing whole
    // files also shows that no other byte, line ending or column has moved.
    std::string expected = before;
    const std::string printSetup = "#define HIDD_PRINT_SETUP                        0x20083\r\n";
    expected.insert(expected.find(printSetup) + printSetup.size(),
                    "#define HIDD_GADGET_PICK                        0x20084\r\n");
    EXPECT_EQ(project.Read("HTMLDefines.h"), expected);
    EXPECT_EQ(RunCliOn(project.File("Sample.hhp"), {"defines", "--check"}).exitStatus, 0);
    // Only the absence of stale-header is tested here, not the exit status, since the sample can
    // still have findings of other kinds.
    const CliRun after = RunCliOn(project.File("Sample.hhp"), {"check", "--ignore", "page"});
    EXPECT_EQ(after.out.find("stale-header"), std::string::npos) << after.out;
}

TEST(CliDefines, TellsEachHelpIdThatDiffers) {
    CTempFolder project;
    CopySample(project);
    // The dialog moves from 130 to 133, that is from 0x82 to 0x85, so its help ID goes from
    // 0x20082 to 0x20085. 131 would clash with print setup.
    ReplaceIn(project, "resource.h", "#define IDD_OPTIONS                     130\r\n",
              "#define IDD_OPTIONS                     133\r\n");
    // Commands count from 0x10000: 32772 is 0x8004, which gives the 0x18004 that must be reported
    // as removed.
    ReplaceIn(project, "resource.h", "#define IDM_VIEW_REFRESH                32772\r\n", "");
    const CliRun run = RunCliOn(project.File("Sample.hhp"), {"defines", "--check"});
    EXPECT_EQ(run.exitStatus, 1);
    // The whole output is compared, so the order is fixed too: the command's removal comes before
    // the dialog's change, though the test made the edits the other way round.
    EXPECT_EQ(run.out,
              "remove HIDM_VIEW_REFRESH 0x18004\nchange HIDD_OPTIONS 0x20082 to 0x20085\n");
}

TEST(CliDefines, AHeaderInAnotherOrderIsNotWhatDefinesWrites) {
    CTempFolder project;
    CopySample(project);
    // Deleting the line and putting it back before IDD_SAMPLE_DIALOG changes the order but no name
    // or value. There is then no add, remove or change to list, so standard output stays empty and
    // the reason goes to standard error, still with status 1.
    ReplaceIn(project, "resource.h", kLastDialog, "");
    ReplaceIn(project, "resource.h", "#define IDD_SAMPLE_DIALOG",
              kLastDialog + "#define IDD_SAMPLE_DIALOG");
    const CliRun run = RunCliOn(project.File("Sample.hhp"), {"defines", "--check"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("not in the order or layout"), std::string::npos) << run.err;
}

TEST(CliDefines, WithoutAHeaderTheHelpIdsComeFromResourceH) {
    CTempFolder project;
    CopySample(project, "HTMLDefines.h");
    // Compared with the whole of standard error below, so rows and check must tell this once and
    // nothing else.
    const std::string notice =
        "HTMLDefines.h is missing: the help IDs come from resource.h; quillory-cli defines "
        "writes it\n";

    const CliRun rows = RunCliOn(project.File("Sample.hhp"), {"rows"});
    EXPECT_EQ(rows.exitStatus, 0);
    EXPECT_EQ(rows.err, notice);
    EXPECT_NE(rows.out.find("Dialog\tHIDD_ABOUTBOX\tABOUTBOX.htm"), std::string::npos) << rows.out;
    EXPECT_NE(rows.out.find("Dialog\tHIDD_PRINT_SETUP\t"), std::string::npos) << rows.out;

    // The help IDs are those the header would give; [MAP] still lacks the file it includes.
    const CliRun check = RunCliOn(project.File("Sample.hhp"), {"check", "--ignore", "map"});
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_EQ(check.err, notice);
    EXPECT_NE(check.out.find("help ID HIDD_SAMPLE_DIALOG has no page"), std::string::npos)
        << check.out;
    // A header that is not there at all does not count as a stale one.
    EXPECT_EQ(check.out.find("stale-header"), std::string::npos) << check.out;

    const CliRun made = RunCliOn(project.File("Sample.hhp"), {"defines"});
    EXPECT_EQ(made.exitStatus, 0);
    EXPECT_NE(made.out.find("add HIDD_ABOUTBOX 0x20064\n"), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("made " + project.File("HTMLDefines.h") + "\n"), std::string::npos);
    // This is told on standard error although the run succeeds: status 0 does not mean that
    // standard error is empty.
    EXPECT_NE(made.err.find("has no standard part"), std::string::npos) << made.err;
    const std::string header = project.Read("HTMLDefines.h");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the header begins with this text. Together with the check of the last line it pins both ends
    // of the new file.
    EXPECT_EQ(header.rfind(" \r\n// Commands (ID_* and IDM_*) \r\n#define HID_TOOLS_OPTIONS ", 0),
              0u)
        << header;
    EXPECT_TRUE(header.ends_with("#define HIDW_STATUS_BAR                         0x5E801\r\n"));
    EXPECT_EQ(RunCliOn(project.File("Sample.hhp"), {"defines", "--check"}).exitStatus, 0);
}

TEST(CliDefines, ResourceHIsLookedForAboveTheProjectFolderFirst) {
    CTempFolder root;
    ASSERT_TRUE(MakeFolder(root.File("hlp")));
    std::string resource;
    {
        // This copy only supplies texts and is gone after the block, which is why `resource` is
        // declared outside. HTMLDefines.h is not among the names copied, so the help IDs have to
        // come from a resource header.
        CTempFolder sample;
        CopySample(sample);
        resource = sample.Read("resource.h");
        for (const char* name : {"Sample.hhp", "Sample.hhc", "ABOUTBOX.htm", "OPTIONS.htm"}) {
            root.Write(std::string("hlp/") + name, sample.Read(name));
        }
    }
    // The wizard's layout, spelt as Windows does not care to; the folder's own is passed over.
    root.Write("Resource.H", resource);
    // A decoy: if the project folder were searched first, its ELSEWHERE dialog would turn up in
    // the rows.
    root.Write("hlp/resource.h", "#define IDD_GADGET_ELSEWHERE 140\r\n");
    const CliRun rows = RunCli({"rows", root.File("hlp/Sample.hhp")});
    EXPECT_EQ(rows.exitStatus, 0);
    EXPECT_EQ(rows.err,
              "HTMLDefines.h is missing: the help IDs come from ../Resource.H; quillory-cli "
              "defines writes it\n");
    EXPECT_EQ(rows.out.find("ELSEWHERE"), std::string::npos) << rows.out;

    // A file named by --resource takes the place of the search, so the decoy is now the source. It
    // holds one dialog, 140 or 0x8C, hence the single line with 0x2008C.
    const CliRun given = RunCli({"defines", root.File("hlp/Sample.hhp"), "--resource",
                                 root.File("hlp/resource.h"), "--dry-run"});
    EXPECT_EQ(given.exitStatus, 0);
    EXPECT_EQ(given.out, "add HIDD_GADGET_ELSEWHERE 0x2008C\n");
}

TEST(CliDefines, EndsWithoutResourceHOrWithABrokenHeader) {
    CTempFolder project;
    CopySample(project, "resource.h");
    const CliRun none = RunCliOn(project.File("Sample.hhp"), {"defines"});
    EXPECT_EQ(none.exitStatus, 3);
    EXPECT_NE(none.err.find("no resource.h in the folder above the project folder or in it"),
              std::string::npos)
        << none.err;
    // A named file that is missing ends with the same status 3 as a failed search, but with a
    // message of its own.
    const CliRun named =
        RunCliOn(project.File("Sample.hhp"), {"defines", "--resource", project.File("no.h")});
    EXPECT_EQ(named.exitStatus, 3);
    EXPECT_NE(named.err.find("no resource header"), std::string::npos) << named.err;

    CTempFolder broken;
    CopySample(broken);
    // Removes one of the section comments the writer needs. The header can be read but not
    // updated, so the run ends with 1 rather than 3. `before` is taken after this edit, as the
    // broken text is what must survive.
    ReplaceIn(broken, "HTMLDefines.h", "// Prompts (IDP_*) \r\n", "");
    const std::string before = broken.Read("HTMLDefines.h");
    const CliRun run = RunCliOn(broken.File("Sample.hhp"), {"defines"});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("does not hold the five section comments"), std::string::npos);
    EXPECT_EQ(broken.Read("HTMLDefines.h"), before);
}

/// The names of the files in `folder`.
std::vector<std::string> FilesIn(const CTempFolder& folder) {
    // Takes the folder's direct entries, subfolders included. A directory iterator gives them in
    // no set order, so they are sorted to make two listings comparable.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CliDefines, AResourceHeaderThatCannotBeReadLeavesTheHeaderAsItIs) {
    // resource.h is read while the writer reads the header: its trouble must still end the run
    // before anything is written, and be what the run tells.
    struct Case {
        const char* label;
        bool folderForResource;  ///< a folder named resource.h, which cannot be read
        // When false, HTMLDefines.h is left out as well, so the run would have to make the header
        // instead of changing it.
        bool withHeader;
        Strings mode;
        const char* message;
    };
    // For the folder cases the expected text is just the file name, which the search's own message
    // contains too; the extra check in the loop tells the two apart.
    const Case cases[] = {
        {"none, over a header", false, true, {}, "no resource.h in the folder above"},
        {"none, no header", false, false, {}, "no resource.h in the folder above"},
        {"none, --check", false, true, {"--check"}, "no resource.h in the folder above"},
        {"none, --dry-run, no header", false, false, {"--dry-run"}, "no resource.h"},
        {"a folder, over a header", true, true, {}, "resource.h"},
        {"a folder, no header", true, false, {}, "resource.h"},
        {"a folder, --check", true, true, {"--check"}, "resource.h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CTempFolder project;
        // resource.h is left out in every case, which also frees its name for the folder made
        // below.
        CopySampleWithout(
            project, c.withHeader ? Strings{"resource.h"} : Strings{"resource.h", "HTMLDefines.h"});
        if (c.folderForResource) {
            std::filesystem::create_directory(project.File("resource.h"));
        }
        const std::string before = project.Read("HTMLDefines.h");
        // The listing catches a header or leftover file that a failed run might create, which
        // comparing the header's text alone could miss.
        const std::vector<std::string> files = FilesIn(project);
        Strings args{"defines"};
        args.insert(args.end(), c.mode.begin(), c.mode.end());
        const CliRun run = RunCliOn(project.File("Sample.hhp"), args);
        EXPECT_EQ(run.exitStatus, 3);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        if (c.folderForResource) {
            // Found, so the message is the read's, not the search's.
            EXPECT_EQ(run.err.find("no resource"), std::string::npos) << run.err;
        }
        // No change may be listed before the failure, or a script reading standard output would
        // take it for done.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(project.Read("HTMLDefines.h"), before);
        EXPECT_EQ(FilesIn(project), files);
    }
}

TEST(CliDefines, UsageErrors) {
    // In turn: no project file, --resource without its value, two modes that exclude each other,
    // and an unknown option. No project is set up, as the arguments alone must decide the status.
    // No list is empty, so args.back() is valid.
    for (const Strings& args : {Strings{"defines"}, Strings{"defines", "App.hhp", "--resource"},
                                Strings{"defines", "App.hhp", "--check", "--dry-run"},
                                Strings{"defines", "App.hhp", "--force"}}) {
        EXPECT_EQ(RunCli(args).exitStatus, 2) << args.back();
    }
}

}  // namespace
