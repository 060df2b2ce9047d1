// The fast refresh of CHelpProject keeps flags, titles, dates and times between refreshes; these
// tests run it beside the plain reference over random project folders that change between ticks
// and require the same table and the same messages after every tick.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "project/help_project.h"
#include "support/file_status.h"
#include "tests/recording_user.h"
#include "tests/reference_refresh.h"
#include "tests/temp_folder.h"

namespace {

namespace fs = std::filesystem;

/// A text as a C string literal would spell it, so that tabs, line ends and odd bytes show.
std::string Shown(const std::string& text) {
    std::string shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t') {
            shown += "\\t";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '"' || c == '\\') {
            shown += std::string("\\") + c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            const char* digits = "0123456789ABCDEF";
            shown += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

/// The first cell, text format or row count in which the two tables differ; empty when none.
std::string TableDifference(const CRowTable& fast, const CRowTable& reference) {
    if (fast.ColumnCount() != reference.ColumnCount()) {
        return "column count: fast " + std::to_string(fast.ColumnCount()) + ", reference " +
               std::to_string(reference.ColumnCount());
    }
    const int rows = std::min(fast.RowCount(), reference.RowCount());
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < fast.ColumnCount(); ++column) {
            const std::string where =
                "row " + std::to_string(row) + ", column " + std::to_string(column);
            if (fast.CellText(row, column) != reference.CellText(row, column)) {
                return where + " (file " + Shown(reference.CellText(row, 2)) + "): fast " +
                       Shown(fast.CellText(row, column)) + ", reference " +
                       Shown(reference.CellText(row, column));
            }
            if (fast.CellTextFormat(row, column) != reference.CellTextFormat(row, column)) {
                return where + " text format: fast " +
                       std::to_string(fast.CellTextFormat(row, column)) + ", reference " +
                       std::to_string(reference.CellTextFormat(row, column));
            }
        }
    }
    if (fast.RowCount() != reference.RowCount()) {
        const CRowTable& longer = fast.RowCount() > rows ? fast : reference;
        return "row count: fast " + std::to_string(fast.RowCount()) + ", reference " +
               std::to_string(reference.RowCount()) + "; first extra row names " +
               Shown(longer.CellText(rows, 2));
    }
    return {};
}

/// The first message in which the two records differ; empty when they are the same.
std::string MessageDifference(const std::vector<std::string>& fast,
                              const std::vector<std::string>& reference) {
    const std::size_t count = std::max(fast.size(), reference.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string mine = i < fast.size() ? Shown(fast[i]) : "(none)";
        const std::string theirs = i < reference.size() ? Shown(reference[i]) : "(none)";
        if (mine != theirs) {
            return "message " + std::to_string(i) + ": fast " + mine + ", reference " + theirs;
        }
    }
    return {};
}

/// Counts the files of one folder that are opened, through inotify: it tells whether the fast
/// refresh really skipped reads, without which the comparison would not test its caches.
class COpenCounter {
public:
    explicit COpenCounter(const std::string& folder)
        : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (descriptor_ >= 0 && ::inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN) < 0) {
            ::close(descriptor_);
            descriptor_ = -1;
        }
    }
    ~COpenCounter() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    COpenCounter(const COpenCounter&) = delete;
    COpenCounter& operator=(const COpenCounter&) = delete;

    bool Works() const { return descriptor_ >= 0; }

    /// Files (not folders) opened since the last call.
    int Take() {
        int opened = 0;
        std::vector<char> events(64 * (sizeof(inotify_event) + 256));
        for (;;) {
            const ssize_t length =
                descriptor_ < 0 ? -1 : ::read(descriptor_, events.data(), events.size());
            if (length <= 0) {
                return opened;
            }
            for (ssize_t at = 0; at < length;) {
                inotify_event event{};
                std::memcpy(&event, events.data() + at, sizeof event);
                if (event.len > 0 && (event.mask & IN_ISDIR) == 0) {
                    ++opened;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
            }
        }
    }

private:
    int descriptor_;
};

const std::vector<std::string> kPageNames = {
    "a.htm",           "data.htm",    "A.htm",       "DATA.htm",  "Data.htm",  "ABOUTBOX.htm",
    "AboutBox.htm",    "MAIN.htm",    "main.html",   "B.HTM",     "ab.htm",    "my page.htm",
    "two  blanks.htm", "X\t0x10.htm", "caf\xE9.htm", "index.htx", "a.htm.bak", ".htm"};
