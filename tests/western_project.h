#pragma once

#include <string>

#include "support/name_form.h"
#include "testkit/temp_folder.h"

// A help project made on a Western system (Windows-1252), in whose folder pages of other names
// came: one of Japanese characters, which that code page cannot hold, and two it holds.

/// "日本語.htm" (Japanese), "Übersicht.htm" (overview) and "Café.htm", as the system names them.
inline const std::string kJapanesePage = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.htm";
inline const std::string kOverviewPage =
    "\xC3\x9C"
    "bersicht.htm";
inline const std::string kCafePage = "Caf\xC3\xA9.htm";

/// A page titled `title`, as the workshop's editor writes one.
inline std::string WesternPage(const std::string& title) {
    return "<html>\r\n<head>\r\n<title>" + title +
           "</title>\r\n</head>\r\n<body>\r\n</body>\r\n"
           "</html>\r\n";
}

/// Writes the project into `folder`: HIDD_OVERVIEW, whose alias names kOverviewPage, which
/// [FILES] and the contents file name too, each as the files hold names (NameInProjectFiles);
/// kJapanesePage and kCafePage, which no file names.
inline void WriteWesternProject(const CTempFolder& folder) {
    const std::string overview = NameInProjectFiles(kOverviewPage);
    folder.Write("App.hhp",
                 "[OPTIONS]\r\nCompiled file=App.chm\r\nContents file=App.hhc\r\n"
                 "Language=0x409 English (United States)\r\n\r\n[FILES]\r\n" +
                     overview + "\r\n\r\n[ALIAS]\r\nHIDD_OVERVIEW\t= " + overview +
                     "\r\n\r\n[MAP]\r\n#include HTMLDefines.h\r\n");
    folder.Write("App.hhc",
                 "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\r\n<HTML>\r\n<BODY>\r\n<UL>\r\n"
                 "\t<LI> <OBJECT type=\"text/sitemap\">\r\n"
                 "\t\t<param name=\"Name\" value=\"Overview\">\r\n"
                 "\t\t<param name=\"Local\" value=\"" +
                     overview + "\">\r\n\t\t</OBJECT>\r\n</UL>\r\n</BODY>\r\n</HTML>\r\n");
    folder.Write("HTMLDefines.h",
                 "// Dialogs (IDD_*) \r\n#define HIDD_OVERVIEW                   0x20064\r\n");
    folder.Write(kOverviewPage, WesternPage("Overview"));
    folder.Write(kJapanesePage, WesternPage("Japanese"));
    folder.Write(kCafePage, WesternPage("Caf\xE9"));
}
