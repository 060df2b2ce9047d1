#pragma once

#include <gtest/gtest.h>

#include <string>

#include "testkit/file_access.h"
#include "testkit/temp_folder.h"

// A help project whose check finds something of most kinds, for the tests of the formats that
// carry the findings to other programs.

/// The folder under the temporary folder that holds the project, as it is given to check.
inline constexpr char kManyFindingsFolder[] = "help";
/// The project's contents file, named as the help workshop lets one name it.
inline constexpr char kManyFindingsContents[] = "Table of Contents.hhc";

/// Writes into `folder`'s sub-folder "help" a project "App" as MFC's tools and a few years of
/// hand edits leave one, CR LF throughout, and beside it "shared/aliases.h", which its [ALIAS]
/// includes from outside. The header hides a dialog's help ID behind a blank line, defines one
/// help ID twice alike and one twice apart, and gives two help IDs one value; the project file
/// names a page in other letters and one that is gone, has a second alias line to the same page
/// and one to another, an alias to a page in other letters and one for a help ID that is gone,
/// and leaves one page out; the contents file names only the introduction.
inline void WriteManyFindingsProject(const CTempFolder& folder) {
    const std::string help = std::string(kManyFindingsFolder) + "/";
    ASSERT_TRUE(MakeFolder(folder.File(kManyFindingsFolder)));
    ASSERT_TRUE(MakeFolder(folder.File("shared")));
    folder.Write("shared/aliases.h", "HIDD_SHARED = shared.htm\r\n");
    folder.Write(help + "HTMLDefines.h",
                 "// Generated Help Map file.  Used by App.HHP.\r\n"
                 "\r\n"
                 "// Commands (ID_* and IDM_*) \r\n"
                 "#define HID_FILE_PRINT_SETUP                    0x1E106\r\n"
                 "\r\n"
                 "// Dialogs (IDD_*) \r\n"
                 "#define HIDD_ABOUTBOX                           0x20064\r\n"
                 "#define HIDD_OPTIONS                            0x20065\r\n"
                 "#define HIDD_FIND                               0x20066\r\n"
                 "#define HIDD_EXPORT                             0x20065\r\n"
                 "#define HIDD_ABOUTBOX                           0x20064\r\n"
                 "#define HIDD_OPTIONS                            0x20070\r\n"
                 "\r\n"
                 "#define HIDD_REPLACE                            0x20071\r\n"
                 "\r\n"
                 "// Frame Controls (IDW_*) \r\n"
                 "#define HIDW_TOOLBAR                            0x5E800\r\n");
    folder.Write(help + "App.hhp",
                 "[OPTIONS]\r\n"
                 "Compatibility=1.1 or later\r\n"
                 "Compiled file=App.chm\r\n"
                 "Contents file=Table of Contents.hhc\r\n"
                 "Default topic=Introduction.htm\r\n"
                 "Display compile progress=No\r\n"
                 "Language=0x809 English (United Kingdom)\r\n"
                 "Title=App Help\r\n"
                 "\r\n"
                 "\r\n"
                 "[FILES]\r\n"
                 "Introduction.htm\r\n"
                 "aboutbox.htm\r\n"
                 "OPTIONS.htm\r\n"
                 "EXPORT.htm\r\n"
                 "Gone.htm\r\n"
                 "\r\n"
                 "[ALIAS]\r\n"
                 "HIDD_ABOUTBOX = ABOUTBOX.htm\r\n"
                 "HIDD_OPTIONS = OPTIONS.htm\r\n"
                 "HIDD_OPTIONS\t=\tIntroduction.htm ; the overview for now\r\n"
                 "HIDD_ABOUTBOX = ABOUTBOX.htm\r\n"
                 "HIDD_EXPORT = export.htm\r\n"
                 "HIDD_REMOVED = OPTIONS.htm\r\n"
                 "#include ..\\shared\\aliases.h\r\n"
                 "\r\n"
                 "[MAP]\r\n"
                 "#include HTMLDefines.h\r\n"
                 "\r\n"
                 "[INFOTYPES]\r\n"
                 "\r\n");
    for (const char* page : {"Introduction", "ABOUTBOX", "OPTIONS", "EXPORT", "Glossary"}) {
        folder.Write(help + page + ".htm",
                     std::string("<html><head><title>") + page + "</title></head></html>\r\n");
    }
    folder.Write(help + kManyFindingsContents,
                 "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n"
                 "<HTML>\r\n"
                 "<HEAD>\r\n"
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