const std::vector<std::string> kFolderNames = {"x.htm", "sub.html"};
const std::string kLinkName = "link.htm";
const std::string kDanglingLinkName = "gone.htm";
const std::vector<std::string> kHelpIds = {"HIDD_ABOUTBOX", "HIDD_MAIN", "HIDD_A",  "HIDD_DATA",
                                           "HIDD_Data",     "HIDD_B",    "HIDD_ab", "HIDD_x",
                                           "HIDD_MISSING",  "HIDD_a",    "HIDD_"};

/// A project folder whose files are made and changed at random, with a log of what was done.
///
/// The fast refresh trusts a page whose status is unchanged once its clock is more than two
/// seconds past the page's change time. A test that moves that clock on must therefore never let
/// a page take a status it had before: while the folder is "guarded", every write is repeated
/// until the file's status is one never seen in this folder (a rewrite within one tick of the
/// file-time clock would otherwise keep the old one).
class CRandomProject {
public:
    CRandomProject(const CTempFolder& folder, std::uint32_t seed, std::string projectName)
        : folder_(folder), random_(seed), projectName_(std::move(projectName)) {}

    std::mt19937& Random() { return random_; }
    bool OneIn(unsigned n) { return random_() % n == 0; }
    std::size_t Below(std::size_t n) { return random_() % n; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(items.size())];
    }

    void SetGuarded(bool guarded) { guarded_ = guarded; }
    void Note(const std::string& what) { log_ += what + "\n"; }
    const std::string& Log() const { return log_; }

    void Build() {
        WriteHeader();
        for (const std::string& name : kPageNames) {
            if (OneIn(2)) {
                WritePage(name);
            }
        }
        for (const std::string& name : kFolderNames) {
            if (OneIn(2)) {
                MakeFolder(name);
            }
        }
        WriteBytes("notes.txt", "<title>not a page</title>", false);
        if (!OneIn(5)) {
            WriteListFile(".hhp");
        }
        if (!OneIn(5)) {
            WriteListFile(".hhc");
        }
    }

    /// Makes one random change to the folder; a new help-ID header shows at the next reload.
    void Mutate() {
        const std::string page = Pick(kPageNames);
        switch (Below(16)) {
            case 0:
            case 1:
                WritePage(page);
                break;
            case 2:
            case 3:
                RetitleSameSize(page);
                break;
            case 4:
                ChangeOneByte(page);
                break;
            case 5:
            case 6:
                Remove(page);
                break;
            case 7:
                MakeUnreadable(page);
                break;
            case 8:
                MakeReadable(page);
                break;
            case 9: {
                const std::string& name = Pick(kFolderNames);
                Exists(name) ? Remove(name) : MakeFolder(name);
                break;
            }
            case 10:
                PointLink(kLinkName, OneIn(2) ? page : Pick(kFolderNames));
                break;
            case 11:
                Exists(kDanglingLinkName, true) ? Remove(kDanglingLinkName)
                                                : PointLink(kDanglingLinkName, "nowhere");
                break;
            case 12:
            case 13:
                WriteListFile(OneIn(2) ? ".hhp" : ".hhc");
                break;
            case 14:
                SpoilListFile(OneIn(2) ? ".hhp" : ".hhc");
                break;
            default:
                WriteHeader();
                break;
        }
    }

    void WriteHeader() {
        if (OneIn(10)) {
            Remove("HTMLDefines.h");
            return;
        }
        std::vector<std::string> lines = {"// Generated help IDs", "#define HIDD_EARLY 0x10"};
        const std::vector<std::string> markers = {
            "// Dialogs (IDD_*)", "  // Dialogs (IDD_*) of the application", "// dialogs (IDD_*)"};
        if (!OneIn(12)) {
            lines.push_back(Pick(markers));
        }
        const std::size_t ids = Below(9);
        for (std::size_t i = 0; i < ids; ++i) {
            lines.push_back(HelpIdLine());
        }
        const std::vector<std::string> ends = {"",
                                               "// Prompts (IDP_*)",
                                               " #define HIDD_LATE 1",
                                               "\t#define HIDD_LATE 1",
                                               "#define  HIDD_LATE 1",
                                               "#define IDD_LATE 1",
                                               "#define HIDD",
                                               "#DEFINE HIDD_LATE 1"};
        if (!OneIn(4)) {
            lines.push_back(Pick(ends));
            lines.push_back("#define HIDD_AFTER 0x20");
            lines.push_back("#define HIDD_ABOUTBOX 0x21");
        }
        WriteBytes("HTMLDefines.h", Joined(lines, OneIn(2) ? "\r\n" : "\n", true), false);
    }

    void WritePage(const std::string& name) {
        std::vector<std::string> lines = OneIn(3) ? TokenSoup() : TitleForm();
        const std::vector<std::string> noise = {"<html>", "<head>", "<meta>",  "<p>Hello</p>",
                                                "",       "\t",     "\xE9\xE9"};
        for (std::size_t i = Below(3); i > 0; --i) {
            lines.insert(lines.begin(), Pick(noise));
        }
        for (std::size_t i = Below(3); i > 0; --i) {
            lines.push_back(Pick(noise));
        }
        const std::vector<std::string> lineEnds = {"\n", "\r\n", "\r\n", "\r"};
        WriteBytes(name, Joined(lines, Pick(lineEnds), OneIn(2)), OneIn(2));
    }

    /// The page with every letter of its title texts drawn anew: same size, same tags.
    void RetitleSameSize(const std::string& name) {
        if (!IsWritableFile(name)) {
            return;
        }
        std::string bytes = folder_.Read(name);
        for (char& c : bytes) {
            if (kTitleLetters.find(c) != std::string::npos) {
                c = kTitleLetters[Below(kTitleLetters.size())];
            }
        }
        WriteBytes(name, bytes, true);
    }

    /// One byte of the page replaced, which may make or break a tag or a line.
    void ChangeOneByte(const std::string& name) {
        if (!IsWritableFile(name)) {
            return;
        }
        std::string bytes = folder_.Read(name);
        if (bytes.empty()) {
            return;
        }
        const std::string replacements = "<>/tTqx \n\r";
        bytes[Below(bytes.size())] = replacements[Below(replacements.size())];
        WriteBytes(name, bytes, true);
    }

    void WriteListFile(const std::string& extension) {
        const std::vector<std::string> pieces = {"da",
                                                 "ta.htm",
                                                 "A",
                                                 ".htm",
                                                 "x",
                                                 "[FILES]",
                                                 "Contents file=App.hhc",
                                                 "<param name=\"Local\" value=\"",
                                                 "\">",
                                                 "=",
                                                 " ",
                                                 "\t",
                                                 "\xE9"};
        std::vector<std::string> lines;
        for (std::size_t line = Below(9); line > 0; --line) {
            std::string text;
            for (std::size_t piece = Below(5); piece > 0; --piece) {
                switch (Below(4)) {
                    case 0:
                        text += Pick(pieces);
                        break;
                    case 1:
                        text += Pick(kFolderNames);
                        break;
                    default:
                        text += Pick(kPageNames);
                        break;
                }
            }
            lines.push_back(text);
        }
        const std::vector<std::string> lineEnds = {"\r\n", "\n", "\r"};
        WriteBytes(projectName_ + extension, Joined(lines, Pick(lineEnds), OneIn(2)), OneIn(2));
    }

    /// The project or contents file gone, or there but not readable.
    void SpoilListFile(const std::string& extension) {
        const std::string name = projectName_ + extension;
        switch (Below(3)) {
            case 0:
                Remove(name);
                break;
            case 1:
                MakeFolder(name);
                break;
            default:
                MakeUnreadable(name);
                break;
        }
    }

    /// Why a file that exists cannot be read: no read permission, or, as root (who reads
    /// anything), a socket, which no one can open.
    void MakeUnreadable(const std::string& name) {
        if (::geteuid() != 0 && IsWritableFile(name)) {
            ChangeMode(name, 0);
        } else if (Exists(name)) {
            MakeSocket(name);
        }
    }

    void MakeReadable(const std::string& name) {
        std::error_code error;
        if (fs::symlink_status(folder_.File(name), error).type() == fs::file_type::regular) {
            ChangeMode(name, 0644);
        }
    }

    void Remove(const std::string& name) {
        Note("remove " + Shown(name));
        std::error_code error;
        fs::remove_all(folder_.File(name), error);
    }

    void MakeFolder(const std::string& name) {
        Remove(name);
        Note("make folder " + Shown(name));
        std::error_code error;
        const std::string path = folder_.File(name);
        fs::create_directory(path, error);
        Settle(name, [&] {
            std::error_code again;
            fs::remove(path, again);
            fs::create_directory(path, again);
        });
    }

    void PointLink(const std::string& name, const std::string& target) {
        Remove(name);
        Note("link " + Shown(name) + " to " + Shown(target));
        std::error_code error;
        fs::create_symlink(target, folder_.File(name), error);
    }

