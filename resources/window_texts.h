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
