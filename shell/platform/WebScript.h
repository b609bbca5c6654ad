// Running scripts in a web engine page: values go in as JSON literals, never as
// script text, and a caller may wait for the result.
#pragma once

#include <QString>
#include <QVariant>

class QWebEnginePage;

// The value written as a script literal ("a\"b", 3, true, ...).
QString ScriptLiteral(const QVariant& Value);
// Runs the script in the page's main frame and waits, painting and answering,
// for its result; an invalid value when the page went away first.
QVariant RunScriptAndWait(QWebEnginePage* Page, const QString& Script);
