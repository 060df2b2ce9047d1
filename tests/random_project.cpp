/*
 * Fills a folder with random help-project files, then changes them one random step at a time,
 * drawing from one seeded generator. Build lays down the header, pages, folders and list files;
 * each Mutate call draws one kind of change and the file it touches. Both end in a few low-level
 * operations that note what they do and ignore file system errors. Where an operation gives a file
 * a status of its own, Settle repeats it until that status is new to this object. Adding, dropping
 * or reordering a draw changes what a given seed produces.
 */
#include "tests/random_project.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Several names differ only in letter case, such as a.htm and A.htm, and are separate files only
// where the file system tells case apart. Others nearly end like a page, such as index.htx and
// a.htm.bak. The name with a tab matches what follows HIDD_ in the tab line of HelpIdLine.
const std::vector<std::string> kPageNames = {
    "a.htm",           "data.htm",    "A.htm",       "DATA.htm",  "Data.htm",  "ABOUTBOX.htm",
    "AboutBox.htm",    "MAIN.htm",    "main.html",   "B.HTM",     "ab.htm",    "my page.htm",
    "two  blanks.htm", "X\t0x10.htm", "caf\xE9.htm", "index.htx", "a.htm.bak", ".htm",
    "aboutbox.html",   "_a.htm",      "Z.htm"};
// Folders whose names end as pages do. PointLink may also aim the link at one of them.
const std::vector<std::string> kFolderNames = {"x.htm", "sub.html"};
/// Folders that no page pattern matches, the wizard's html\ among them.
const std::vector<std::string> kSubFolderNames = {"html", "html/old", "Images"};
/// Pages in sub-folders, named after help IDs as the wizard names them or by their page names,
/// in other letter case, twice under one name, in a folder named like a page; a folder is made
/// for none of them.
const std::vector<std::string> kSubFolderPageNames = {
    "html/hidd_task_area.htm", "html/Setup.htm",      "html/old/SETUP.htm", "html/ABOUTBOX.htm",
    "html/hidd_main.htm",      "html/HIDD_DATA.htm",  "html/data.htm",      "html/B.htm",
    "html/old/aboutbox.htm",   "html/old/hidd_b.htm", "html/hidd_x.HTM",    "Images/a.htm",
    "x.htm/HIDD_AB.htm",       "sub.html/Z.htm",      "html/main.html"};
// Mutate points this link at a page or at a folder named like one. The target may be absent at
// that moment, so this link can dangle too.
const std::string kLinkName = "link.htm";
// Its target "nowhere" is created by no step here, so the link dangles for as long as it exists.
const std::string kDanglingLinkName = "gone.htm";
// What follows HIDD_ often equals a page name up to letter case: HIDD_Data goes with Data.htm,
// data.htm and DATA.htm. HIDD_ alone goes with ".htm", and HIDD_MISSING has no page in the lists
// above.
const std::vector<std::string> kHelpIds = {
    "HIDD_ABOUTBOX", "HIDD_MAIN",      "HIDD_A",    "HIDD_DATA",    "HIDD_Data",
    "HIDD_B",        "HIDD_ab",        "HIDD_x",    "HIDD_MISSING", "HIDD_a",
    "HIDD_",         "HIDD_TASK_AREA", "HIDD_SETUP"};
/// The only letters of title texts, and found nowhere else in a page, so that a title can be
/// drawn anew without changing the page's size or tags.
const std::string kTitleLetters = "qwxyz";

// The lines "a" and "b" with end "\n" give "a\nb", or "a\nb\n" with endLast. No lines give no
// bytes, even with endLast.
std::string Joined(const std::vector<std::string>& lines, const std::string& end, bool endLast) {
    std::string bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i];
        if (i + 1 < lines.size() || endLast) {
            bytes += end;
        }
    }
    return bytes;
}

