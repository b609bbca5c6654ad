// The program start shared by the seven programs: each main.cpp only calls RunProgram.
#pragma once

#include "ProgramLock.h"
#include "UUtils.h"
#include "platform/MessageDialog.h"

#include <QApplication>
#include <unistd.h>

// What must be set before the application object exists.
inline void PrepareApplicationStart() {
    // The web engine needs shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // As root the engine refuses its sandbox and ends the program without a
    // word; a user who runs the program as root gets it without the sandbox.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

// The same for runs without a screen (tests, benchmarks): the offscreen platform
// unless one is named.
inline void PrepareHeadlessStart() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareApplicationStart();
}

template <class TForm> int RunProgram(int argc, char** argv) {
    PrepareApplicationStart();
    QApplication app(argc, argv);
    // One look on every desktop; the skin style sheet is drawn over it.
    QApplication::setStyle("Fusion");
    if (ExecutableFolder().isEmpty()) {
        TSkinMessage(nullptr).MessageDlg(ProgramFolderUnusableMessage, mtError, mbOK);
        return 1;
    }
    TProgramFolderLock lock(AppPath(), QCoreApplication::applicationName());
    if (!lock.Take()) {
        TSkinMessage(nullptr).MessageDlg(lock.HeldMessage(), mtWarning, mbOK);
        return 1;
    }
    TForm form;
    form.show();
    return app.exec();
}
