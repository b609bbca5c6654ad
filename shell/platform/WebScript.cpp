#include "WebScript.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QPointer>
#include <QWebEnginePage>

QString ScriptLiteral(const QVariant& Value) {
    return QString::fromUtf8(
               QJsonDocument::fromVariant(QVariantList{Value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

QVariant RunScriptAndWait(QWebEnginePage* Page, const QString& Script) {
    QVariant result;
    bool done = false;
    QEventLoop loop;
    QPointer<QWebEnginePage> page(Page);
    QObject::connect(Page, &QObject::destroyed, &loop, &QEventLoop::quit);
    Page->runJavaScript(Script, [&](const QVariant& Value) {
        result = Value;
        done = true;
        loop.quit();
    });
    if (!done && page)
        loop.exec();
    return result;
}
