// The article pane: a rich-text edit that pastes plain text only, with the highlighting
// that the keyword density and the comparison use.
#pragma once

#include "UUtils.h"
#include "platform/Memo.h"

#include <QTextEdit>

class TArticleEdit : public TPlainTextPaste<QTextEdit> {
    Q_OBJECT

  public:
    using TPlainTextPaste::TPlainTextPaste;
};

// The pane's text with one line break character per paragraph end, no-break spaces kept;
// its positions are the document's.
QString PaneText(const QTextEdit* Pane);
void SetSelectionBackColor(QTextEdit* Pane, TColor Color);
// Black text, no style and a white background for the whole text; caret at the start.
void ClearPaneHighlighting(QTextEdit* Pane);
// Selects Length characters from Position (0-based) and gives them black text, no style
// and the background Color.
void HighlightRange(QTextEdit* Pane, int Position, int Length, TColor Color);
// Position of the first hit of Keyword from From on, case ignored, inside words too; -1 if none.
int FindInPane(const QTextEdit* Pane, const QString& Keyword, int From);
// Hits over the Words field, in percent; 0 for a text of nothing but line breaks or a Words
// field not above 0.
double KeywordDensity(int Hits, int WordsField, const QString& Text);
