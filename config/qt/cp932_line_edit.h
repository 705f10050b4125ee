#pragma once

#include <cstddef>

class QLabel;
class QLineEdit;

namespace tav::qt {

// Keeps the text of `edit` within `maxBytes` CP932 bytes while it is typed or
// pasted: what passes the limit is cut at a whole character and the cursor
// stays where the typing was. With a `counter`, it shows the bytes used as
// "n/max".
void LimitCp932Bytes(QLineEdit* edit, std::size_t maxBytes, QLabel* counter = nullptr);

}  // namespace tav::qt
