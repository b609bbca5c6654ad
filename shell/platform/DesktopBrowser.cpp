/*
 * Starts the user's browser without an address. It asks xdg-mime for the desktop entry that
 * handles http links and takes the command from its Exec line; if that yields nothing, it tries
 * the BROWSER variable. An empty result at any step means no command was found.
 */
#include "DesktopBrowser.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
const int QueryTimeoutMs = 5000;

// The desktop entry of the program that opens http links.
QString WebLinkHandlerEntry() {
    QProcess query;
    query.start("xdg-mime", {"query", "default", "x-scheme-handler/http"});
    // Also false when xdg-mime could not be started.
    if (!query.waitForFinished(QueryTimeoutMs)) {
        query.kill();
        // Waits for the killed process to end before its QProcess is destroyed.
        query.waitForFinished();
        return QString();
    }
    const QString id = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    return id.isEmpty() ? QString()
                        : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
}

// The entry's command line without its field codes (%u and the like): a start with no address.
QStringList EntryCommand(const QString& EntryFile) {
    QFile file(EntryFile);
    if (EntryFile.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Other groups, such as desktop actions, can have Exec lines of their own, so only the
        // main group counts.
        if (line.startsWith(u'['))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.startsWith("Exec=")) {
            static const QRegularExpression fieldCode("^%[a-zA-Z]$");
            QStringList command = QProcess::splitCommand(line.mid(5));
            // "firefox %u" becomes just "firefox".
            command.removeIf([](const QString& Arg) { return fieldCode.match(Arg).hasMatch(); });
            return command;
        }
    }
    return {};
}

QStringList BrowserVariableCommand() {
    // BROWSER may list several programs separated by colons; the first one found wins.
    for (const QString& name : qEnvironmentVariable("BROWSER").split(u':', Qt::SkipEmptyParts)) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty())
            return {program};
    }
    return {};
}
} // namespace

bool StartDefaultBrowser() {
    QStringList command = EntryCommand(WebLinkHandlerEntry());
    if (command.isEmpty())
        command = BrowserVariableCommand();
    if (command.isEmpty())
        return false;
    const QString program = command.takeFirst();
    QProcess::startDetached(program, command);
    return true;
}
