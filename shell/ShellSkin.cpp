#include "ShellSkin.h"

#include <QApplication>
#include <QFile>

QString BuiltInSkin() {
    static const QString skin = [] {
        // The skin lives in a static library, whose resources are not registered by themselves.
        Q_INIT_RESOURCE(ShellSkin);
        QFile file(":/skin/mainskin.qss");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return skin;
}

void ApplyBuiltInSkin() {
    ApplySkin(BuiltInSkin());
}

void ApplySkin(const QString& StyleSheet) {
    // Setting the same sheet again would re-polish every widget for nothing.
    if (qApp->styleSheet() != StyleSheet)
        qApp->setStyleSheet(StyleSheet);
}
