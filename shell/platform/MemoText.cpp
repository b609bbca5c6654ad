#include "MemoText.h"

#include <QPlainTextEdit>

QString MemoText(const QPlainTextEdit* Memo) {
    return Memo->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void SetMemoText(QPlainTextEdit* Memo, const QString& Text) {
    Memo->setPlainText(QString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
