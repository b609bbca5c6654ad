// Multi-line edits give and take LF line breaks; the programs keep CR LF, as
// their files and the pages they fill expect.
#pragma once

#include <QString>

class QPlainTextEdit;

QString MemoText(const QPlainTextEdit* Memo);
// The same with LF line breaks; both keep every character, no-break spaces included.
QString MemoTextLF(const QPlainTextEdit* Memo);
void SetMemoText(QPlainTextEdit* Memo, const QString& Text);
