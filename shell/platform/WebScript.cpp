#include "WebScript.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

const char* const PageNotAnsweringMessage =
    "The page did not answer in time: a script on it may be busy. Nothing was changed; "
    "please try again when the page has finished, or reload it.";

namespace {
// What the call and its callback share. The engine may run the callback long
// after the call has given up, even from the page's destructor, so it must not
// live on the caller's stack.
struct TScriptCall {
    std::optional<QVariant> Result;
    QPointer<QEventLoop> Loop;
};
} // namespace

QString ScriptLiteral(const QVariant& Value) {
    return QString::fromUtf8(
               QJsonDocument::fromVariant(QVariantList{Value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

std::optional<QVariant> RunScriptAndWait(QWebEnginePage* Page, const QString& Script,
                                         int TimeoutMs) {
    auto call = std::make_shared<TScriptCall>();
    QPointer<QWebEnginePage> page(Page);
    QEventLoop loop;
    call->Loop = &loop;
    QObject::connect(Page, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
    Page->runJavaScript(Script, [call](const QVariant& Value) {
        if (!call->Loop)
            return;
        call->Result = Value;
        call->Loop->quit();
    });
    if (!call->Result && page)
        loop.exec();
    call->Loop = nullptr;
    return page ? call->Result : std::nullopt;
}
