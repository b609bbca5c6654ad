#include "MemoText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

// The raw text, as the plain one turns no-break spaces into spaces; its block and line
// separators are the line breaks.
QString MemoTextLF(const QPlainTextEdit* Memo) {
    return Memo->document()
        ->toRawText()
        .replace(QChar::ParagraphSeparator, u'\n')
        .replace(QChar::LineSeparator, u'\n');
}

QString MemoText(const QPlainTextEdit* Memo) {
    return MemoTextLF(Memo).replace(u'\n', QStringLiteral("\r\n"));
}

void SetMemoText(QPlainTextEdit* Memo, const QString& Text) {
    Memo->setPlainText(QString(Text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
