#include "project/page_template.h"

#include "project/line_list.h"
#include "project/markup_text.h"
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
    const std::size_t link = page.find("<CSS>");
    if (styleSheetPath.empty()) {
        // Without a style sheet there is nothing to link to: ".css" would name no file.
        const std::size_t start = page.rfind('\n', link) + 1;
        page.erase(start, page.find('\n', link) + 1 - start);
        return page;
    }
    // The page links to the style sheet's copy by name, in the code page of the project's files.
    page.replace(
        link, 5,
        EscapedAttributeValue(NameInProjectFiles(SplitPath(styleSheetPath).name) + ".css"));
    return page;
}

CLineList NewContentsLines() {
    CLineList lines;
    lines.Split(LoadResourceString(kStringContentsTemplate), "\n");
    return lines;
}