private:
    static inline const std::string kTitleLetters = "qwxyz";

    bool Exists(const std::string& name, bool orDanglingLink = false) const {
        std::error_code error;
        const fs::path path = folder_.File(name);
        return orDanglingLink ? fs::symlink_status(path, error).type() != fs::file_type::not_found
                              : fs::exists(path, error);
    }

    bool IsWritableFile(const std::string& name) const {
        const std::string path = folder_.File(name);
        std::error_code error;
        return fs::symlink_status(path, error).type() == fs::file_type::regular &&
               ::access(path.c_str(), R_OK | W_OK) == 0;
    }

    std::string TitleText() {
        std::string text;
        for (std::size_t i = Below(7); i > 0; --i) {
            const std::string letters = kTitleLetters + " \t";
            text += letters[Below(letters.size())];
        }
        return text;
    }

    /// The title element in one of the forms pages use, well made or not.
    std::vector<std::string> TitleForm() {
        const std::string t = TitleText();
        const std::string u = TitleText();
        switch (Below(20)) {
            case 0:
                return {"<html><head><title>" + t + "</title></head>"};
            case 1:
                return {"<HTML><HEAD><TITLE>" + t + "</TITLE></HEAD>"};
            case 2:
                return {"<TITLE>" + t + "</title>"};
            case 3:
                return {"<Title>" + t + "</Title>"};
            case 4:
                return {"<html>", "<p>Hello</p>"};
            case 5:
                return {"<title>" + t, u + "</title>"};
            case 6:
                return {"<title>", t, "</title>"};
            case 7:
                return {"<title>" + t, "<p>Hello"};
            case 8:
                return {"<title id=\"t\">" + t + "</title>"};
            case 9:
                return {"<title>" + t + "</title >"};
            case 10:
                return {"<title>" + t, u + "</Title>", "<p>"};
            case 11:
                return {"<TITLE>" + t + "</TITLE>", "<p>", "<!-- <title -->"};
            case 12:
                return {"<title></title>"};
            case 13:
                return {"<tItle>" + t + "</tItle>"};
            case 14:
                return {"<title>" + t + "</TITLE>"};
            case 15:
                return {"<TITLE>", t, "</TITLE>", u};
            case 16:
                return {"<title>" + t + "</title ", u + "</title>"};
            case 17:
                return {"<title>" + t, u + "</title >", "</title>"};
            case 18:
                return {"<TITLE>" + t, "</Title>" + u, t + "</TITLE>"};
            default:
                return {"<title>" + t + "</title><title>" + u + "</title>"};
        }
    }

    /// Lines of title tags, halves of tags and title letters in random order.
    std::vector<std::string> TokenSoup() {
        const std::vector<std::string> tokens = {"<title>",
                                                 "</title>",
                                                 "<TITLE>",
                                                 "</TITLE>",
                                                 "<title",
                                                 "</title",
                                                 "<TITLE",
                                                 "</Title>",
                                                 "<Title>",
                                                 "</title >",
                                                 ">",
                                                 " ",
                                                 "\t",
                                                 "\xE9",
                                                 "qw",
                                                 "z",
                                                 "<title id=\"t\">",
                                                 std::string(1, '\0')};
        std::vector<std::string> lines;
        for (std::size_t line = 1 + Below(6); line > 0; --line) {
            std::string text;
            for (std::size_t token = Below(6); token > 0; --token) {
                text += Pick(tokens);
            }
            lines.push_back(text);
        }
        return lines;
    }

    std::string HelpIdLine() {
        if (OneIn(10)) {
            return "#define HIDD_X\t0x10";
        }
        const std::string id = Pick(kHelpIds);
        const std::vector<std::string> gaps = {" ", " ", "  ", "\t", " \t"};
        return "#define " + id + (OneIn(6) ? "" : Pick(gaps) + "0x" + std::to_string(Below(99)));
    }

    static std::string Joined(const std::vector<std::string>& lines, const std::string& end,
                              bool endLast) {
        std::string bytes;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bytes += lines[i];
            if (i + 1 < lines.size() || endLast) {
                bytes += end;
            }
        }
        return bytes;
    }

