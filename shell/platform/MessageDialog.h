// The message dialog every form reports through: a modal box with plain text,
// a type and the buttons OK or OK and Cancel.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// mtCustom: no icon, the owner's caption as title, the text's lines as they are (a preview),
// scrolling inside a box that fits the screen.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtCustom };
enum TMsgDlgButtons { mbOK, mbOKCancel };
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TSkinMessage {
  public:
    // Receives each message instead of a box and gives the answer (tests).
    using TAnswerer =
        std::function<int(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons)>;

    explicit TSkinMessage(QWidget* Owner) : FOwner(Owner) {}

    // Returns mrOk or mrCancel; a box closed without a button counts as Cancel
    // when it has one, else as OK.
    int MessageDlg(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                   int HelpContext = 0) const;

    static void SetAnswerer(TAnswerer Answerer);

  private:
    QWidget* FOwner;
};
