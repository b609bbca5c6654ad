#include "MessageDialog.h"

#include <QApplication>
#include <QMessageBox>

namespace {
TSkinMessage::TAnswerer& CurrentAnswerer() {
    static TSkinMessage::TAnswerer answerer;
    return answerer;
}

QMessageBox::Icon IconOf(TMsgDlgType Type) {
    switch (Type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtCustom:
        return QMessageBox::NoIcon;
    case mtInformation:
        break;
    }
    return QMessageBox::Information;
}

QString TitleOf(TMsgDlgType Type, const QWidget* Owner) {
    switch (Type) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtCustom:
        return Owner ? Owner->window()->windowTitle() : QString();
    case mtInformation:
        break;
    }
    return QStringLiteral("Information");
}
} // namespace

int TSkinMessage::MessageDlg(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                             int) const {
    if (CurrentAnswerer())
        return CurrentAnswerer()(Text, Type, Buttons);
    QMessageBox box(IconOf(Type), TitleOf(Type, FOwner), Text, QMessageBox::Ok, FOwner);
    box.setTextFormat(Qt::PlainText);
    if (Buttons == mbOKCancel)
        box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok ? mrOk : (Buttons == mbOKCancel ? mrCancel : mrOk);
}

void TSkinMessage::SetAnswerer(TAnswerer Answerer) {
    CurrentAnswerer() = std::move(Answerer);
}
