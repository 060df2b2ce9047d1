#pragma once

#include <string>
#include <vector>

#include "testkit/file_access.h"
#include "testkit/temp_folder.h"

// A help project for the tests of fix, which make the pages of its help IDs in one run and one
// by one and compare what they leave.

/// A help folder as MFC's tools leave it, CR LF throughout: the wizard's alias for the About
/// box, a page in a sub-folder, an alias in an included file, an alias and a [FILES] entry for
/// pages that are gone, two help IDs that differ in letter case only, one defined twice; and
/// help IDs without an alias line whose page lies in a sub-folder, named as the wizard names
/// it and listed in [FILES], or named after the page name and not listed, and one with two
/// pages of its name in sub-folders.
inline void WriteWorldProject(const CTempFolder& folder, bool withContents) {
    folder.Write("HTMLDefines.h",
                 "// Generated Help Map file.  Used by App.HHP.\r\n"
                 "\r\n"
                 "// Commands (ID_* and IDM_*) \r\n"
                 "#define HID_FILE_PRINT_SETUP                    0x1E106\r\n"
                 "\r\n"
                 "// Dialogs (IDD_*) \r\n"
                 "#define HIDD_ABOUTBOX                           0x20064\r\n"
                 "#define HIDD_OPTIONS                            0x20065\r\n"
                 "#define HIDD_FIND                               0x20066\r\n"
                 "#define HIDD_TASK_AREA                          0x2006E\r\n"
                 "#define HIDD_PRINT_SETUP                        0x20067\r\n"
                 "#define HIDD_Export                             0x20068\r\n"
                 "#define HIDD_HELP                               0x20069\r\n"
                 "#define HIDD_PAGE_SETUP                         0x2006A\r\n"
                 "#define HIDD_EXPORT                             0x2006B\r\n"
                 "#define HIDD_SEARCH                             0x2006C\r\n"
                 "#define HIDD_PRINT_SETUP                        0x20067\r\n"
                 "#define HIDD_SETUP                              0x2006F\r\n"
                 "#define HIDD_REPLACE                            0x2006D\r\n"
                 "#define HIDD_LAYOUT                             0x20070\r\n"
                 "\r\n"
                 "// Frame Controls (IDW_*) \r\n"
                 "#define HIDW_TOOLBAR                            0x5E800\r\n");
    folder.Write("App.hhp",
                 "[OPTIONS]\r\n"
                 "Compatibility=1.1 or later\r\n"
                 "Compiled file=App.chm\r\n" +
                     std::string(withContents ? "Contents file=App.hhc\r\n" : "") +
                     "Default topic=Introduction.htm\r\n"
                     "Display compile progress=No\r\n"
                     "Language=0x809 English (United Kingdom)\r\n"
                     "Title=App Help\r\n"
                     "\r\n"
                     "\r\n"
                     "[FILES]\r\n"
                     "Introduction.htm\r\n"
                     "HID_APP_ABOUT.htm\r\n"
                     "OPTIONS.htm\r\n"
                     "PAGE_SETUP.htm\r\n"
                     "html\\hidd_task_area.htm\r\n"
                     "\r\n"
                     "[ALIAS]\r\n"
                     "HIDD_ABOUTBOX = HID_APP_ABOUT.htm\r\n"
                     "HIDD_OPTIONS = OPTIONS.htm\r\n"
                     "HIDD_FIND\t= find_old.htm ; removed in 2.0\r\n"
                     "HIDD_HELP = html\\help.htm\r\n"
                     "#include aliases.h\r\n"
                     "\r\n"
                     "[MAP]\r\n"
                     "#include HTMLDefines.h\r\n"
                     "\r\n"
                     "[INFOTYPES]\r\n"
                     "\r\n");
    folder.Write("aliases.h", "HIDD_SEARCH = search_old.htm\r\n");
    folder.Write("Introduction.htm", "<html><head><title>Introduction</title></head></html>\r\n");
    folder.Write("HID_APP_ABOUT.htm", "<html><head><title>About App</title></head></html>\r\n");
    folder.Write("OPTIONS.htm", "<html><head><title>Options</title></head></html>\r\n");
    MakeFolder(folder.File("html"));
    folder.Write("html/help.htm", "<html><head><title>Help</title></head></html>\r\n");
    folder.Write("html/hidd_task_area.htm",
                 "<html><head><title>Task area</title></head></html>\r\n");
    folder.Write("html/Setup.htm", "<html><head><title>Setup</title></head></html>\r\n");
    MakeFolder(folder.File("html/old"));
    folder.Write("html/Layout.htm", "<html><head><title>Layout</title></head></html>\r\n");
    folder.Write("html/old/hidd_layout.htm",
                 "<html><head><title>Old layout</title></head></html>\r\n");
    if (withContents) {
        folder.Write("App.hhc",
                     "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n"
                     "<HTML>\r\n"
                     "<HEAD>\r\n"
                     "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop "
                     "4.1\">\r\n"
                     "<!-- Sitemap 1.0 -->\r\n"
                     "</HEAD><BODY>\r\n"
                     "<UL>\r\n"
                     "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                     "\t\t<param name=\"Name\" value=\"Introduction\">\r\n"
                     "\t\t<param name=\"Local\" value=\"Introduction.htm\">\r\n"
                     "\t\t</OBJECT>\r\n"
                     "</UL>\r\n"
                     "</BODY></HTML>\r\n");
    }
}

/// A help ID of WriteWorldProject's header that fix gives what it lacks.
struct WorldHelpId {
    std::string helpId;
    /// Whether its page lies in a sub-folder, which lacks its alias line; else it has no page.
    bool subFolderPage = false;
};

/// The help IDs of WriteWorldProject's header that fix gives what they lack, each once, in its
/// order: those without a page, and those whose page in a sub-folder lacks its alias line.
inline const std::vector<WorldHelpId> kWorldHelpIdsToFix = {
    {"HIDD_FIND"},       {"HIDD_TASK_AREA", true}, {"HIDD_PRINT_SETUP"}, {"HIDD_Export"},
    {"HIDD_PAGE_SETUP"}, {"HIDD_EXPORT"},          {"HIDD_SEARCH"},      {"HIDD_SETUP", true},
    {"HIDD_REPLACE"},    {"HIDD_LAYOUT"}};
