// Ctrl+V in the programs' multi-line boxes on a real X server, with the
// clipboard filled by another program that may have exited since.
#include "ProcessLines.h"
#include "platform/Memo.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int StartTimeoutMs = 30000;

// An X server of the test's own, so the clipboard has no manager and no other owner.
class TXServer {
  public:
    bool Start() {
        const QString program = QStandardPaths::findExecutable("Xvfb");
        if (program.isEmpty())
            return false;
        // The server writes its display number to the descriptor once it is ready.
        FProcess.start(program,
                       {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
        QByteArray number;
        if (!WaitForLine(FProcess, "", StartTimeoutMs, &number))
            return false;
        FDisplay = ":" + QString::fromLatin1(number.trimmed());
        return true;
    }
    ~TXServer() {
        FProcess.kill();
        FProcess.waitForFinished();
    }
    bool Found() const { return !QStandardPaths::findExecutable("Xvfb").isEmpty(); }
    QString Display() const { return FDisplay; }

  private:
    QProcess FProcess;
    QString FDisplay;
};

class MemoPasteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Server.Found())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(Server.Start()) << "Xvfb did not start";
    }

    std::unique_ptr<QProcess> Probe(const QStringList& Arguments) {
        auto probe = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", Server.Display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // No desktop session: nothing for the boxes to talk to over the session bus.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // The X platform plug-in keeps memory it never frees past its unloading, where
        // no suppression can name it; these probes are here to catch crashes.
        if (environment.contains("ASAN_OPTIONS"))
            environment.insert("ASAN_OPTIONS",
                               environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
        probe->setProcessEnvironment(environment);
        probe->start(TOVIK_GUI_PROBE, Arguments);
        return probe;
    }

    // The copying program has printed "ready" once it owns the clipboard.
    std::unique_ptr<QProcess> Copy(const QString& Mode, const QString& Text) {
        std::unique_ptr<QProcess> copy = Probe({Mode, Text});
        EXPECT_TRUE(WaitForLine(*copy, "ready\n", StartTimeoutMs))
            << copy->readAllStandardError().toStdString();
        return copy;
    }

    // What the box holds after Ctrl+V; fails when the pasting program crashed.
    QString Paste(const QString& Box) {
        std::unique_ptr<QProcess> paste = Probe({"paste", Box});
        EXPECT_TRUE(paste->waitForFinished(StartTimeoutMs));
        EXPECT_EQ(paste->exitStatus(), QProcess::NormalExit) << "the paste crashed";
        EXPECT_EQ(paste->exitCode(), 0) << paste->readAllStandardError().toStdString();
        return QString::fromUtf8(paste->readAllStandardOutput());
    }

    TXServer Server;
};

const char* const Boxes[] = {"memo", "rich"};

TEST_F(MemoPasteTest, PastingWhatAnExitedProgramCopiedIsHarmless) {
    for (const char* box : Boxes) {
        SCOPED_TRACE(box);
        std::unique_ptr<QProcess> copy = Copy("copy-exit", "gone with its program");
        ASSERT_TRUE(copy->waitForFinished(StartTimeoutMs));
        EXPECT_EQ(Paste(box), "");
    }
}

TEST_F(MemoPasteTest, PastesTheTextOfAProgramStillRunning) {
    for (const char* box : Boxes) {
        SCOPED_TRACE(box);
        std::unique_ptr<QProcess> copy = Copy("copy", "Grüße\nsecond line");
        EXPECT_EQ(Paste(box), "Grüße\nsecond line");
        copy->closeWriteChannel();
        EXPECT_TRUE(copy->waitForFinished(StartTimeoutMs));
    }
}

} // namespace
