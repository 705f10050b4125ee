#pragma once

#include "review/list_print_layout.h"
#include "review/print_mapping.h"
#include "review/print_range.h"
#include "review/record_store.h"

class QPrinter;

// The printed numeric list on Qt's printer: the ruled table of a range of
// records, a page at a time (see review/list_print_layout.h).

namespace tav::qt {

// The layout of `range` on `printer` (its resolution and printable area).
ListPrintLayout LayOutListOnPrinter(const QPrinter& printer, const PrintMapping& mapping,
                                    const PrintRange& range);

// Prints records `range` of `store` on `printer`, one page after another;
// false when the printer could not be opened.
bool PrintListPages(QPrinter& printer, const RecordStore& store, const PrintMapping& mapping,
                    const PrintRange& range);

}  // namespace tav::qt
