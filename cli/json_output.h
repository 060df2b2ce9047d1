#pragma once

#include <string>
#include <vector>

#include "project/project_check.h"

class CRowTable;

/// The rows below the header as a JSON array: one object a row with its 8 cells named
/// "type", "dialogId", "fileName", "pageTitle", "date", "time" (texts) and "inProject",
/// "inContents" (true where the cell holds "Y"). Texts are decoded as the window decodes them.
std::string RowsJson(const CRowTable& rows);

/// The findings as a JSON array of objects with "kind" (its short name), "severity" ("error"
/// or "warning"), "file", "line" (a number, or null where no line should change), "subject"
/// and "message", texts decoded as the window decodes them.
std::string FindingsJson(const std::vector<Finding>& findings);
