#pragma once

#include <string_view>

// The texts by which the tool finds its places in the project file and the contents file, as
// HTML Help Workshop writes them.

/// The project file's section of pages.
inline constexpr std::string_view kFilesHeader = "[FILES]";
/// The project file's section of alias lines.
inline constexpr std::string_view kAliasHeader = "[ALIAS]";
/// The project file's section of options.
inline constexpr std::string_view kOptionsHeader = "[OPTIONS]";
/// The option that names the contents file, up to its value.
inline constexpr std::string_view kContentsOption = "Contents file=";
/// The key of that option.
inline constexpr std::string_view kContentsOptionKey = "Contents file";
/// The key of the option that names the project's language, by its LCID ("0x409 English").
inline constexpr std::string_view kLanguageOptionKey = "Language";
/// The key of the option that names the compiled help file ("App.chm").
inline constexpr std::string_view kCompiledOptionKey = "Compiled file";

/// The name of the tool's folder entry in the contents file.
inline constexpr std::string_view kContentsFolderName = "Quillory pages";
/// The line that opens a list of the contents file.
inline constexpr std::string_view kContentsListStart = "<UL>";
/// The line that closes an entry of the contents file.
inline constexpr std::string_view kContentsObjectEnd = "</OBJECT>";
