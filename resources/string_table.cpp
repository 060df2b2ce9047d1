#include "resources/string_table.h"

namespace {

// Line feeds end the lines of the templates; the files written from them get CR LF.
constexpr std::string_view kPageTemplate =
    "<html>\n"
    "<head>\n"
    "<meta http-equiv=\"Content-Language\" content=\"en-gb\">\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n"
    "<meta name=\"GENERATOR\" content=\"Quillory Quillory\">\n"
    "<title>Help page for project ID <ID></title>\n"
    "<link rel=\"stylesheet\" type=\"text/css\" href=\"<CSS>\">\n"
    "</head>\n"
    "<body>\n"
    "\n"
    "<h1 align=\"center\">Help page for project ID <ID></h1>\n"
    "<hr>\n"
    "<p align=\"center\"><font face=\"Arial\">Page created by Quillory by\n"
    "<a href=\"" QUILLORY_HOMEPAGE
    "\">the Quillory contributors</a></font></p>\n"
    "<hr>\n"
    "<p align=\"center\"><font color=\"#0000FF\">(Tip: Delete the contents of this page\n"
    "and add your own!)</font></p>\n"
    "\n"
    "</body>\n"
    "</html>\n";

constexpr std::string_view kContentsTemplate =
    "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n"
    "<HTML>\n"
    "<HEAD>\n"
    "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML Help Workshop 4.1\">\n"
    "<!-- Sitemap 1.0 -->\n"
    "</HEAD><BODY>\n"
    "<OBJECT type=\"text/site properties\">\n"
    "\t<param name=\"ImageType\" value=\"Folder\">\n"
    "</OBJECT>\n"
    "<UL>\n"
    "\t<LI> <OBJECT type=\"text/sitemap\">\n"
    "\t\t<param name=\"Name\" value=\"MFC Brambleton pages\">\n"
    "\t\t<param name=\"ImageNumber\" value=\"2\">\n"
    "\t\t</OBJECT>\n"
    "</UL>\n"
    "</BODY></HTML>\n";

// Ends with its object's closing tag and leaves the list item open, so a page entry's nested list
// can follow directly.
constexpr std::string_view kFolderEntry =
    "\t<LI> <OBJECT type=\"text/sitemap\">\n"
    "\t\t<param name=\"Name\" value=\"Quillory pages\">\n"
    "\t\t<param name=\"ImageNumber\" value=\"2\">\n"
    "\t\t</OBJECT>\n";

// The marks take, in order, the title, the local page name, the link target and the link text. The
// second gets its ".htm" from the template, so "intro" becomes "intro.htm"; the third is used as
// given and must bring its own extension.
constexpr std::string_view kPageEntry =
    "\t<UL>\n"
    "\t\t<LI><OBJECT type=\"text/sitemap\">\n"
    "\t\t\t<param name=\"Name\" value=\"%s\">\n"
    "\t\t\t<param name=\"Local\" value=\"%s.htm\">\n"
    "\t\t\t</OBJECT>\n"
    "\t\t\t<A HREF=\"%s\">%s</A><BR>\n"
    "\t</UL>\n";

}  // namespace

std::string_view LoadResourceString(int id) {
    switch (id) {
        case kStringAboutItem:
            return "&About Quillory...";
        case kStringPageTemplate:
            return kPageTemplate;
        case kStringContentsTemplate:
            return kContentsTemplate;
        case kStringFolderEntry:
            return kFolderEntry;
        case kStringPageEntry:
            return kPageEntry;
        default:
            // This view has size 0 and a null data pointer, so don't use it as a C string.
            return {};
    }
}
