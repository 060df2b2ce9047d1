#pragma once

#include <array>
#include <string_view>

/// The columns of the row table.
enum Column : int {
    kColumnType = 0,
    kColumnDialogId = 1,
    kColumnFileName = 2,
    kColumnPageTitle = 3,
    kColumnDate = 4,
    kColumnTime = 5,
    kColumnInProject = 6,
    kColumnInContents = 7,
};

inline constexpr int kColumnCount = 8;

/// Texts of the header row, column 0 first.
inline constexpr std::array<std::string_view, kColumnCount> kColumnHeaders = {
    "Type", "Dialog ID", "Filename", "Page title", "Date", "Time", "HHP?", "HHC?"};

/// Column 0 of a row made for a help ID of the header.
inline constexpr std::string_view kDialogRowType = "Dialog";
/// Column 0 of a row made for another page of the project folder.
inline constexpr std::string_view kPageRowType = "Page";
/// A flag cell whose file names the page.
inline constexpr std::string_view kFlagFound = "Y";
