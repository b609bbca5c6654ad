// Web pages whose own script holds them, for the calls that must give up on such a page.
#pragma once

#include "EventWait.h"
#include "platform/WebScript.h"

#include <QString>

// A script that keeps the page's thread for a minute.
inline const QString BusyForAMinute = "var end = Date.now() + 60000; while (Date.now() < end) {}";

// True once the page no longer answers a script.
inline bool StopsAnswering(QWebEnginePage* Page) {
    return WaitFor([Page] { return !RunScriptAndWait(Page, "1", 100); }, 20000);
}

// Keeps the page busy from its next turn on; True once it no longer answers.
inline bool MakeBusy(QWebEnginePage* Page) {
    RunScriptAndWait(Page, "setTimeout(function () { " + BusyForAMinute + " })");
    return StopsAnswering(Page);
}
