// Shared pieces of the opt-in tests: a program folder with the shipped files,
// filled wizard values and the golden outputs.
#pragma once

#include "QtPrinters.h"
#include "TempProgramFolder.h"
#include "UOptinForm.h"

#include <QByteArray>
#include <QString>
#include <ostream>

// A program folder holding the shipped "templates" and "progress" folders,
// whose output folder is "Output" in it.
class OptinFolder : public TempProgramFolder {
  public:
    OptinFolder();
    QString Output(const QString& Name = QString()) const;
    QByteArray ReadOutput(const QString& Name) const;
    bool OutputExists(const QString& Name) const;
    TOptinSettings Settings() const;
    TFinishResult Finish(const TOptinSettings& S) const { return FinishOptinForm(S, Path()); }
};

// Every account field, prompt and message filled with a text of its own.
void FillAllFields(TOptinSettings& S);

// Compares with tests/golden/Name; TOVIK_UPDATE_GOLDEN=1 rewrites the file instead.
void ExpectGolden(const QString& Name, const QByteArray& Actual);

inline void PrintTo(const TOptinMessage& M, std::ostream* Out) {
    PrintTo(M.Text, Out);
    *Out << " (" << (M.Type == mtError ? "error" : M.Type == mtWarning ? "warning" : "info") << ")";
}
