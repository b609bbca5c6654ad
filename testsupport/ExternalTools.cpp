/*
 * Runs a program until it ends or its time is up, and gathers its exit code and both output
 * streams; node scripts take the same path, with the script folder as working folder.
 */
#include "ExternalTools.h"

#include <QProcess>

ToolResult RunTool(const QString& Program, const QStringList& Arguments, int TimeoutMs,
                   const QString& WorkingFolder) {
    ToolResult result;
    QProcess process;
    if (!WorkingFolder.isEmpty())
        process.setWorkingDirectory(WorkingFolder);
    process.start(Program, Arguments);
    result.Started = process.waitForStarted(10000);
    if (!result.Started)
        return result;
    if (!process.waitForFinished(TimeoutMs)) {
        process.kill();
        // Waits for the killed process to be gone; a kill is no normal exit, so ExitCode becomes
        // -1 while earlier output is still returned.
        process.waitForFinished();
    }
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Output = QString::fromUtf8(process.readAllStandardOutput());
    result.Errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

ToolResult RunWebScript(const QString& Script, const QStringList& Arguments, int TimeoutMs) {
    const QString folder = QStringLiteral(TOVIK_WEB_TOOLS_DIR);
    return RunTool("node", QStringList{folder + u'/' + Script} + Arguments, TimeoutMs, folder);
}
