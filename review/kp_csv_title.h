#pragma once

// The graphs' first header line written back as the title of the KP CSV
// last written by the KP conversion.

namespace tav {

enum class CsvTitleResult { Written, NoFile, Failed };

// Replaces the first line of that CSV with header line 1 (Shift-JIS, CR LF),
// the rest unchanged. The file is replaced only once the new one is
// complete, so a failure leaves it as it was.
CsvTitleResult WriteGraphTitleIntoCsv();

}  // namespace tav