/// The pages of sub-folders as project files list them: with '\', some with '/'.
const std::vector<std::string>& SubFolderPageNamesAsListed() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> listed;
        for (const std::string& name : kSubFolderPageNames) {
            std::string backslashed = name;
            std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
            listed.push_back(backslashed);
        }
        // This page is now listed twice, once with each kind of slash.
        listed.push_back("html/hidd_main.htm");
        return listed;
    }();
    return names;
}

}  // namespace

// Quotes and backslashes are escaped as well, and a hex escape has exactly two digits, so the
// printed text stands for one byte sequence only: the byte E9 becomes \xE9.
std::string Shown(const std::string& text) {
    const char* digits = "0123456789ABCDEF";
    std::string shown = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as E9 would be negative and the shift below would
        // index before the digits.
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
            shown += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

CRandomProject::CRandomProject(const CTempFolder& folder, std::uint32_t seed,
                               std::string projectName)
    : folder_(folder), random_(seed), projectName_(std::move(projectName)) {}

void CRandomProject::Build() {
    WriteHeader();
    for (const std::string& name : kPageNames) {
        if (OneIn(2)) {
            WritePage(name);
        }
    }
    // Folders come before the pages of sub-folders, because WriteBytes makes no folder and a page
    // without one is not written.
    for (const std::string& name : kFolderNames) {
        if (OneIn(2)) {
            MakeFolder(name);
        }
    }
    // html has to stand before html/old in the list: create_directory makes one level only, so
    // html/old is left out when html was.
    for (const std::string& name : kSubFolderNames) {
        if (!OneIn(4)) {
            MakeFolder(name);
        }
    }
    for (const std::string& name : kSubFolderPageNames) {
        if (OneIn(2)) {
            WritePage(name);
        }
    }
    // Holds a title but has no page's name. No later step touches it.
    WriteBytes("notes.txt", "<title>not a page</title>", false);
    if (!OneIn(5)) {
        WriteListFile(".hhp");
    }
    if (!OneIn(5)) {
        WriteListFile(".hhc");
    }
}

// One call makes at most one kind of change, and may make none, as when the page drawn for a
// retitling is absent. Kinds with two case labels are twice as likely as those with one.
void CRandomProject::Mutate() {
    // Drawn before the kind of change is known, even for kinds that don't use it. Moving it into
    // the cases would shift the draws that follow.
    const std::string page = Pick(kPageNames);
    switch (Below(19)) {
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
            // Plain Exists follows the link and would find nothing, so the link would be made
            // again and never removed.
            ExistsOrDangles(kDanglingLinkName) ? Remove(kDanglingLinkName)
                                               : PointLink(kDanglingLinkName, "nowhere");
            break;
        case 12:
        case 13:
            WriteListFile(OneIn(2) ? ".hhp" : ".hhc");
            break;
        case 14:
            SpoilListFile(OneIn(2) ? ".hhp" : ".hhc");
            break;
        case 15: {
            // A page of a sub-folder whose folder is gone is not written.
            const std::string& name = Pick(kSubFolderPageNames);
            // A page that is there is removed or rewritten; one that is not there is written.
            Exists(name) && OneIn(2) ? Remove(name) : WritePage(name);
            break;
        }
        case 16:
            MakeUnreadable(Pick(kSubFolderPageNames));
            break;
        case 17: {
            const std::string& name = Pick(kSubFolderNames);
            // Removing html takes html/old and the pages below with it, and making it again gives
            // an empty folder. While html is gone, html/old cannot be made.
            Exists(name) ? Remove(name) : MakeFolder(name);
            break;
        }
        default:
            WriteHeader();
            break;
    }
}

// The parts keep a fixed order: a help ID ahead of the marker, the marker, up to eight ID lines,
// then perhaps a line that may end the section and two more IDs after it. Marker and ending are
// each left out at times.
void CRandomProject::WriteHeader() {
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
    for (std::size_t ids = Below(9); ids > 0; --ids) {
        lines.push_back(HelpIdLine());
    }
    // These differ from a plain "#define HIDD_" line by one trait each, such as an indent, a
    // second blank, another prefix, a missing underscore or capitals.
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
        // Repeats an ID that HelpIdLine may already have written, with another value.
        lines.push_back("#define HIDD_ABOUTBOX 0x21");
    }
    WriteBytes("HTMLDefines.h", Joined(lines, OneIn(2) ? "\r\n" : "\n", true), false);
}

