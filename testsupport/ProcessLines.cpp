/*
 * Reads a process's output line by line against one deadline, dropping lines without the prefix.
 */
#include "ProcessLines.h"

#include <QDeadlineTimer>

bool WaitForLine(QProcess& Process, const QByteArray& Prefix, int TimeoutMs, QByteArray* Line) {
    QDeadlineTimer deadline(TimeoutMs);
    for (;;) {
        while (Process.canReadLine()) {
            const QByteArray line = Process.readLine();
            if (!line.startsWith(Prefix))
                continue;
            if (Line)
                *Line = line;
            return true;
        }
        // A failed wait can still leave a complete line buffered, so that is checked before giving
        // up.
        if (!Process.waitForReadyRead(int(deadline.remainingTime())) && !Process.canReadLine())
            return false;
    }
}
