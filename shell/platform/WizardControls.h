// Small builders that the wizard forms share: named widgets, plain-text
// labels and page headings, and the file dialogs.
#pragma once

#include <QString>
#include <functional>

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

enum class TFileDialogKind { Open, Save, Folder };
// The file dialogs of a form, as tests replace them.
using TChooseFile =
    std::function<QString(TFileDialogKind Kind, const QString& Title, const QString& Filter)>;
// The platform's dialog of that kind; a folder picker opens at FolderStart.
QString ShowFileDialog(QWidget* Parent, TFileDialogKind Kind, const QString& Title,
                       const QString& Filter, const QString& FolderStart = QString());
