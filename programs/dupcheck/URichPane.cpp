/*
 * Reads, searches and colours the text of an article pane by character position. Highlighting goes
 * through the pane's own text cursor: a range is selected first and formats are then merged into
 * that selection, so these calls move the user's caret and selection.
 */
#include "URichPane.h"

#include <QTextCursor>
#include <QTextDocument>

QString PaneText(const QTextEdit* Pane) {
    QString Text = Pane->document()->toRawText();
    // Characters are swapped one for one, never added or removed, since an index into this text
    // must stay a valid document position.
    for (QChar& C : Text)
        if (C == QChar::ParagraphSeparator || C == QChar::LineSeparator)
            C = QChar('\n');
    return Text;
}

namespace {

QTextCharFormat PlainFormat() {
    QTextCharFormat Format;
    Format.setForeground(Qt::black);
    Format.setFontWeight(QFont::Normal);
    Format.setFontItalic(false);
    Format.setFontUnderline(false);
    Format.setFontStrikeOut(false);
    return Format;
}

void SelectRange(QTextEdit* Pane, int Position, int Length) {
    QTextCursor Cursor(Pane->document());
    Cursor.setPosition(Position);
    Cursor.setPosition(Position + Length, QTextCursor::KeepAnchor);
    // The cursor so far is separate from the pane's; without this the formatting that follows
    // would miss the range.
    Pane->setTextCursor(Cursor);
}

} // namespace

void SetSelectionBackColor(QTextEdit* Pane, TColor Color) {
    QTextCharFormat Format;
    Format.setBackground(ColorToQColor(Color));
    Pane->textCursor().mergeCharFormat(Format);
}

void HighlightRange(QTextEdit* Pane, int Position, int Length, TColor Color) {
    SelectRange(Pane, Position, Length);
    // Merging overrides just the properties PlainFormat sets, so font family and size stay.
    Pane->textCursor().mergeCharFormat(PlainFormat());
    SetSelectionBackColor(Pane, Color);
}

void ClearPaneHighlighting(QTextEdit* Pane) {
    HighlightRange(Pane, 0, int(PaneText(Pane).size()), 0xFFFFFF);
    SelectRange(Pane, 0, 0);
}

int FindInPane(const QTextEdit* Pane, const QString& Keyword, int From) {
    if (Keyword.isEmpty())
        return -1;
    const QTextCursor Hit = Pane->document()->find(Keyword, From);
    return Hit.isNull() ? -1 : Hit.selectionStart();
}

double KeywordDensity(int Hits, int WordsField, const QString& Text) {
    QString Lines = Text;
    Lines.remove(QChar('\n')).remove(QChar('\r'));
    if (Lines.isEmpty() || WordsField <= 0)
        return 0;
    // For example, 3 hits in 120 words give 2.5.
    return double(Hits) / WordsField * 100;
}