public:
    /// Writes the file in place when `inPlace` and the file allows it, else as a new file renamed
    /// over the old one (a folder of that name is removed first).
    void WriteBytes(const std::string& name, const std::string& bytes, bool inPlace) {
        const std::string path = folder_.File(name);
        std::error_code error;
        const fs::file_type type = fs::symlink_status(path, error).type();
        inPlace = inPlace && IsWritableFile(name);
        if (!inPlace && type == fs::file_type::directory) {
            fs::remove_all(path, error);
        }
        Note(std::string(inPlace ? "rewrite " : "replace ") + Shown(name) + " with " +
             Shown(bytes));
        const auto write = [&] {
            if (inPlace) {
                std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
            } else {
                std::ofstream(path + ".new~", std::ios::binary) << bytes;
                std::error_code renameError;
                fs::rename(path + ".new~", path, renameError);
            }
        };
        write();
        Settle(name, write);
    }

private:
    void ChangeMode(const std::string& name, mode_t mode) {
        const std::string path = folder_.File(name);
        Note("chmod " + std::string(mode == 0 ? "000 " : "644 ") + Shown(name));
        ::chmod(path.c_str(), mode);
        Settle(name, [&] { ::chmod(path.c_str(), mode); });
    }

    void MakeSocket(const std::string& name) {
        const std::string path = folder_.File(name);
        sockaddr_un address{};
        if (path.size() >= sizeof address.sun_path) {
            return;
        }
        Remove(name);
        Note("make socket " + Shown(name));
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, path.size());
        const auto bind = [&] {
            std::error_code error;
            fs::remove(path, error);
            const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            ::close(socket);
        };
        bind();
        Settle(name, bind);
    }

    /// Repeats `redo` until the file's status is one never seen here, when guarded.
    template <typename Redo>
    void Settle(const std::string& name, Redo redo) {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            FileStatus status;
            if (!QueryFileStatus(folder_.File(name), status)) {
                return;
            }
            const bool seen = std::find(seen_.begin(), seen_.end(), status) != seen_.end();
            if (!guarded_ || !seen) {
                seen_.push_back(status);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            redo();
        }
        ADD_FAILURE() << "could not give " << Shown(name) << " a status of its own";
    }

    const CTempFolder& folder_;
    std::mt19937 random_;
    std::string projectName_;
    bool guarded_ = false;
    std::vector<FileStatus> seen_;
    std::string log_;
};

