/*
 * Gives a new grid row its kind with both flags off, lets ShowListed set the flags later, and has
 * FlagShown read them back from the facts, not from the cells' text.
 */
#include "project/grid_rows.h"

#include <string>

#include "project/columns.h"

int InsertRowOf(CRowTable& rows, RowKind kind) {
    const int row = rows.InsertRow(std::string(kind == RowKind::kHelpId ? kDialogRowType
                                               : kind == RowKind::kPage ? kPageRowType
                                                                        : std::string_view()));
    rows.SetFacts(row, RowFacts{kind, false, false});
    return row;
}

bool FlagShown(const RowFacts& facts, int column) {
    return column == kColumnInProject ? facts.inProject : facts.inContents;
}

void ShowListed(CRowTable& rows, int row, Listing listing) {
    static const std::string kListed(kFlagFound);
    static const std::string kNotListed;
    // Starts from the facts the row already has, so that its kind survives when the two flags are
    // replaced.
    RowFacts facts = rows.Facts(row);
    facts.inProject = listing.inProject;
    facts.inContents = listing.inContents;
    rows.SetFacts(row, facts);
    rows.SetCellText(row, kColumnInContents, listing.inContents ? kListed : kNotListed);
    rows.SetCellText(row, kColumnInProject, listing.inProject ? kListed : kNotListed);
}
