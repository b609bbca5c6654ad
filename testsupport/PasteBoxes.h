// The multi-line boxes of a window that would take pasted data through Qt's own
// insertion, which crashes on clipboard data whose owner has exited. Every box
// of the programs is to be one of the shell's plain-text-paste boxes.
#pragma once

#include "platform/Memo.h"

#include <QStringList>

inline QStringList BoxesWithQtPaste(const QWidget* Window) {
    QStringList names;
    for (const QPlainTextEdit* box : Window->findChildren<const QPlainTextEdit*>())
        if (!dynamic_cast<const TPlainTextPaste<QPlainTextEdit>*>(box))
            names << box->objectName();
    for (const QTextEdit* box : Window->findChildren<const QTextEdit*>())
        if (!dynamic_cast<const TPlainTextPaste<QTextEdit>*>(box))
            names << box->objectName();
    return names;
}