/// The fast project and the reference on one folder, each with its own user.
class SideBySide : public ::testing::Test {
protected:
    void Open(const std::string& projectName) {
        for (CRecordingUser* user : {&fastUser_, &referenceUser_}) {
            user->hasFocus = true;
        }
        fast_.projectFolder = folder_.Path();
        fast_.projectName = projectName;
        fast_.SetClock([this] { return static_cast<std::int64_t>(std::time(nullptr)) + ahead_; });
        reference_.projectFolder = folder_.Path();
        reference_.projectName = projectName;
    }

    /// Runs `step` on both sides; false, with the difference told, when they part.
    template <typename Step>
    bool Both(const std::string& what, Step step, const std::string& log) {
        opens_.Take();
        step(fast_);
        fastOpens_ += opens_.Take();
        step(reference_);
        referenceOpens_ += opens_.Take();
        std::string difference = TableDifference(fast_.Rows(), reference_.Rows());
        if (difference.empty()) {
            difference = MessageDifference(fastUser_.messages, referenceUser_.messages);
        }
        if (!difference.empty()) {
            ADD_FAILURE() << what << ": " << difference << "\nwhat was done:\n" << log;
        }
        return difference.empty();
    }

    bool Refresh(const std::string& what, const std::string& log) {
        return Both(
            what, [](auto& side) { side.OnTimer(1); }, log);
    }
    bool Reload(const std::string& what, const std::string& log) {
        return Both(
            what, [](auto& side) { side.LoadDialogIds(); }, log);
    }

    void SetFocus(bool hasFocus) {
        fastUser_.hasFocus = hasFocus;
        referenceUser_.hasFocus = hasFocus;
    }

