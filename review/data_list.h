#pragma once

#include <string>

#include "review/record_store.h"

// The numeric data list: the loaded records shown a page of 10 000 rows at a
// time, the time stamp and the 28 channel values of the current point. The
// window reads the cells from the record store in place.

namespace tav {

inline constexpr int kListPageRows = 10000;
inline constexpr int kListColumnCount = 1 + kChannelCount;
inline constexpr char kListTimeHeading[] = "  年月日     時間";

// The first record shown on `page`, and how many rows the page holds (at
// most 10 000; 0 past the end).
int ListPageFirstRecord(int page);
int ListPageRows(int recordCount, int page);

// Column 0 is the time stamp, column c (1..28) channel c − 1.
// Heading: the channel's name without its trailing blanks (UTF-8).
std::string DataListHeading(int column);
// Width in pixels: characters × character width + 12 (18 characters for the
// time, 8 for a value; the list's own font is 6 pixels a character); 0 hides
// the column of an unused channel (conversion mode 3).
inline constexpr int kListCharacterWidth = 6;
int DataListWidth(int column, int characterWidth = kListCharacterWidth);
// The width a click on the column's heading gives back; −1 when the click
// leaves the column alone (the last column).
int DataListResetWidth(int column, int characterWidth = kListCharacterWidth);

// The text of a cell: "YYYY/MM/DD hh:mm:ss" in column 0, otherwise the last
// eight characters of two blanks and the channel's seven-character value.
std::string DataListCell(const RecordStore& store, int record, int column);

// Paging: previous lowers the page above 0, next raises it only when the
// page shown is full. False when the page stays (the caller beeps).
bool PreviousListPage(int& page);
bool NextListPage(int& page, int recordCount);

}  // namespace tav
