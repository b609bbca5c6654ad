// The program start shared by the seven programs: each main.cpp only calls RunProgram.
#pragma once

#include <QApplication>

template <class TForm> int RunProgram(int argc, char** argv) {
    // The web engine needs shared contexts before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // One look on every desktop; the skin style sheet is drawn over it.
    QApplication::setStyle("Fusion");
    TForm form;
    form.show();
    return app.exec();
}