    /// Moves the fast project's clock on, past every change made so far.
    void MoveClockOn(std::int64_t seconds) { ahead_ += seconds; }
    bool ClockMoved() const { return ahead_ > 0; }

    CTempFolder folder_;
    CRecordingUser fastUser_;
    CRecordingUser referenceUser_;
    CHelpProject fast_{fastUser_};
    CReferenceRefresh reference_{referenceUser_};
    COpenCounter opens_{folder_.Path()};
    std::int64_t ahead_ = 0;
    int fastOpens_ = 0;
    int referenceOpens_ = 0;
};

class RefreshDifferentialTest : public SideBySide,
                                public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RefreshDifferentialTest, RandomFoldersGiveTheReferenceTableAndMessages) {
    const std::uint32_t seed = GetParam();
    const std::string projectName = seed % 3 == 0 ? "My Help" : "App";
    CRandomProject project(folder_, seed, projectName);
    project.Build();
    Open(projectName);
    const std::string label = "seed " + std::to_string(seed);
    project.Note("load");
    if (!Reload(label + ", load", project.Log())) {
        return;
    }

    constexpr int kTicks = 40;
    for (int tick = 1; tick <= kTicks; ++tick) {
        project.Note("tick " + std::to_string(tick) + ":");
        for (std::size_t change = project.Below(4); change > 0; --change) {
            project.Mutate();
        }
        // The first ticks run at real time, where every page changed just now is read afresh;
        // later ones move the clock on so that unchanged pages are taken from what was kept.
        if (tick > 4 && project.OneIn(3)) {
            MoveClockOn(3 + static_cast<std::int64_t>(project.Below(6)));
            project.SetGuarded(true);
            project.Note("clock now " + std::to_string(ahead_) + " s ahead");
        }
        const bool hasFocus = !project.OneIn(8);
        SetFocus(hasFocus);
        if (!hasFocus) {
            project.Note("no focus");
        }
        const std::string at = label + ", tick " + std::to_string(tick);
        bool same = true;
        if (project.OneIn(10)) {
            project.Note("load");
            same = Reload(at, project.Log());
        } else {
            same = Refresh(at, project.Log());
        }
        if (!same) {
            return;
        }
    }
    if (opens_.Works()) {
        EXPECT_LT(fastOpens_, referenceOpens_)
            << label
            << ": the fast refresh read every page the reference read, so nothing it "
               "kept was tested";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RefreshDifferentialTest,
                         ::testing::Values(1u, 2u, 3u, 7u, 42u, 1234u, 20240601u, 987654321u));

/// The cases the random runs hit only now and then, each made to happen.
using RefreshCacheTest = SideBySide;

TEST_F(RefreshCacheTest, TitleKeptAfterTheClockMovedOnGivesWayToASameSizeRewrite) {
    CRandomProject project(folder_, 1, "App");
    project.SetGuarded(true);
    folder_.Write("HTMLDefines.h", "// Dialogs (IDD_*)\r\n");
    project.WriteBytes("a.htm", "<title>qqqq</title>", true);
    Open("App");
    MoveClockOn(10);
    ASSERT_TRUE(Reload("load", project.Log()));
    ASSERT_TRUE(Refresh("first title", project.Log()));
    ASSERT_EQ(fast_.Rows().CellText(1, 3), "qqqq");
    ASSERT_TRUE(Refresh("title kept", project.Log()));

    project.WriteBytes("a.htm", "<title>wwww</title>", true);
    ASSERT_TRUE(Refresh("after the rewrite", project.Log()));
    EXPECT_EQ(fast_.Rows().CellText(1, 3), "wwww");
}

TEST_F(RefreshCacheTest, RewriteRightAfterAReadIsSeenAtRealTime) {
    // Two writes of one size in quick succession may share every part of the status; at real
    // time the page is then read again rather than trusted.
    folder_.Write("HTMLDefines.h", "// Dialogs (IDD_*)\r\n");
    folder_.Write("a.htm", "<title>p</title>");
    Open("App");
    ASSERT_TRUE(Reload("load", ""));
    for (char letter = 'q'; letter <= 'z'; ++letter) {
        folder_.Write("a.htm", std::string("<title>") + letter + "</title>");
        ASSERT_TRUE(Refresh(std::string("title ") + letter, ""));
        EXPECT_EQ(fast_.Rows().CellText(1, 3), std::string(1, letter));
    }
}

}  // namespace