std::string CRandomProject::HelpIdLine() {
    if (OneIn(10)) {
        return "#define HIDD_X\t0x10";
    }
    const std::string id = Pick(kHelpIds);
    const std::vector<std::string> gaps = {" ", " ", "  ", "\t", " \t"};
    // The number's decimal digits are put after 0x as they are, so a draw of 42 reads 0x42.
    // Without a value the line ends right after the ID.
    return "#define " + id + (OneIn(6) ? "" : Pick(gaps) + "0x" + std::to_string(Below(99)));
}

void CRandomProject::WritePage(const std::string& name) {
    std::vector<std::string> lines = OneIn(3) ? TokenSoup() : TitleForm();
    const std::vector<std::string> noise = {"<html>", "<head>", "<meta>",  "<p>Hello</p>",
                                            "",       "\t",     "\xE9\xE9"};
    for (std::size_t i = Below(3); i > 0; --i) {
        lines.insert(lines.begin(), Pick(noise));
    }
    for (std::size_t i = Below(3); i > 0; --i) {
        lines.push_back(Pick(noise));
    }
    // A lone "\r" leaves the page a single line for a reader that splits at "\n". "\r\n" is listed
    // twice to be drawn more often.
    const std::vector<std::string> lineEnds = {"\n", "\r\n", "\r\n", "\r"};
    WriteBytes(name, Joined(lines, Pick(lineEnds), OneIn(2)), OneIn(2));
}

std::vector<std::string> CRandomProject::TitleForm() {
    const std::string t = TitleText();
    const std::string u = TitleText();
    // Each inner list holds the lines of one page. With t "qw", u "z" and "\n" as line end, the
    // sixth form reads "<title>qw\nz</title>". Others leave the title unclosed, mix the case of
    // its tags, give it an attribute or put two titles on one line.
    const std::vector<std::vector<std::string>> forms = {
        {"<html><head><title>" + t + "</title></head>"},
        {"<HTML><HEAD><TITLE>" + t + "</TITLE></HEAD>"},
        {"<TITLE>" + t + "</title>"},
        {"<Title>" + t + "</Title>"},
        {"<html>", "<p>Hello</p>"},
        {"<title>" + t, u + "</title>"},
        {"<title>", t, "</title>"},
        {"<title>" + t, "<p>Hello"},
        {"<title id=\"t\">" + t + "</title>"},
        {"<title>" + t + "</title >"},
        {"<title>" + t, u + "</Title>", "<p>"},
        {"<TITLE>" + t + "</TITLE>", "<p>", "<!-- <title -->"},
        {"<title></title>"},
        {"<tItle>" + t + "</tItle>"},
        {"<title>" + t + "</TITLE>"},
        {"<TITLE>", t, "</TITLE>", u},
        {"<title>" + t + "</title ", u + "</title>"},
        {"<title>" + t, u + "</title >", "</title>"},
        {"<TITLE>" + t, "</Title>" + u, t + "</TITLE>"},
        {"<title>" + t + "</title><title>" + u + "</title>"},
    };
    return Pick(forms);
}

std::vector<std::string> CRandomProject::TokenSoup() {
    // The zero byte is built by length, since a string made from the literal "\0" would be empty.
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
    // One to six lines of zero to five tokens: there is at least one line, but it may be empty.
    for (std::size_t line = 1 + Below(6); line > 0; --line) {
        std::string text;
        for (std::size_t token = Below(6); token > 0; --token) {
            text += Pick(tokens);
        }
        lines.push_back(text);
    }
    return lines;
}

std::string CRandomProject::TitleText() {
    // Blank and tab are added here and not to kTitleLetters, so RetitleSameSize leaves them where
    // they are.
    const std::string letters = kTitleLetters + " \t";
    std::string text;
    for (std::size_t i = Below(7); i > 0; --i) {
        text += letters[Below(letters.size())];
    }
    return text;
}

