/*
 * Builds the text of each project file in memory and writes it in binary mode, so that the CR LF
 * ends reach the disk as spelled. StartProject sets the paths and makes the help IDs and `pages`
 * run parallel, index by index. WriteSyntheticProject then changes and extends `pages` before any
 * text is built, because the alias lines, the page titles and both listings are taken from it. A
 * failure comes back as false with its reason in `error`, and the files written before it stay in
 * the folder.
 */
#include "bench/synthetic_project.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

/// One help ID in this many has its page in the sub-folder html\ instead of the project folder.
constexpr int kSubFolderPageEvery = 100;

/// The column at which makehm starts the value of a define.
constexpr std::size_t kValueColumn = 40;
/// makehm numbers dialog help IDs from the dialog resource IDs upwards of this base.
constexpr unsigned kDialogHelpBase = 0x20000;
// The first help ID gets 0x20000 + 100 = 0x20064, and each later one the next value up.
constexpr unsigned kFirstDialogId = 100;

// Creates the file or empties an existing one. Empty `bytes` count as success, since zero bytes
// written equals zero asked for.
bool WriteFile(const std::string& path, const std::string& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Kept now, because fclose below may overwrite errno.
    const int cause = errno;
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // too: buffered bytes may fail to reach the disk only at this point.
    if (std::fclose(file) != 0 || !written) {
        error = path + ": " + std::strerror(written ? errno : cause);
        return false;
    }
    return true;
}

// Takes the lowest digit first and puts each next one in front: 26 gives A, then 1, so "0x1A". The
// loop tests at its end so that 0 still yields "0x0".
std::string HexValue(unsigned value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + digits;
}

std::string DefineLine(const std::string& helpId, unsigned value) {
    std::string line = "#define " + helpId;
    // "#define HIDD_NAME0" has 18 characters and gets 22 spaces. A name that reaches the column or
    // passes it still gets one, so name and value never run together.
    line.append(line.size() < kValueColumn ? kValueColumn - line.size() : 1, ' ');
    return line + HexValue(value) + "\r\n";
}

std::string HeaderText(const std::vector<std::string>& helpIds) {
    std::string text =
        "// Generated Help Map file.  Used by Bench.HHP.\r\n"
        "\r\n"
        "// Commands (ID_* and IDM_*) \r\n" +
        DefineLine("HID_FILE_PRINT_SETUP", 0x1E106) + DefineLine("HID_TOOLS_OPTIONS", 0x18003) +
        "\r\n"
        "// Resources (IDR_*) \r\n" +
        DefineLine("HIDR_MAINFRAME", 0x20080) +
        "\r\n"
        "// Dialogs (IDD_*) \r\n";
    for (std::size_t i = 0; i < helpIds.size(); ++i) {
        text += DefineLine(helpIds[i], kDialogHelpBase + kFirstDialogId + static_cast<unsigned>(i));
    }
    text +=
        "\r\n"
        "// Frame Controls (IDW_*) \r\n" +
        DefineLine("HIDW_TOOLBAR", 0x5E800) + DefineLine("HIDW_STATUS_BAR", 0x5E801);
    return text;
}

// The title goes in unescaped, both as the title element and as the heading, so it must hold no
// markup characters.
std::string PageText(const std::string& title) {
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
           "<html>\r\n"
           "<head>\r\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
           "<title>" +
           title +
           "</title>\r\n"
           "<link rel=\"stylesheet\" href=\"Bench.css\">\r\n"
           "</head>\r\n"
           "<body>\r\n"
           "<h1>" +
           title +
           "</h1>\r\n"
           "<p>This page tells what the controls of this part of Bench do and when to use "
           "them.</p>\r\n"
           "<p>Choose <b>OK</b> to keep the changes or <b>Cancel</b> to leave them.</p>\r\n"
           "</body>\r\n"
           "</html>\r\n";
}

/// A page's name as the project file and the contents file list it: with '\\' between folders.
std::string ListedName(std::string page) {
    std::replace(page.begin(), page.end(), '/', '\\');
    return page;
}

/// Whether `page` lies in a sub-folder.
bool InSubFolder(const std::string& page) {
    return page.find('/') != std::string::npos;
}

// `pages` must be at least as long as `helpIds`, as the alias loop indexes both with the same
// number. Pages beyond that are listed under [FILES] only.
std::string ProjectText(const std::vector<std::string>& helpIds,
                        const std::vector<std::string>& pages) {
    std::string text =
        "[OPTIONS]\r\n"
        "Compatibility=1.1 or later\r\n"
        "Compiled file=Bench.chm\r\n"
        "Contents file=Bench.hhc\r\n"
        "Default topic=Topic0.htm\r\n"
        "Display compile progress=No\r\n"
        "Language=0x809 English (United Kingdom)\r\n"
        "Title=Bench Help\r\n"
        "\r\n"
        "\r\n"
        "[FILES]\r\n";
    for (const std::string& page : pages) {
        text += ListedName(page) + "\r\n";
    }
    text += "\r\n[ALIAS]\r\n";
    for (std::size_t i = 0; i < helpIds.size(); ++i) {
        // The wizard's page in html\ is found by its name, without an alias line.
        if (!InSubFolder(pages[i])) {
            text += helpIds[i] + " = " + pages[i] + "\r\n";
        }
    }
    text +=
        "\r\n"
        "[MAP]\r\n"
        "#include HTMLDefines.h\r\n"
        "\r\n"
        "[INFOTYPES]\r\n"
        "\r\n";
    return text;
}

