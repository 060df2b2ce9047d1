#pragma once

#include "project/row_table.h"

// The rows of the grid as the project fills them: each fact of a row is set together with the
// cell that shows it, so that what the logic reads (CRowTable::Facts) and what the user sees
// never part.

/// Inserts a row of `kind` below the last, its Type cell saying which kind it is; returns its
/// index.
int InsertRowOf(CRowTable& rows, RowKind kind);

/// Whether the project file and the contents file list a row's page.
struct Listing {
    bool inProject = false;
    bool inContents = false;
};

/// Makes the facts of `row` say `listing`, and its HHP? and HHC? cells show it.
void ShowListed(CRowTable& rows, int row, Listing listing);

/// The flag that `column`, one of the flag columns (IsFlagColumn), shows for a row of `facts`.
bool FlagShown(const RowFacts& facts, int column);
