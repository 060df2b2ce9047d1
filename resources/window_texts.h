#pragma once

#include <string_view>

// The fixed texts of the window that are not dialog templates or messages.

/// Title of every message box, and the main dialog's caption.
inline constexpr std::string_view kAppTitle = "Quillory";
/// Title of the help window.
inline constexpr std::string_view kHelpWindowTitle = "Quillory Help";

/// The file dialog filters, in the file dialog's own syntax.
inline constexpr std::string_view kProjectFilter = "HTML Help Projects (*.hhp)";
inline constexpr std::string_view kStyleSheetFilter = "Cascading Style Sheet files (*.css)";
/// Extensions added to a name typed without one.
inline constexpr std::string_view kProjectExtension = "hhp";
inline constexpr std::string_view kStyleSheetExtension = "css";
/// What a style sheet's copy in the project folder ends with.
inline constexpr std::string_view kStyleSheetCopyExtension = ".css";

/// Profile section and entries of the file choosers' folders.
inline constexpr std::string_view kProfileLastSettings = "Last Settings";
inline constexpr std::string_view kProfileProjectFolder = "HHP";
inline constexpr std::string_view kProfileStyleSheetFolder = "CSS";
/// Profile section and entry base of the dialog's saved size ("-cx" and "-cy" follow).
inline constexpr const char* kProfileDialog = "Dialog";
inline constexpr const char* kProfileDialogSize = "DSize";

/// The desktop's opener, which shows a folder in the file manager.
inline constexpr std::string_view kDesktopOpener = "xdg-open";

/// What the main dialog's caption says once a project is open: the project file's name, then
/// this.
inline constexpr std::string_view kTitleAfterProject = " \u2014 Quillory";

/// Why a button cannot act, in parentheses after its tooltip.
inline constexpr std::string_view kNeedsProject = "open a help project first";
inline constexpr std::string_view kNeedsHighlightedRow = "highlight a row of the grid first";

/// The commands of a grid row's context menu.
inline constexpr std::string_view kRowMenuHtmlEdit = "HTML E&dit";
inline constexpr std::string_view kRowMenuAddToContents = "&Add To Contents";
inline constexpr std::string_view kRowMenuOpenPage = "&Open Page";
inline constexpr std::string_view kRowMenuCopyFileName = "Copy &File Name";
inline constexpr std::string_view kRowMenuCopyHelpId = "Copy Help &ID";

/// A screen reader's name of a row that has neither help ID nor page any more; its title
/// follows.
inline constexpr std::string_view kRowPageRemoved = "(page removed)";

/// The accessible names of the "::" buttons, which tell what a click opens; their tooltips
/// stay their descriptions.
inline constexpr std::string_view kChooseProjectName = "Choose the help project file\u2026";
inline constexpr std::string_view kChooseStyleSheetName = "Choose the style sheet\u2026";
/// The accessible name of the window's size grip.
inline constexpr std::string_view kSizeGripName = "Size grip: drag to resize the window";
/// The find bar's label and the accessible name of the help window's text.
inline constexpr std::string_view kFindLabel = "F&ind:";
inline constexpr std::string_view kHelpTextName = "Quillory help page";