std::string ContentsText(const std::vector<std::string>& pages) {
    std::string text =
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n"
        "<HTML>\r\n"
        "<HEAD>\r\n"
        "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">\r\n"
        "<!-- Sitemap 1.0 -->\r\n"
        "</HEAD><BODY>\r\n"
        "<OBJECT type=\"text/site properties\">\r\n"
        "\t<param name=\"ImageType\" value=\"Folder\">\r\n"
        "</OBJECT>\r\n"
        "<UL>\r\n";
    for (const std::string& listed : pages) {
        const std::string page = ListedName(listed);
        // Cuts at the last dot, so html\hidd_name99.htm is shown as html\hidd_name99. A name
        // without a dot would stay whole.
        const std::string name = page.substr(0, page.rfind('.'));
        text +=
            "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
            "\t\t<param name=\"Name\" value=\"" +
            name +
            "\">\r\n"
            "\t\t<param name=\"Local\" value=\"" +
            page +
            "\">\r\n"
            "\t\t</OBJECT>\r\n";
    }
    text += "</UL>\r\n</BODY></HTML>\r\n";
    return text;
}

/// Starts `project` in `folder` with the help IDs HIDD_NAME<i>, which it returns, and their
/// pages NAME<i>.htm.
std::vector<std::string> StartProject(const std::string& folder, int helpIds,
                                      SyntheticProject& project) {
    // Clears what an earlier use left, as the pages are appended below.
    project = {};
    project.folder = folder;
    project.projectFile = folder + "Bench.hhp";
    project.contentsFile = folder + "Bench.hhc";
    std::vector<std::string> ids;
    for (int i = 0; i < helpIds; ++i) {
        ids.push_back("HIDD_NAME" + std::to_string(i));
        project.pages.push_back("NAME" + std::to_string(i) + ".htm");
    }
    return ids;
}

}  // namespace

bool WriteSyntheticProject(const std::string& folder, int helpIds, SyntheticProject& project,
                           std::string& error) {
    const std::vector<std::string> ids = StartProject(folder, helpIds, project);
    // Starts at index 99, so 250 help IDs move pages 99 and 199. Each entry is replaced where it
    // stands, which keeps it beside its help ID.
    for (int i = kSubFolderPageEvery - 1; i < helpIds; i += kSubFolderPageEvery) {
        project.pages[static_cast<std::size_t>(i)] = "html/hidd_name" + std::to_string(i) + ".htm";
    }
    for (int i = 0; i < helpIds; ++i) {
        project.pages.push_back("Topic" + std::to_string(i) + ".htm");
    }
    // The count is the same one from which the loop above moves a page. The folder must exist
    // before the pages are written, since fopen makes none; an html folder already there makes
    // this fail.
    if (helpIds >= kSubFolderPageEvery && ::mkdir((folder + "html").c_str(), 0755) != 0) {
        error = folder + "html: " + std::strerror(errno);
        return false;
    }

    for (std::size_t i = 0; i < project.pages.size(); ++i) {
        const std::string& page = project.pages[i];
        // The index tells the two kinds of page apart, as the topics were appended after the help
        // IDs' pages. Dropping the five characters of "HIDD_" gives "The NAME7 dialog box", and
        // Topic7.htm gives "About Topic7". A page in html takes its title from the help ID as
        // well, not from its file name.
        const std::string title = i < ids.size() ? "The " + ids[i].substr(5) + " dialog box"
                                                 : "About " + page.substr(0, page.rfind('.'));
        if (!WriteFile(folder + page, PageText(title), error)) {
            return false;
        }
    }
    // Stops at the first file that fails, so `error` keeps that file's reason.
    return WriteFile(folder + "HTMLDefines.h", HeaderText(ids), error) &&
           WriteFile(project.projectFile, ProjectText(ids, project.pages), error) &&
           WriteFile(project.contentsFile, ContentsText(project.pages), error);
}

bool WriteProjectWithoutPages(const std::string& folder, int helpIds, SyntheticProject& project,
                              std::string& error) {
    const std::vector<std::string> ids = StartProject(folder, helpIds, project);
    // The builders get empty lists instead of `project.pages`, which here names files that are not
    // on disk. No page is moved to html either: the hundredth is plain NAME99.htm.
    return WriteFile(folder + "HTMLDefines.h", HeaderText(ids), error) &&
           WriteFile(project.projectFile, ProjectText({}, {}), error) &&
           WriteFile(project.contentsFile, ContentsText({}), error);
}
