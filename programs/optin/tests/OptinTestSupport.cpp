#include "OptinTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
