// Small builders that the wizard forms share: named widgets, plain-text
// labels and page headings, and the file dialogs' filter text.
#pragma once

#include <QString>

class QLabel;
class QWidget;

template <typename T> T* Named(T* Widget, const QString& Name) {
    Widget->setObjectName(Name);
    return Widget;
}

// Captions such as "(in between <head>...</head>)" are text, not markup.
QLabel* AddLabel(QWidget* Page, const QString& Text, int Left, int Top, int Width = 130);
// The bold heading across the top of a wizard page.
QLabel* AddHeading(QWidget* Page, const QString& Text, int Width = 820);
// A Windows filter ("text|patterns") as Qt's file dialogs read it: the
// patterns in brackets, separated by blanks.
QString QtFilter(const QString& Filter);
