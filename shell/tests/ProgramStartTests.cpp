// A program's start as its main() does it, in a process of its own.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The engine refuses its sandbox as root; the programs must start all the same.
TEST(ProgramStart, WebEngineStartsAsRootWithoutTheSandboxSwitch) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root is refused the sandbox";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QTWEBENGINE_DISABLE_SANDBOX");
    environment.remove("QTWEBENGINE_CHROMIUM_FLAGS");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(TOVIK_GUI_PROBE, {"web-start"});
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.readAllStandardOutput(), "loaded\n");
}

} // namespace
