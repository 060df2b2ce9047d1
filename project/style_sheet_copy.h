#pragma once

#include <string>

#include "project/line_ends.h"

class CUserInterface;

/// After a style sheet was chosen for an open project: when the project folder has no file
/// `copyTarget` yet, asks whether to copy the style sheet there and, on Yes, writes a text copy
/// of `styleSheetPath` to it, its lines ended with `lineEnds` (the project file's, as a new
/// file of the project takes them). An existing file is never written over. Read and write
/// failures have been shown to `user`.
void OfferStyleSheetCopy(const std::string& styleSheetPath, const std::string& copyTarget,
                         LineEnds lineEnds, CUserInterface& user);
