#pragma once

#include <string>

#include "testkit/temp_folder.h"

// A help project made on a Simplified Chinese system, whose files hold GBK (code page 936).

/// "概述" (overview) in GBK, and in UTF-8 as the tool shows it.
inline const std::string kOverviewGbk = "\xB8\xC5\xCA\xF6";
inline const std::string kOverviewUtf8 = "\xE6\xA6\x82\xE8\xBF\xB0";

/// Writes the project into `folder`, its project file with the option line `language`
/// ("Language=0x804 Chinese (PRC)\r\n", or none): the help ID HIDD_OVERVIEW, whose page is
/// titled in GBK, and a page of a GBK name that [FILES] names but the folder lacks.
inline void WriteChineseProject(const CTempFolder& folder,
                                const std::string& language = "Language=0x804 Chinese (PRC)\r\n") {
    folder.Write("App.hhp", "[OPTIONS]\r\nCompiled file=App.chm\r\n" + language +
                                "Default topic=HIDD_OVERVIEW.htm\r\n\r\n[FILES]\r\n"
                                "HIDD_OVERVIEW.htm\r\n" +
                                kOverviewGbk +
                                ".htm\r\n\r\n[ALIAS]\r\n"
                                "HIDD_OVERVIEW\t= HIDD_OVERVIEW.htm\r\n\r\n[MAP]\r\n"
                                "#include HTMLDefines.h\r\n");
    folder.Write("HTMLDefines.h", "// Dialogs (IDD_*) \r\n#define HIDD_OVERVIEW 0x20064\r\n");
    folder.Write("HIDD_OVERVIEW.htm", "<html>\r\n<head>\r\n<title>" + kOverviewGbk +
                                          "</title>\r\n</head>\r\n</html>\r\n");
}