/// The page with every letter of its title texts drawn anew: same size, same tags.
void CRandomProject::RetitleSameSize(const std::string& name) {
    if (!IsWritableFile(name)) {
        return;
    }
    std::string bytes = folder_.Read(name);
    for (char& c : bytes) {
        if (kTitleLetters.find(c) != std::string::npos) {
            c = kTitleLetters[Below(kTitleLetters.size())];
        }
    }
    // Written in place, the file keeps its inode and size, so only its times can show the change.
    WriteBytes(name, bytes, true);
}

/// One byte of the page replaced, which may make or break a tag or a line.
void CRandomProject::ChangeOneByte(const std::string& name) {
    if (!IsWritableFile(name)) {
        return;
    }
    std::string bytes = folder_.Read(name);
    // TokenSoup can give a page of no bytes, which has no position to draw.
    if (bytes.empty()) {
        return;
    }
    // Characters that matter to tags and lines: a blank over the slash turns "</title>" into "<
    // title>". The draw may also hit the byte already there.
    const std::string replacements = "<>/tTqx \n\r";
    bytes[Below(bytes.size())] = replacements[Below(replacements.size())];
    WriteBytes(name, bytes, true);
}

/// Lines of page names, whole or inside longer words, and pieces of them.
void CRandomProject::WriteListFile(const std::string& extension) {
    // Some pieces form a page name only when joined: "da" and "ta.htm" give data.htm, and "A" and
    // ".htm" give A.htm.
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
            // Kinds 2 and 3 both fall to the page names, so about half the words come from there.
            const std::size_t kind = Below(4);
            text += kind == 0   ? Pick(pieces)
                    : kind == 1 ? Pick(OneIn(2) ? kFolderNames : SubFolderPageNamesAsListed())
                                : Pick(kPageNames);
        }
        lines.push_back(text);
    }
    const std::vector<std::string> lineEnds = {"\r\n", "\n", "\r"};
    WriteBytes(projectName_ + extension, Joined(lines, Pick(lineEnds), OneIn(2)), OneIn(2));
}

