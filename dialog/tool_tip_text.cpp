/*
 * Joins both texts: "Launch" with "no project" gives "Launch (no project)".
 */
#include "dialog/tool_tip_text.h"

std::string CommandToolTip(std::string_view tip, const std::string& reason) {
    std::string text(tip);
    if (!reason.empty()) {
        text.append(" (").append(reason).append(")");
    }
    return text;
}
