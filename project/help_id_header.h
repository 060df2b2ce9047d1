#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The line after which the help IDs of the dialogs stand in a help-ID header.
inline constexpr std::string_view kDialogSectionMarker = "// Dialogs (IDD_*)";
/// What the help ID of a dialog starts with.
inline constexpr std::string_view kDialogIdPrefix = "HIDD_";
/// What a line of the header starts with that gives the dialog section a help ID.
inline constexpr std::string_view kDialogIdDefine = "#define HIDD_";

/// The index of the line of `lines` after which the help IDs of the dialogs stand: the one
/// holding the marker, else, for the tools that write the section comments in the user's
/// language ("// 对话框(IDD_*)"), the first comment line that ends with "(IDD_*)"; -1 when
/// there is none.
int DialogSectionMarker(const std::vector<std::string>& lines);
/// The index of the line that ends the dialog section of `lines` whose marker is at `marker`
/// (DialogSectionMarker's): the first line after the marker that does not start with
/// kDialogIdDefine; the number of lines when there is none, or no marker (-1).
int DialogSectionEnd(const std::vector<std::string>& lines, int marker);

/// One "#define" line of the header.
struct HeaderDefine {
    std::string name;
    std::string value;
    int line = 0;  ///< from 1
    /// Whether the line says, in a comment "// alias: ...", that it gives a help ID defined
    /// before one more value on purpose, as MFC's standard help IDs do.
    bool alias = false;
    bool operator==(const HeaderDefine&) const = default;
};

/// What `check` needs of the help-ID header (HTMLDefines.h, as makehm writes it).
struct HelpIdHeader {
    /// Every "#define" line, in order.
    std::vector<HeaderDefine> defines;
    /// The number of the marker line; 0 without one.
    int markerLine = 0;
    /// The number of the line that ends the dialog section while dialog help IDs follow it
    /// (a blank line below the marker, say); 0 when none is hidden so.
    int sectionEndLine = 0;
    /// The dialog help IDs that stand after the end of the dialog section, before the next
    /// section's comment: the grid does not see them.
    std::vector<HeaderDefine> hidden;
};

/// Reads the header's `lines` as the grid does: the dialog section runs from the line after
/// the marker to the first line that does not start with kDialogIdDefine.
HelpIdHeader ScanHelpIdHeader(const std::vector<std::string>& lines);
