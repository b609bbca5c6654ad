// Shell steps in a process of their own, for tests that need several copies of
// a program at once, or a program started from a folder of their choosing.
//   tovik_shell_probe folder                   prints the program folder (empty: none)
//   tovik_shell_probe read FOLDER NAME COUNT   reads the brand COUNT times; fails
//                                              unless every read gives the name NAME
//   tovik_shell_probe save FOLDER ID COUNT     saves the news codes ID, ID + 1, ...
//   tovik_shell_probe versions KIND FILE FIRST saves whole versions FIRST, FIRST + 1, ...
//                                              of FILE until killed (KIND text, data or ini),
//                                              printing "saved N" after each
//   tovik_shell_probe ini-set FILE KEY COUNT   sets KEY to 1 ... COUNT, each saved at once
//   tovik_shell_probe protect SECRET           prints the protected form of SECRET
//   tovik_shell_probe unprotect STORED         prints the plain value; exit code 2 when
//                                              STORED does not decipher
#include "BrandSettings.h"
#include "FileVersions.h"
#include "UUtils.h"
#include "platform/ProtectedStorage.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
int Fail(const QString& Why) {
    std::fprintf(stderr, "%s\n", qPrintable(Why));
    return 1;
}

int ReadBrand(const QString& Folder, const QString& Name, int Count) {
    for (int i = 0; i < Count; ++i) {
        QString text, error;
        if (!ReadBrandText(Folder, text, &error))
            return Fail("read " + QString::number(i) + ": " + error);
        QString read = ParseBrandText(text).Values.ApplicationName;
        if (read != Name)
            return Fail("read " + QString::number(i) + " gave the name \"" + read + "\"");
    }
    return 0;
}

int SaveNewsIds(const QString& Folder, int FirstId, int Count) {
    for (int id = FirstId; id < FirstId + Count; ++id) {
        QString error;
        if (!WriteLastNewsId(Folder, QString::number(id), &error))
            return Fail("save " + QString::number(id) + ": " + error);
    }
    return 0;
}
int SaveVersions(const QString& Kind, const QString& File, int First) {
    for (int version = First;; ++version) {
        if (!SaveVersion(Kind, File, version))
            return Fail("version " + QString::number(version) + " was not saved");
        std::printf("saved %d\n", version);
        std::fflush(stdout);
    }
}

int SetIniKey(const QString& File, const QString& Key, int Count) {
    for (int value = 1; value <= Count; ++value) {
        TIniFile ini(File);
        ini.WriteInteger("Settings", Key, value);
        if (!ini.UpdateFile())
            return Fail(Key + " " + QString::number(value) + " was not saved");
    }
    return 0;
}
int Protect(const QString& Secret) {
    const std::optional<QString> stored = ProtectSecret(Secret);
    if (!stored)
        return Fail("no key: " + ProtectionKeyProblem());
    std::printf("%s", stored->toUtf8().constData());
    return 0;
}

int Unprotect(const QString& Stored) {
    const std::optional<QString> plain = UnprotectSecret(Stored);
    if (!plain)
        return 2;
    std::printf("%s", plain->toUtf8().constData());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    if (command == "folder") {
        std::printf("%s", ExecutableFolder().toUtf8().constData());
        return 0;
    }
    if (command == "read")
        return ReadBrand(args.value(2), args.value(3), args.value(4).toInt());
    if (command == "save")
        return SaveNewsIds(args.value(2), args.value(3).toInt(), args.value(4).toInt());
    if (command == "versions")
        return SaveVersions(args.value(2), args.value(3), args.value(4).toInt());
    if (command == "ini-set")
        return SetIniKey(args.value(2), args.value(3), args.value(4).toInt());
    if (command == "protect")
        return Protect(args.value(2));
    if (command == "unprotect")
        return Unprotect(args.value(2));
    return Fail("unknown command " + command);
}
