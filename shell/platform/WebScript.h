// Running scripts in a web engine page: values go in as JSON literals, never as
// script text, and a caller may wait for the result.
#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class QWebEnginePage;

// How long a caller waits for a page's script, and what the user is told when
// the page's own scripts keep it too busy to answer.
constexpr int ScriptTimeoutMs = 10000;
extern const char* const PageNotAnsweringMessage;

// The value written as a script literal ("a\"b", 3, true, ...).
QString ScriptLiteral(const QVariant& Value);
// Runs the script in the page's main frame and waits, painting and answering,
// for its result; nothing when the page went away or did not answer within
// TimeoutMs. An answer that comes later is dropped.
std::optional<QVariant> RunScriptAndWait(QWebEnginePage* Page, const QString& Script,
                                         int TimeoutMs = ScriptTimeoutMs);
