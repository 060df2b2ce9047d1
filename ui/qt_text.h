#pragma once

#include <QString>
#include <string>
#include <string_view>

/// A fixed text of the tool (ASCII or UTF-8) as the toolkit's string.
QString ToQString(std::string_view text);

/// A message of the logic as it is shown: file bytes decoded for display (UTF-8 when valid,
/// else Windows-1252), and each CR LF pair a single line break.
QString DisplayMessage(const std::string& text);

/// A path as an edit shows it, and back: the file system's bytes, losslessly for UTF-8 names.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);
