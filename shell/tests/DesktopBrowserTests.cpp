// What reaches the desktop when a program opens no address: a desktop of our own, whose
// default browser is a script that writes down how it was started.
#include "UUtils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// One desktop setup with the address to open and what should come of it.
struct BrowserCase {
    const char* Name;
    const char* URL;
    bool HandlerRegistered; // the desktop names a program for http links
    bool BrowserVariable;   // BROWSER names the fake browser
    bool Result;
    const char* Started; // what the log holds, one start a line
};

void PrintTo(const BrowserCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// ASSERT_TRUE needs a function returning void and leaves only this one; the caller carries on
// after a failure here.
void WriteFile(const QString& Path, const QByteArray& Text, bool Executable = false) {
    QDir().mkpath(QFileInfo(Path).path());
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Text);
    file.close();
    // The script is looked up by name through PATH, which finds only files that may be executed.
    if (Executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class FakeDesktop : public ::testing::TestWithParam<BrowserCase> {
  protected:
    void SetUp() override {
        const QString root = Dir.path();
        const QByteArray logScript =
            "#!/bin/sh\nprintf '%s' \"$(basename \"$0\")\" >> " + Log().toLocal8Bit() +
            "\nfor a in \"$@\"; do printf ' [%s]' \"$a\" >> " + Log().toLocal8Bit() +
            "; done\necho >> " + Log().toLocal8Bit() + "\n";
        WriteFile(root + "/bin/fakebrowser", logScript, true);
        // The %u stands for one address and disappears when there is none.
        WriteFile(root + "/data/applications/fakebrowser.desktop",
                  "[Desktop Entry]\nType=Application\nName=Fake Browser\nExec=" +
                      (root + "/bin/fakebrowser").toLocal8Bit() + " %u\n");
        if (GetParam().HandlerRegistered)
            WriteFile(root + "/config/mimeapps.list",
                      "[Default Applications]\nx-scheme-handler/http=fakebrowser.desktop\n");
        // Put in front of the old value, not in its place: the script itself still needs basename
        // from the system.
        qputenv("PATH", (root + "/bin:").toLocal8Bit() + qgetenv("PATH"));
        // The home and the system-wide locations both point into the temporary folder, so the real
        // user's default browser plays no part.
        qputenv("XDG_CONFIG_HOME", (root + "/config").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", (root + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (root + "/data").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (root + "/data").toLocal8Bit());
        // Clears what the surrounding session says about its desktop and browser, which could
        // otherwise lead to another program. The environment belongs to the process, so a BROWSER
        // set by an earlier case has to go too.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "DEFAULT_BROWSER", "BROWSER"})
            qunsetenv(name);
        if (GetParam().BrowserVariable)
            qputenv("BROWSER", "no-such-browser:fakebrowser");
    }

    QString Log() const { return Dir.path() + "/started.log"; }

    // The starts are detached: wait until the log has a line, or a while.
    QString StartedPrograms() const {
        QElapsedTimer waited;
        waited.start();
        QFile log(Log());
        while (!log.exists() && waited.elapsed() < 10000)
            QThread::msleep(20);
        // The script's first printf creates the log and later commands complete the line, so the
        // file can exist before its line is whole.
        QThread::msleep(100);
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
    }

    QTemporaryDir Dir;
};

TEST_P(FakeDesktop, StartsWhatTheAddressAsksFor) {
    EXPECT_EQ(OpenURLInBrowser(GetParam().URL), GetParam().Result);
    // A case that should fail skips the wait, which would otherwise last the full ten seconds for
    // a log that never comes; the next check looks for the log directly.
    EXPECT_EQ(GetParam().Result ? StartedPrograms() : QString(), GetParam().Started);
    EXPECT_FALSE(QFile::exists(Log()) && !GetParam().Result);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, FakeDesktop,
    ::testing::Values(
        BrowserCase{"EmptyStartsTheDefaultBrowser", "", true, false, true, "fakebrowser\n"},
        BrowserCase{"BlankStartsTheDefaultBrowser", "  ", true, false, true, "fakebrowser\n"},
        BrowserCase{"EmptyFallsBackOnBrowserVariable", "", false, true, true, "fakebrowser\n"},
        BrowserCase{"EmptyWithoutAnyBrowser", "", false, false, false, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
