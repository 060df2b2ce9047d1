#include "project/page_template.h"

#include "project/line_list.h"
#include "resources/string_table.h"
#include "support/name_form.h"
#include "support/path.h"
#include "support/text.h"

CLineList NewPageLines(const std::string& helpId, const std::string& styleSheetPath) {
    CLineList lines;
    lines.Split(NewPageText(helpId, styleSheetPath), "\n");
    return lines;
}

std::string NewPageText(const std::string& helpId, const std::string& styleSheetPath) {
    std::string page(LoadResourceString(kStringPageTemplate));
    ReplaceAll(page, "<ID>", helpId);
    // The page links to the style sheet's copy by name, in the code page of the project's files.
    ReplaceAll(page, "<CSS>", NameInProjectFiles(SplitPath(styleSheetPath).name) + ".css");
    return page;
}

CLineList NewContentsLines() {
    CLineList lines;
    lines.Split(LoadResourceString(kStringContentsTemplate), "\n");
    return lines;
}
