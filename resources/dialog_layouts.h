#pragma once

#include <span>
#include <string_view>

/// Identities of the controls of the main dialog and the About box, as their templates give them.
enum ControlId : int {
    kIdNone = -1,  ///< a static control that nothing refers to
    kIdOk = 1,
    kIdBrowseProject = 1000,
    kIdProjectPath = 1001,
    kIdLaunchProject = 1002,
    kIdHtmlEdit = 1003,
    kIdGrid = 1004,
    kIdAddToContents = 1005,
    kIdBrowseStyleSheet = 1006,
    kIdStyleSheetPath = 1007,
    kIdExploreProject = 1008,
    kIdHelp = 57670,
};

/// What a template's control is.
enum class ControlKind { kPushButton, kDefaultPushButton, kEdit, kGrid, kStaticText, kStaticIcon };

/// One control of a dialog template: position and size in dialog units. A caption's "&" marks
/// the letter that Alt takes to the control; a label's takes to its `buddy`.
struct DialogControl {
    int id;
    ControlKind kind;
    std::string_view caption;
    int x;
    int y;
    int width;
    int height;
    int buddy = -1;  ///< for a label, the control it names; -1 for none
};

/// A dialog template: its caption, client size in dialog units and controls in template order,
/// which is also the tab order.
struct DialogTemplate {
    std::string_view caption;
    int width;
    int height;
    std::span<const DialogControl> controls;
};

/// Template 102, the main dialog.
const DialogTemplate& MainDialogTemplate();
/// Template 100, the About box.
const DialogTemplate& AboutBoxTemplate();

/// The tooltip of one control of the main dialog.
struct ControlToolTip {
    int id;
    std::string_view text;
};

/// The tooltips of the main dialog in the order they are set up; "Quit" and "&Help" have none.
std::span<const ControlToolTip> MainDialogToolTips();

/// What a screen reader says of a control of the main dialog beyond its caption and tooltip:
/// a name where the caption does not tell what the control is for (the label beside it, for
/// the edits and their choosers), a description where the control has no tooltip. Either is
/// empty where the caption or the tooltip says it.
struct ControlAccessibility {
    int id;
    std::string_view name;
    std::string_view description;
};

/// The names and descriptions of the main dialog's controls beyond their captions and tooltips.
std::span<const ControlAccessibility> MainDialogAccessibility();

/// How a control of the main dialog follows the window's size: the percentages of the size
/// change that its left edge, top edge, width and height take.
struct ControlResize {
    int id;
    int left;
    int top;
    int width;
    int height;
};

/// The main dialog's controls that follow its size; the others stay where they are.
std::span<const ControlResize> MainDialogResizing();

/// Longest line of a tooltip, in pixels; longer texts wrap.
inline constexpr int kToolTipMaxWidth = 300;
/// How long a tooltip stays shown, in milliseconds.
inline constexpr int kToolTipShowMilliseconds = 5000;
