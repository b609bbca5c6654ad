// Runs the real tools that tests check our output with (node, tidy, 7z, ...).
#pragma once

#include <QString>
#include <QStringList>

struct ToolResult {
    bool Started = false;
    int ExitCode = -1;
    QString Output; // standard output
    QString Errors; // standard error
};

ToolResult RunTool(const QString& Program, const QStringList& Arguments, int TimeoutMs = 60000,
                   const QString& WorkingFolder = QString());

// Runs a script of testsupport/web/ with node; the script finds playwright-core there.
ToolResult RunWebScript(const QString& Script, const QStringList& Arguments,
                        int TimeoutMs = 120000);
