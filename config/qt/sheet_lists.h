#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace tav::qt {

// A drop-down list of `entries` showing `position` (none for kNoEntry).
inline QComboBox* MakeChoiceList(const std::vector<std::string>& entries, int position,
                                 QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const std::string& entry : entries) list->addItem(QString::fromStdString(entry));
    list->setCurrentIndex(position);
    return list;
}

}  // namespace tav::qt
