#include "ShellSkin.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>

namespace {
void ApplySkin(const QString& StyleSheet) {
    // Setting the same sheet again would re-polish every widget for nothing.
    if (qApp->styleSheet() != StyleSheet)
        qApp->setStyleSheet(StyleSheet);
}
} // namespace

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

void ApplySkinFile(const QByteArray& Bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString sheet = decoder.decode(Bytes);
    if (!decoder.hasError() && !sheet.contains(QChar(0)) && !sheet.trimmed().isEmpty())
        ApplySkin(sheet);
}
