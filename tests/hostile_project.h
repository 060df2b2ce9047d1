#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "project/columns.h"
#include "project/line_list.h"
#include "project/page_name.h"
#include "resources/messages.h"
#include "support/file_error.h"
#include "testkit/system_texts.h"
#include "tests/folder_snapshot.h"
#include "tests/project_fixture.h"

/// A sound project "App" beside which a test puts something hostile: HTMLDefines.h with the
/// help IDs HIDD_A (its page A.htm exists) and HIDD_NEW (no page yet), App.hhp listing A.htm,
/// App.hhc with the tool's folder entry, and A.htm. The verb runner records what it is given.
class HostileProjectTest : public ProjectFixture {
protected:
    void SetUp() override {
        WriteHeader({"#define HIDD_A                                  0x20001",
                     "#define HIDD_NEW                                0x20002"});
        folder.Write("App.hhp",
                     "[OPTIONS]\r\nContents file=App.hhc\r\nTitle=App\r\n\r\n[FILES]\r\nA.htm\r\n"
                     "\r\n[ALIAS]\r\nHIDD_A = A.htm\r\n");
        folder.Write("App.hhc", kContents);
        folder.Write("A.htm", "<html><head><title>Page A</title></head></html>\r\n");
        project.Verbs().SetRunner([this](const std::string& file, const std::string& verb) {
            opened.push_back(verb + " \"" + file + "\"");
        });
    }

    /// Opens the project and refreshes it `ticks` times more.
    void OpenAndRefresh(int ticks = 3) {
        Open();
        Refresh(ticks);
    }
    void Refresh(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            project.Refresh();
        }
    }

    /// Focuses the first row whose `column` holds `text`; false when none does.
    bool Focus(int column, const std::string& text) {
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            if (project.Rows().CellText(row, column) == text) {
                project.Rows().SetFocusCell({row, 0});
                return true;
            }
        }
        return false;
    }
    /// The first row whose file name is `name`; -1 when none.
    int RowOf(const std::string& name) const {
        for (int row = 1; row < project.Rows().RowCount(); ++row) {
            if (project.Rows().CellText(row, kColumnFileName) == name) {
                return row;
            }
        }
        return -1;
    }

    /// Whether the user could act on `message`: a file error that names the file and its cause
    /// (a path too long to show whole loses its middle, never the cause), or one of the tool's
    /// own texts.
    static bool IsClearMessage(const std::string& message) {
        if (EndsWithSystemErrorCause(message)) {
            return true;
        }
        const auto starts = [&message](std::string_view text) {
            return message.compare(0, text.size(), text) == 0;
        };
        const auto ends = [&message](std::string_view text) {
            return message.size() >= text.size() &&
                   message.compare(message.size() - text.size(), text.size(), text) == 0;
        };
        for (const std::string_view cause :
             {kNotARegularFile, kFileKeptChanging, kFileNowNamesAnother, kContentsFileOutside}) {
            if (ends(": " + std::string(cause))) {
                return true;
            }
        }
        return message == kMissingListTags || message == kMissingObjectEnd || starts("\t- '") ||
               starts(kCommandFailed) || starts("Cannot enter '") ||
               ends("was added to \"Quillory\" section of contents file.");
    }
    void ExpectClearMessages() const {
        for (const std::string& message : user.messages) {
            EXPECT_TRUE(IsClearMessage(message)) << message.substr(0, 300);
        }
    }
    /// Whether some message holds `text`.
    bool Told(const std::string& text) const {
        for (const std::string& message : user.messages) {
            if (message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    /// Every line of `old` is still in the folder's file `name`, in the same order, with at
    /// most `added` lines more.
    void ExpectLinesKept(const std::string& name, const std::string& old, int added) const {
        std::vector<std::string_view> before;
        std::vector<std::string_view> after;
        const std::string now = folder.Read(name);
        ForEachFileLine(old, [&before](std::string_view line) { before.push_back(line); });
        ForEachFileLine(now, [&after](std::string_view line) { after.push_back(line); });
        std::size_t kept = 0;
        for (std::size_t line = 0; line < after.size() && kept < before.size(); ++line) {
            if (after[line] == before[kept]) {
                ++kept;
            }
        }
        EXPECT_EQ(kept, before.size()) << name << " lost line " << kept;
        EXPECT_LE(after.size(), before.size() + static_cast<std::size_t>(added)) << name;
    }

    /// "HTML Edit" on `row` when it is a help ID without a page; the page name goes to made.
    void MakePage(int row) {
        const CRowTable& rows = project.Rows();
        if (rows.CellText(row, kColumnDialogId).empty() ||
            !rows.CellText(row, kColumnFileName).empty()) {
            return;
        }
        made.insert(PageFileName(rows.CellText(row, kColumnDialogId)));
        project.Rows().SetFocusCell({row, 0});
        project.EditFocusedPage();
    }

    /// Every entry of `before` is as it was, but for the lines that registration and contents
    /// upkeep add to App.hhp and App.hhc, and those of `mayChange`; nothing is new but the
    /// pages made.
    void ExpectNothingLost(const FolderSnapshot& before,
                           const std::set<std::string>& mayChange = {}) const {
        const FolderSnapshot after = TakeSnapshot(folder.Path());
        for (const auto& [name, content] : before) {
            if (mayChange.count(name)) {
                continue;
            }
            ASSERT_EQ(after.count(name), 1u) << name << " is gone";
            if (name == "App.hhp" && after.at(name) != content) {
                ExpectLinesKept(name, content, 3 + 2 * static_cast<int>(made.size()));
            } else if (name == "App.hhc" && after.at(name) != content) {
                ExpectLinesKept(name, content, 11 * project.Rows().RowCount());
            } else {
                EXPECT_TRUE(after.at(name) == content) << name << " changed";
            }
        }
        for (const auto& [name, content] : after) {
            EXPECT_TRUE(before.count(name) || made.count(name) || mayChange.count(name))
                << name << " appeared";
        }
    }

    static constexpr const char* kContents =
        "<HTML>\r\n<BODY>\r\n<UL>\r\n\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
        "\t\t<param name=\"Name\" value=\"Quillory pages\">\r\n\t\t</OBJECT>\r\n</UL>\r\n"
        "</BODY></HTML>\r\n";

    /// What the verb runner was given, verb first.
    std::vector<std::string> opened;
    /// The pages MakePage asked for.
    std::set<std::string> made;
};