/// The project or contents file gone, or there but not readable.
void CRandomProject::SpoilListFile(const std::string& extension) {
    const std::string name = projectName_ + extension;
    // A folder left in the file's place is cleared by WriteBytes when the list file is next
    // written. The unreadable case does nothing if the file is absent.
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

/// A file that is there but cannot be read: without read permission, or, for root, who reads
/// anything, a socket, which no one can open.
void CRandomProject::MakeUnreadable(const std::string& name) {
    // The mode is changed only on a regular file that is still readable and writable. A user other
    // than root who meets a file with mode 000 therefore goes on to the socket branch.
    if (::geteuid() != 0 && IsWritableFile(name)) {
        ChangeMode(name, 0);
    } else if (Exists(name)) {
        MakeSocket(name);
    }
}

void CRandomProject::MakeReadable(const std::string& name) {
    std::error_code error;
    // The type is that of the entry itself, because chmod would follow a link to its target. A
    // socket stays a socket until the page is written anew or removed.
    if (fs::symlink_status(folder_.File(name), error).type() == fs::file_type::regular) {
        ChangeMode(name, 0644);
    }
}

// Takes a folder with its contents, but of a link only the link. It is noted even when nothing was
// there, and needs no Settle since no status remains.
void CRandomProject::Remove(const std::string& name) {
    Note("remove " + Shown(name));
    std::error_code error;
    fs::remove_all(folder_.File(name), error);
}

void CRandomProject::MakeFolder(const std::string& name) {
    Remove(name);
    Note("make folder " + Shown(name));
    const std::string path = folder_.File(name);
    // Creating a folder that exists would change nothing, so a repeat first removes the empty one
    // and makes it afresh.
    const auto make = [&path] {
        std::error_code error;
        fs::remove(path, error);
        fs::create_directory(path, error);
    };
    make();
    Settle(name, make);
}

void CRandomProject::MakeSocket(const std::string& name) {
    const std::string path = folder_.File(name);
    sockaddr_un address{};
    // The path needs room for a closing zero, which the zeroed address supplies: with the 108
    // bytes of Linux, 107 characters fit. A longer path leaves the old file untouched.
    if (path.size() >= sizeof address.sun_path) {
        return;
    }
    Remove(name);
    Note("make socket " + Shown(name));
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    // Binding creates the socket's file and fails if the path is taken, hence the removal first.
    // Closing the descriptor leaves the file in place.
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

void CRandomProject::PointLink(const std::string& name, const std::string& target) {
    // A link's status is its target's, which has a status of its own already.
    Remove(name);
    Note("link " + Shown(name) + " to " + Shown(target));
    std::error_code error;
    // The target is stored as given, so a bare name is looked up in the link's own folder.
    fs::create_symlink(target, folder_.File(name), error);
}

void CRandomProject::ChangeMode(const std::string& name, mode_t mode) {
    const std::string path = folder_.File(name);
    // Callers pass only 0 or 0644; another mode would be noted as 644.
    Note("chmod " + std::string(mode == 0 ? "000 " : "644 ") + Shown(name));
    ::chmod(path.c_str(), mode);
    // Setting the same mode again still renews the file's change time, which is what a repeat
    // relies on.
    Settle(name, [&] { ::chmod(path.c_str(), mode); });
}

void CRandomProject::WriteBytes(const std::string& name, const std::string& bytes, bool inPlace) {
    const std::string path = folder_.File(name);
    std::error_code error;
    // Opening a link for writing would change its target, and a socket or unreadable file cannot
    // be opened, so such names are replaced instead.
    inPlace = inPlace && IsWritableFile(name);
    // A file cannot be renamed over a folder, so the folder goes first, with its contents.
    if (!inPlace && fs::symlink_status(path, error).type() == fs::file_type::directory) {
        fs::remove_all(path, error);
    }
    Note(std::string(inPlace ? "rewrite " : "replace ") + Shown(name) + " with " + Shown(bytes));
    const auto write = [&] {
        if (inPlace) {
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        } else {
            // The stream is closed at the end of this statement, so the rename moves a complete
            // file. The new file sits in the same folder, which keeps the rename within one file
            // system. If that folder is missing, both steps fail and nothing is written.
            std::ofstream(path + ".new~", std::ios::binary) << bytes;
            std::error_code renameError;
            fs::rename(path + ".new~", path, renameError);
        }
    };
    write();
    Settle(name, write);
}

// Follows links, so a dangling link does not exist here.
bool CRandomProject::Exists(const std::string& name) const {
    std::error_code error;
    return fs::exists(folder_.File(name), error);
}

bool CRandomProject::ExistsOrDangles(const std::string& name) const {
    std::error_code error;
    return fs::symlink_status(folder_.File(name), error).type() != fs::file_type::not_found;
}

// A link to a regular file does not count. Reading is required too, because callers read the bytes
// before they rewrite them.
bool CRandomProject::IsWritableFile(const std::string& name) const {
    const std::string path = folder_.File(name);
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::regular &&
           ::access(path.c_str(), R_OK | W_OK) == 0;
}

template <typename Redo>
void CRandomProject::Settle(const std::string& name, Redo redo) {
    // Two rewrites of equal size within one tick of the file clock can leave the same status, and
    // then the second change could not be told from the first. The operation is repeated after a
    // short wait until the status differs from those recorded, for at least two seconds before it
    // gives up.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        FileStatus status;
        // With no file there is no status to tell apart, as after a write into a missing folder.
        if (!QueryFileStatus(folder_.File(name), status)) {
            return;
        }
        const bool seen = std::find(seen_.begin(), seen_.end(), status) != seen_.end();
        // When guarded_ is off, the first status is taken even if it was seen before.
        if (!guarded_ || !seen) {
            seen_.push_back(status);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        redo();
    }
    // Marks the test as failed but lets it run on, with the repeated status not recorded again.
    ADD_FAILURE() << "could not give " << Shown(name) << " a status of its own";
}
