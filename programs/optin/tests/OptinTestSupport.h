// Shared pieces of the opt-in tests: a program folder with the shipped files,
// filled wizard values and the golden outputs.
#pragma once

#include "HttpsFront.h"
#include "PhpServer.h"
#include "QtPrinters.h"
#include "TempProgramFolder.h"
#include "UOptinForm.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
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

using TFields = QMap<QString, QString>;

struct TReceived {
    QString Method;
    QString Path;
    TFields Fields;
};

// A subscription service on its own https port that records every request.
class StubService {
  public:
    StubService();
    bool Running() const { return FServer.Running() && FFront.Running(); }
    QString Host() const { return FFront.Host(); }
    // From now on answers with this status (and Location) instead of its thank-you page.
    void AnswerWith(int Status, const QString& Location = QString());
    QList<TReceived> Received() const;
    // The subscriptions, without what a browser asks for by itself (the site icon).
    QList<TReceived> Posts() const;

  private:
    QTemporaryDir FRoot;
    TPhpServer FServer;
    THttpsFront FFront{FServer.Port()};
};

// The names of the five services in their host settings, in service order.
extern const QStringList ServiceSettingNames;
// Every service at Host: the "ServiceHost" keys of "tovik.ini" (Prefix
// "ServiceHost", Section "[Settings]") or the keys of the back end's "zarvel.ini".
QByteArray HostSettings(const QString& Section, const QString& Prefix, const QString& Host);

// What the browser met when it filled and submitted the form of a page.
struct TCheck {
    TFields Fields; // the form's fields as the browser filled them
    QStringList Dialogs, Errors;
    QString StageHtml, StageText, Url, Body;
    bool FormShown = false;
    bool StageHolds = false; // nothing runs out of the stage's box
    int Stages = 0;          // the forms' stages on the page
    // The progress picture shown while the back end was asked, and its width once
    // loaded (0 when it failed); empty when none showed.
    QString ProgressPicture;
    int ProgressWidth = 0;
};

// Mode "silent" waits for Expected in the stage, "normal" for the next page,
// "prompt" for a dialog.
TCheck CheckForm(const QString& Url, const QString& Mode, const QString& Name, const QString& Email,
                 const QString& Expected = QString());

inline void PrintTo(const TOptinMessage& M, std::ostream* Out) {
    PrintTo(M.Text, Out);
    *Out << " (" << (M.Type == mtError ? "error" : M.Type == mtWarning ? "warning" : "info") << ")";
}
