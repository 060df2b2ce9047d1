#include "project/style_sheet_copy.h"

#include "project/line_list.h"
#include "resources/messages.h"
#include "support/disk_spelling.h"
#include "support/user_interface.h"

void OfferStyleSheetCopy(const std::string& styleSheetPath, const std::string& copyTarget,
                         LineEnds lineEnds, CUserInterface& user) {
    // Windows takes Main.CSS for Main.css: a copy beside it would be a second file here.
    if (ExistsIgnoringCase(copyTarget) ||
        !user.AskYesNo(std::string(kAskCopyStyleSheet), QuestionIcon::kShown)) {
        return;
    }
    CLineList lines;
    if (!lines.ReadLines(styleSheetPath, user)) {
        return;
    }
    // The refresh may run while the question waits, and so may the user's other tools: a file
    // that has appeared meanwhile is kept, and one that appears during the write too.
    if (ExistsIgnoringCase(copyTarget)) {
        return;
    }
    lines.SetLineEnds(lineEnds);
    lines.WriteNewFile(copyTarget, user);
}
