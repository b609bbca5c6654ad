#include "MessageDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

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
QRect AvailableArea(const QWidget* Owner) {
    const QScreen* screen = Owner ? Owner->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// The custom box shows a text the user wrote, such as a post: its lines stay as they are,
// and a text larger than the screen scrolls inside a box that fits it, OK in view.
int ShowTextAsItIs(const QString& Text, const QString& Title, TMsgDlgButtons Buttons,
                   QWidget* Owner) {
    QDialog box(Owner);
    box.setWindowTitle(Title);
    auto* label = new QLabel(Text);
    label->setObjectName("lblText");
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    if (Buttons == mbOKCancel)
        buttons->addButton(QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(area, 1);
    layout->addWidget(buttons);

    // Room for the window frame, which is not known before the box is shown.
    const QRect screen = AvailableArea(Owner);
    const QSize most = screen.size() - QSize(40, 80);
    const int bars = area->verticalScrollBar()->sizeHint().width();
    const QSize wanted =
        label->sizeHint() + QSize(bars, bars) +
        QSize(0, buttons->sizeHint().height() + layout->spacing()) +
        QSize(layout->contentsMargins().left() + layout->contentsMargins().right(),
              layout->contentsMargins().top() + layout->contentsMargins().bottom());
    box.resize(wanted.boundedTo(most));
    box.move(screen.center() - box.rect().center());
    return box.exec() == QDialog::Accepted ? mrOk : (Buttons == mbOKCancel ? mrCancel : mrOk);
}
} // namespace

int TSkinMessage::MessageDlg(const QString& Text, TMsgDlgType Type, TMsgDlgButtons Buttons,
                             int) const {
    if (CurrentAnswerer())
        return CurrentAnswerer()(Text, Type, Buttons);
    if (Type == mtCustom)
        return ShowTextAsItIs(Text, TitleOf(Type, FOwner), Buttons, FOwner);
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
