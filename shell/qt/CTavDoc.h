#pragma once

#include <QObject>

namespace tav::qt {

// The document: it holds no data. The drive under review lives in the
// record store and the shared records; nothing is saved through it.
class CTavDoc : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    static constexpr const char* kDocString = "Tav\n\nTav\n\n\nTav.Document\nTav Document";
};

}  // namespace tav::qt
