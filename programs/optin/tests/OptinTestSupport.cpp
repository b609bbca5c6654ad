#include "OptinTestSupport.h"

#include "ExternalTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

OptinFolder::OptinFolder() {
    CopyTree(SourceFile("programs/optin/files"));
}

QString OptinFolder::Output(const QString& Name) const {
    return Name.isEmpty() ? File("Output") : File("Output/" + Name);
}

QByteArray OptinFolder::ReadOutput(const QString& Name) const {
    return Read("Output/" + Name);
}

bool OptinFolder::OutputExists(const QString& Name) const {
    return Exists("Output/" + Name);
}

TOptinSettings OptinFolder::Settings() const {
    TOptinSettings s;
    s.OutputPath = Output();
    s.Domain = "www.example.com";
    FillAllFields(s);
    return s;
}

void FillAllFields(TOptinSettings& S) {
    S.Edit[0] = "acct-17";
    S.Edit[1] = "newsletter";
    S.Edit[2] = "track-3";
    S.Edit[3] = "http://www.example.com/thanks.htm";
    S.Edit[4] = "Join the list";
    S.Edit[5] = "Sign up";
    S.Edit[6] = "notify@example.com";
}

void ExpectGolden(const QString& Name, const QByteArray& Actual) {
    QString path = SourceFile("programs/optin/tests/golden/" + Name);
    if (qEnvironmentVariableIntValue("TOVIK_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(Actual);
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(Actual.toStdString(), file.readAll().toStdString()) << Name.toStdString();
}

namespace {

TFields ToFields(const QJsonObject& Object) {
    TFields fields;
    for (auto it = Object.begin(); it != Object.end(); ++it)
        fields[it.key()] = it.value().toString();
    return fields;
}

QStringList ToList(const QJsonValue& Value) {
    QStringList list;
    for (const QJsonValue& item : Value.toArray())
        list << item.toString();
    return list;
}

} // namespace

StubService::StubService()
    : FServer(FRoot.path(), SourceFile("programs/optin/tests/fixtures/stub-service.php")) {}

void StubService::AnswerWith(int Status, const QString& Location) {
    QFile answer(FRoot.filePath("answer"));
    ASSERT_TRUE(answer.open(QIODevice::WriteOnly));
    answer.write(QString("%1 %2").arg(Status).arg(Location).toUtf8());
}

QList<TReceived> StubService::Received() const {
    QList<TReceived> received;
    QFile log(FRoot.filePath("received.log"));
    if (!log.open(QIODevice::ReadOnly))
        return received;
    for (const QByteArray& line : log.readAll().split('\n'))
        if (!line.isEmpty()) {
            QJsonObject entry = QJsonDocument::fromJson(line).object();
            received.append({entry["method"].toString(), entry["path"].toString(),
                             ToFields(entry["fields"].toObject())});
        }
    return received;
}

QList<TReceived> StubService::Posts() const {
    QList<TReceived> posts;
    for (const TReceived& r : Received())
        if (r.Method == "POST")
            posts.append(r);
    return posts;
}

const QStringList ServiceSettingNames = {"EmailAces", "1ShoppingCart", "GetResponse", "QuickPayPro",
                                         "AWeber"};

QByteArray HostSettings(const QString& Section, const QString& Prefix, const QString& Host) {
    QByteArray ini = Section.toUtf8();
    for (const QString& name : ServiceSettingNames)
        ini += (Prefix + name + "=" + Host + "\r\n").toUtf8();
    return ini;
}

TCheck CheckForm(const QString& Url, const QString& Mode, const QString& Name, const QString& Email,
                 const QString& Expected) {
    ToolResult r = RunWebScript("optin-check.mjs", {Url, Mode, Name, Email, Expected});
    EXPECT_EQ(r.ExitCode, 0) << r.Errors.toStdString();
    QJsonObject o = QJsonDocument::fromJson(r.Output.toUtf8()).object();
    QJsonObject stage = o["stage"].toObject();
    return {ToFields(o["fields"].toObject()),
            ToList(o["dialogs"]),
            ToList(o["errors"]),
            stage["html"].toString(),
            stage["text"].toString(),
            o["url"].toString(),
            o["body"].toString(),
            stage["form"].toBool(),
            stage["holds"].toBool(),
            o["stages"].toInt(),
            o["progress"].toObject()["src"].toString(),
            o["progress"].toObject()["width"].toInt()};
}
