#pragma once

#include <windows.h>

#include <vector>

#include "resources/dialog_layouts.h"

/// `dialogTemplate` as an in-memory dialog template (DLGTEMPLATE and its items) for
/// CreateDialogIndirectParamW and DialogBoxIndirectParamW: positions stay in dialog units, so
/// that the system converts them with the dialog font as it converts a compiled template's, and
/// the controls keep the template's order, which is the tab order, except that each label comes
/// just before the control it names. The grid is a list view in
/// report mode that owns no item (owner data); `frameStyle` is the dialog window's own style.
/// The result is DWORD-aligned data; empty never.
std::vector<DWORD> BuildDialogTemplate(const DialogTemplate& dialogTemplate, DWORD frameStyle);
