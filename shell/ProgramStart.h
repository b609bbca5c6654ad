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
}

// The same for runs without a screen (tests, benchmarks): the offscreen platform
// unless one is named, and no web engine sandbox as root, where it refuses to start.
inline void PrepareHeadlessStart() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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
