// What the project and directory dialogs share: the edit index, the Ok and
// Cancel buttons, labelled edits and the checks of "Ok".
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TSkinMessage;

class TRecordDialog : public QDialog {
    Q_OBJECT

  public:
    // The index of the record being edited in its list, or -1 to add one.
    int EditIndex = -1;

    QPushButton* bsSkinButton1 = nullptr; // "Ok"
    QPushButton* bsSkinButton2 = nullptr; // "Cancel"

  protected:
    TRecordDialog(const QString& Caption, const TSkinMessage& Msg, QWidget* Parent);

    // The dialog's own controls go here, above the buttons.
    QVBoxLayout* Body() const { return FBody; }
    // Adds Ok and Cancel below the controls, last in the tab order, and gives
    // the first control the focus.
    void AddButtons(QWidget* FirstControl);
    // A caption with a one-line edit under it.
    QLineEdit* AddEdit(QBoxLayout* Layout, const QString& Caption, const QString& Name);
    // False, after a warning, when the name is blank, when it is a key already
    // while adding, or when a field holds what the list file cannot keep (a
    // caret anywhere, a line break in a one-line field).
    bool InputAccepted(const QString& Name, bool NameIsKey, const QString& BlankMessage,
                       const QString& TakenMessage, const QStringList& OneLineTexts,
                       const QStringList& MemoTexts) const;

    const TSkinMessage& FMsg;

  private:
    QVBoxLayout* FPage;
    QVBoxLayout* FBody;
};
