/*
 * Polls every 20 ms with a timer that the dialog's own event loop keeps firing.
 */
#include "ModalDialogs.h"

#include <QApplication>
#include <QTimer>

void OnNextModalDialog(std::function<void()> Action) {
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, Action] {
        if (!QApplication::activeModalWidget())
            return;
        // Stopped before Action, which may run an event loop itself and would otherwise be started
        // again.
        timer->stop();
        timer->deleteLater();
        Action();
    });
    timer->start();
}
