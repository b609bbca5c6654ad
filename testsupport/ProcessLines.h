// Waiting for what a process started by a test prints on its standard output.
#pragma once

#include <QByteArray>
#include <QProcess>

// True once Process printed a line that begins with Prefix (any line when Prefix is
// empty) within TimeoutMs; Line then holds that line, "\n" included.
bool WaitForLine(QProcess& Process, const QByteArray& Prefix, int TimeoutMs,
                 QByteArray* Line = nullptr);
