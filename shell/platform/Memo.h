// The multi-line boxes of the programs. They take pasted and dropped text as
// plain text through the mime data's text, as one-line edits do: Qt 6.4's own
// insertion dereferences clipboard data that is gone once the program that
// copied it has exited, and the program crashes on Ctrl+V.
#pragma once

#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

template <class TEdit> class TPlainTextPaste : public TEdit {
  public:
    using TEdit::TEdit;

  protected:
    bool canInsertFromMimeData(const QMimeData* Source) const override { return Source->hasText(); }

    void insertFromMimeData(const QMimeData* Source) override {
        if (!Source->hasText())
            return;
        QTextCursor cursor = this->textCursor();
        cursor.insertText(Source->text());
        this->setTextCursor(cursor);
        this->ensureCursorVisible();
    }
};

using TMemo = TPlainTextPaste<QPlainTextEdit>;
