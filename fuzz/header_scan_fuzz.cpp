// The help-ID header scan: LoadDialogIds on a project folder whose HTMLDefines.h is the input
// and which holds no pages.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_folder.h"
#include "project/columns.h"
#include "project/help_project.h"
#include "testkit/recording_user.h"

namespace {

constexpr std::string_view kMarker = "// Dialogs (IDD_*)";
constexpr std::string_view kLocalisedMarkerEnd = "(IDD_*)";
constexpr std::string_view kDefine = "#define ";
constexpr std::string_view kHelpIdPrefix = "HIDD_";

/// Whether `line` is a comment that ends with the localised marker, blanks and tabs aside.
bool IsLocalisedMarker(const std::string& line) {
    const std::size_t end = line.find_last_not_of(" \t");
    return line.starts_with("//") && end != std::string::npos &&
           std::string_view(line).substr(0, end + 1).ends_with(kLocalisedMarkerEnd);
}

/// The header's lines that should give rows: those right after the first line holding the
/// marker (or, without one, the first comment ending with "(IDD_*)"), up to the first that is
/// not a define of a dialog help ID.
Lines DialogDefines(const Lines& header) {
    Lines defines;
    std::size_t line = 0;
    while (line < header.size() && header[line].find(kMarker) == std::string::npos) {
        ++line;
    }
    if (line == header.size()) {
        line = 0;
        while (line < header.size() && !IsLocalisedMarker(header[line])) {
            ++line;
        }
    }
    for (++line; line < header.size(); ++line) {
        if (!header[line].starts_with(std::string(kDefine) + std::string(kHelpIdPrefix))) {
            break;
        }
        defines.push_back(header[line]);
    }
    return defines;
}

/// Whether `helpId` is the second piece of `define` cut at blanks: the define's word, one
/// blank, then the ID up to the next blank or the end of the line.
bool IsSecondPiece(const std::string& define, const std::string& helpId) {
    const std::size_t end = kDefine.size() + helpId.size();
    return define.compare(kDefine.size(), helpId.size(), helpId) == 0 &&
           (define.size() == end || define[end] == ' ');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto folder = MakeFuzzFolder();
    const std::string header(InputText(data, size));
    Require(!folder->Write("HTMLDefines.h", header).empty(), "the header can be stored");

    CRecordingUser user;
    CHelpProject project(user);
    project.Open(folder->Path() + "App.hhp");

    const Lines defines = DialogDefines(FileLines(header));
    const CRowTable& rows = project.Rows();
    Require(rows.RowCount() == int(defines.size()) + 1,
            "one row per define after the marker, and no page rows in a folder without pages");
    for (int row = 1; row < rows.RowCount(); ++row) {
        const std::string& helpId = rows.CellText(row, kColumnDialogId);
        Require(rows.CellText(row, kColumnType) == "Dialog", "every row is a Dialog row");
        Require(helpId.starts_with(kHelpIdPrefix), "every help ID starts with HIDD_");
        Require(IsSecondPiece(defines[std::size_t(row - 1)], helpId),
                "each help ID is its define's second piece, the rows in the header's order");
        Require(rows.CellText(row, kColumnFileName).empty(),
                "no row names a page that is not there");
    }
    Require(user.messages.empty(), "a readable header and an empty folder give no message");
    return 0;
}
