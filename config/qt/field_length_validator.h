#pragma once

#include <QValidator>
#include <cstddef>

class QLineEdit;

namespace tav::qt {

// Refuses an edit whose text would not fit a settings field of `maxBytes`
// CP932 bytes: a keystroke past the limit (or a double-byte character with
// one byte left) does not enter the field, so the user sees the limit while
// typing and what is stored is what was shown.
class FieldLengthValidator : public QValidator {
  public:
    FieldLengthValidator(std::size_t maxBytes, QObject* parent);
    State validate(QString& input, int& pos) const override;

  private:
    std::size_t maxBytes_;
};

// Puts a validator of `maxBytes` on `edit`.
void LimitFieldBytes(QLineEdit* edit, std::size_t maxBytes);

}  // namespace tav::qt
