/*
 * A QValidator that accepts or rejects the whole text of a field by its stored byte length.
 */
#include "config/qt/field_length_validator.h"

#include <QLineEdit>

#include "config/field_limits.h"

namespace tav::qt {

FieldLengthValidator::FieldLengthValidator(std::size_t maxBytes, QObject* parent)
    : QValidator(parent), maxBytes_(maxBytes) {}

QValidator::State FieldLengthValidator::validate(QString& input, int&) const {
    // It never returns Intermediate, so a change that doesn't fit is dropped outright. The cursor
    // position is unused.
    return FitsField(input.toStdString(), maxBytes_) ? Acceptable : Invalid;
}

void LimitFieldBytes(QLineEdit* edit, std::size_t maxBytes) {
    // Parented to the edit, so the validator is deleted along with it.
    edit->setValidator(new FieldLengthValidator(maxBytes, edit));
}

}  // namespace tav::qt
