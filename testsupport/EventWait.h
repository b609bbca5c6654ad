// Waiting in tests while the event loop runs, so timers, replies and pages get through.
#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

inline void Spin(int Ms) {
    QEventLoop loop;
    QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// True as soon as Done holds; False when it still does not after TimeoutMs.
inline bool WaitFor(const std::function<bool()>& Done, int TimeoutMs) {
    QDeadlineTimer deadline(TimeoutMs);
    while (!Done() && !deadline.hasExpired())
        Spin(20);
    return Done();
}
