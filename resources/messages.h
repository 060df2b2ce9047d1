#pragma once

#include <string_view>

// The texts the tool shows, word for word, in one place. "%s" marks where a text is filled in.

/// Asked before an existing page that the project file does not list is entered in it.
inline constexpr std::string_view kAskAddPageToProject = "Add page to HTML Workshop project?";
/// The page is already in the contents file: the short ID, then the contents file path.
inline constexpr std::string_view kAlreadyInContents = "\t- '%s' is already in Contents file '%s'";
/// The contents file has neither the tool's folder entry nor a list to put it in.
inline constexpr std::string_view kMissingListTags =
    "Couldn't maintain Contents file - missing <UL> tags.";
/// No object end follows the tool's folder entry.
inline constexpr std::string_view kMissingObjectEnd =
    "\t-Missing '</OBJECT>' tag in contents file!";
/// The page was added: the page title, in double quotes.
inline constexpr std::string_view kPageAddedToContents =
    "\"%s\" was added to \"Quillory\" section of contents file.";
/// A file name that would end its line in the project file or the contents file: the name.
inline constexpr std::string_view kNameHoldsLineBreak =
    "Cannot enter '%s': the name holds a line break.";
/// A page whose name the ANSI code page cannot hold, which the project's files would name wrongly.
inline constexpr std::string_view kNameOutsideCodePage =
    "Cannot enter '%s': the Windows help compiler cannot take a name that the ANSI code page "
    "does not hold.";
/// Heads the message of a command that could not be run.
inline constexpr std::string_view kCommandFailed = "Command failed:";
/// A style sheet was chosen before any project.
inline constexpr std::string_view kRememberToCopyStyleSheet =
    "Please remember to copy the CSS file into your help project folder!";
/// The chosen style sheet is not in the project folder yet.
inline constexpr std::string_view kAskCopyStyleSheet =
    "Warning - the CSS file is not in the help project folder.\r\n\r\nWould you like to copy it "
    "into the project folder?";
/// HTML Edit or Add To Contents while no project is open.
inline constexpr std::string_view kNoProjectOpen = "No help project is open.";
/// Asked before an alias line is changed: the help ID, the page it is mapped to, the new page.
inline constexpr std::string_view kAskRemapAlias =
    "%s is mapped to %s.\r\n\r\nMap it to %s instead?";
/// The help ID's alias stands in a file that the project file includes: the help ID, the page
/// it is mapped to, the included file.
inline constexpr std::string_view kAliasInIncludedFile =
    "%s is mapped to %s in %s; no alias line was added.";
/// Why a file is not read: it is a FIFO, a socket or a device where a file belongs. Follows the
/// path and ": ".
inline constexpr std::string_view kNotARegularFile = "not a regular file";
/// Why a rewrite wrote nothing: another program changed the file each time it was read again.
/// Follows the path and ": ".
inline constexpr std::string_view kFileKeptChanging =
    "kept changing while it was being rewritten: nothing was written";
/// Why a rewrite wrote nothing: a link put in the file's place meanwhile leads elsewhere.
inline constexpr std::string_view kFileNowNamesAnother =
    "was replaced by another file while it was being rewritten: nothing was written";
/// Why a rewrite wrote nothing: another process held the lock of the file's folder for longer
/// than a writer waits. Follows the folder's path and ": ".
inline constexpr std::string_view kFolderLockHeld =
    "another process holds the lock of this folder and did not let it go within 5 seconds: "
    "nothing was written";
/// Why a page is not entered in the contents file: the project file names one outside the
/// project folder, which the writers never write. Follows the contents file's path and ": ".
inline constexpr std::string_view kContentsFileOutside =
    "lies outside the project folder: no page is entered in it";
/// What a failed run of fix leaves when no page had been made yet.
inline constexpr std::string_view kNoFileChanged = "No file was changed.";
/// What a failed run of fix leaves once the pages it made are removed again: their number.
inline constexpr std::string_view kMadePagesRemoved =
    "No file was changed: the %s pages made before were removed again.";
/// As above, when some could not be removed: how many were, of how many made.
inline constexpr std::string_view kSomeMadePagesRemoved =
    "%s of the %s pages made before were removed again; no other file was changed.";
/// A run of fix whose contents file could not be written: the number of pages, the project
/// file, the contents file.
inline constexpr std::string_view kContentsLeftAsItWas =
    "%s pages are made and entered in %s; the contents file %s was left as it was, without "
    "them.";
/// As above, when the contents file was to be made: the project file names it all the same.
inline constexpr std::string_view kContentsNotMade =
    "%s pages are made and entered in %s, which now names the contents file %s; that file was "
    "not made.";
