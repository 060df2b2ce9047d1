/*
 * Holds the fixed layout of the main dialog and the About box as constant tables and hands them
 * out through small accessor functions. The control arrays are laid out first, and each dialog
 * template then refers to its array by span. Separate tables add tooltips, screen reader texts and
 * resizing shares for the main dialog; they are tied to its controls by identity, not by position.
 * Nothing here changes at run time, so the accessors can be called in any order.
 */
#include "resources/dialog_layouts.h"

#include <array>

#include "resources/window_texts.h"

namespace {

using enum ControlKind;

// The labels as screen readers say them, and as the dialog shows them, with their mnemonics.
constexpr std::string_view kProjectLabel = "Help Project (*.hhp):";
// Must stay the same words as the caption below without its "&": a screen reader would otherwise
// say another label than the dialog shows.
constexpr std::string_view kStyleSheetLabel = "Help Style Sheet:";
// The marked letters of the main dialog are all different: P and S here, Q, H, E, L, D and A on
// the buttons. A new caption needs a letter outside these, which is why "HTML E&dit" marks its d
// while "&Explore Project" has the E.
constexpr std::string_view kProjectCaption = "Help &Project (*.hhp):";
constexpr std::string_view kStyleSheetCaption = "Help &Style Sheet:";

// The order of the entries is the tab order, so moving a line changes how the keyboard walks the
// dialog. Coordinates have to fit the template's 523 by 279 units: the grid ends at 7 + 509 = 516,
// which leaves 7 units at the right, and at 47 + 200 = 247, which leaves 10 above the buttons at
// 257.
constexpr std::array kMainDialogControls = {
    DialogControl{kIdBrowseProject, kPushButton, "::", 75, 7, 12, 14},
    DialogControl{kIdProjectPath, kEdit, "", 90, 7, 379, 14},
    DialogControl{kIdBrowseStyleSheet, kPushButton, "::", 75, 26, 12, 14},
    DialogControl{kIdStyleSheetPath, kEdit, "", 90, 26, 379, 14},
    DialogControl{kIdGrid, kGrid, "Custom1", 7, 47, 509, 200},
    DialogControl{kIdOk, kPushButton, "&Quit", 7, 257, 50, 16},
    DialogControl{kIdHelp, kPushButton, "&Help", 57, 257, 50, 16},
    DialogControl{kIdExploreProject, kPushButton, "&Explore Project", 280, 257, 58, 16},
    DialogControl{kIdLaunchProject, kPushButton, "&Launch .hhp", 338, 257, 58, 16},
    DialogControl{kIdHtmlEdit, kPushButton, "HTML E&dit", 396, 257, 58, 16},
    DialogControl{kIdAddToContents, kPushButton, "&Add To Contents", 455, 257, 58, 16},
    DialogControl{kIdNone, kStaticText, kProjectCaption, 8, 10, 64, 8, kIdProjectPath},
    DialogControl{kIdNone, kStaticText, kStyleSheetCaption, 7, 29, 56, 8, kIdStyleSheetPath},
    DialogControl{kIdNone, kStaticIcon, "", 483, 14, 20, 20},
};

// The OK button has the same identity, kIdOk, as Quit in the main dialog, so an identity tells a
// control only together with its dialog.
constexpr std::array kAboutBoxControls = {
    DialogControl{kIdNone, kStaticIcon, "", 11, 17, 20, 20},
    DialogControl{kIdNone, kStaticText, "Quillory Version 1.0", 40, 10, 119, 8},
    DialogControl{kIdOk, kDefaultPushButton, "OK", 178, 7, 50, 16},
};

// The template keeps a span, not a copy, of the controls; the array must therefore live as long as
// the template, as a constant at namespace scope does.
constexpr DialogTemplate kMainDialog{"Quillory", 523, 279, kMainDialogControls};
constexpr DialogTemplate kAboutBox{"About Quillory", 235, 55, kAboutBoxControls};

// The grid's text has two blanks after "folder.", as it always had.
constexpr std::array kMainDialogToolTips = {
    ControlToolTip{kIdBrowseProject, "Click to select HTML Help Project using the file chooser"},
    ControlToolTip{kIdProjectPath,
                   "HTML Help Project file (Tip: Use the adjacent button to select using the "
                   "file chooser)"},
    ControlToolTip{kIdBrowseStyleSheet,
                   "Click to select an optional cascading style sheet file using the file "
                   "chooser"},
    ControlToolTip{kIdStyleSheetPath,
                   "Optional cascading style sheet file (Tip: Use the adjacent button to select "
                   "using the file chooser)"},
    ControlToolTip{kIdGrid,
                   "Grid containing all dialog IDs from HTMLDefines.h and all html pages in help "
                   "project folder.  (Tip: double click on a row to create/edit the html page and "
                   "add to Project (*.hhp) file.)"},
    ControlToolTip{kIdExploreProject, "Explore Project folder in the file manager"},
    ControlToolTip{kIdLaunchProject,
                   "Launch the program the profile sets for help projects with this project"},
    ControlToolTip{kIdHtmlEdit,
                   "Edit or create the web page at the highlight position in the grid"},
    ControlToolTip{kIdAddToContents,
                   "Add highlighted file in grid to default position in HTML Help Contents file "
                   "(*.hhc)"},
};

// The grid takes every change; the buttons keep to the bottom, Quit and Help on the left.
constexpr std::array kMainDialogResizing = {
    ControlResize{kIdGrid, 0, 0, 100, 100},
    ControlResize{kIdOk, 0, 100, 0, 0},
    ControlResize{kIdHelp, 0, 100, 0, 0},
    ControlResize{kIdExploreProject, 100, 100, 0, 0},
    ControlResize{kIdLaunchProject, 100, 100, 0, 0},
    ControlResize{kIdHtmlEdit, 100, 100, 0, 0},
    ControlResize{kIdAddToContents, 100, 100, 0, 0},
};

// The edits go by the label beside them, and their "::" buttons by what a click opens; the grid
// has neither caption nor label.
constexpr std::array kMainDialogAccessibility = {
    ControlAccessibility{kIdBrowseProject, kChooseProjectName, ""},
    ControlAccessibility{kIdProjectPath, kProjectLabel, ""},
    ControlAccessibility{kIdBrowseStyleSheet, kChooseStyleSheetName, ""},
    ControlAccessibility{kIdStyleSheetPath, kStyleSheetLabel, ""},
    ControlAccessibility{kIdGrid, "Dialog IDs and pages", ""},
    ControlAccessibility{kIdOk, "", "End Quillory; nothing is saved"},
    ControlAccessibility{kIdHelp, "", "Show the help page of Quillory"},
};

}  // namespace

// The reference is to a constant that lasts for the whole run, so callers may keep it.
const DialogTemplate& MainDialogTemplate() {
    return kMainDialog;
}

const DialogTemplate& AboutBoxTemplate() {
    return kAboutBox;
}

// Look entries up by id: Explore Project is at index 5 here but at index 7 among the template's
// controls, as Quit and Help are left out.
std::span<const ControlToolTip> MainDialogToolTips() {
    return kMainDialogToolTips;
}

std::span<const ControlAccessibility> MainDialogAccessibility() {
    return kMainDialogAccessibility;
}

// If the window grows by 100 across and 40 down, the grid becomes 100 wider and 40 higher, Quit
// moves down 40, and Launch moves right 100 and down 40.
std::span<const ControlResize> MainDialogResizing() {
    return kMainDialogResizing;
}
