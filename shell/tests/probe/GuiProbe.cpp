// Window steps in a process of their own: on a real X display for the paste
// tests (the program that copied may be gone when another one pastes), and a
// program's start for the web engine.
//   tovik_gui_probe copy TEXT   puts TEXT on the clipboard, prints "ready" once
//                               it owns it, and stays until its input closes;
//                               "copy-exit" leaves at once instead
//   tovik_gui_probe paste KIND  pastes with Ctrl+V into a box of KIND (memo, rich,
//                               or bare: Qt's own plain-text edit) and prints what
//                               the box then holds
//   tovik_gui_probe web-start   starts as the programs do, shows a page in the web
//                               engine and prints "loaded"
#include "ProgramStart.h"
#include "platform/Memo.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {
int Fail(const QString& Why) {
    std::fprintf(stderr, "%s\n", qPrintable(Why));
    return 1;
}

// Waits, with the events running, until the X server has made us the owner.
bool TakeClipboard(const QString& Text) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(Text);
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(20000);
    while (!clipboard->ownsClipboard() && deadline.isActive())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return clipboard->ownsClipboard();
}

int Copy(const QString& Text, bool Stay) {
    if (!TakeClipboard(Text))
        return Fail("the clipboard was not taken");
    std::printf("ready\n");
    std::fflush(stdout);
    if (!Stay)
        return 0;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, qApp, &QApplication::quit);
    return QApplication::exec();
}

std::unique_ptr<QWidget> Box(const QString& Kind) {
    if (Kind == "memo")
        return std::make_unique<TMemo>();
    if (Kind == "rich")
        return std::make_unique<TPlainTextPaste<QTextEdit>>();
    if (Kind == "bare")
        return std::make_unique<QPlainTextEdit>();
    return nullptr;
}

QString Contents(QWidget* Box) {
    if (auto* plain = qobject_cast<QPlainTextEdit*>(Box))
        return plain->toPlainText();
    return static_cast<QTextEdit*>(Box)->toPlainText();
}

int Paste(const QString& Kind) {
    std::unique_ptr<QWidget> box = Box(Kind);
    if (!box)
        return Fail("unknown box " + Kind);
    box->show();
    box->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, "v");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, "v");
    QApplication::sendEvent(box.get(), &press);
    QApplication::sendEvent(box.get(), &release);
    std::printf("%s", Contents(box.get()).toUtf8().constData());
    return 0;
}
int ShowWebPage() {
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, [](bool Ok) {
        std::printf("%s\n", Ok ? "loaded" : "not loaded");
        QApplication::quit();
    });
    view.setHtml("<p>started</p>");
    view.show();
    return QApplication::exec();
}
} // namespace

int main(int argc, char** argv) {
    PrepareApplicationStart();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    if (command == "web-start")
        return ShowWebPage();
    if (command == "copy" || command == "copy-exit")
        return Copy(args.value(2), command == "copy");
    if (command == "paste")
        return Paste(args.value(2));
    return Fail("unknown command " + command);
}
