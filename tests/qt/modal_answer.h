#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace tav::qt::test {

// Answers the next modal window of type T as a user would: polls every
// 10 ms on the user-interface thread until such a window is the active modal
// widget, then calls `act` with it once. Stops polling after `timeoutMs`.
template <class T>
void WhenModal(std::function<void(T*)> act, int timeoutMs = 10000) {
    auto* timer = new QTimer;
    auto* waited = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, act = std::move(act), timeoutMs] {
        *waited += 10;
        T* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (window == nullptr && *waited < timeoutMs) return;
        timer->stop();
        timer->deleteLater();
        delete waited;
        if (window != nullptr) act(window);
    });
    timer->start();
}

}  // namespace tav::qt::test
