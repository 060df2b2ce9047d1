#pragma once

#include <string>

class CUserInterface;

/// After a style sheet was chosen for an open project: when the project folder has no file
/// `copyTarget` yet, asks whether to copy the style sheet there and, on Yes, writes a text copy
/// of `styleSheetPath` to it. An existing file is never written over. Read and write failures
/// have been shown to `user`.
void OfferStyleSheetCopy(const std::string& styleSheetPath, const std::string& copyTarget,
                         CUserInterface& user);
