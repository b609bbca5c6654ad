// Copies of a program started on one folder: the one that is open keeps it, a
// second is told and ends, and a copy that was killed leaves nothing in the way.
#include "ProcessLines.h"
#include "ProgramLock.h"
#include "QtPrinters.h"
#include "ReducedAccess.h"
#include "TempProgramFolder.h"

#include <QFile>
#include <QProcess>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

using ::testing::HasSubstr;

// Room for a program start on a loaded machine.
const int StartLimitMs = 60000;

// Each test gets a folder of its own holding one copy of the start probe, so its lock cannot meet
// that of another test.
class ProgramCopiesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(TOVIK_START_PROBE, Program));
        ASSERT_TRUE(QFile::setPermissions(Program, QFile::ReadOwner | QFile::ExeOwner));
    }

    // Returns at once, before the program is up, so a caller has to wait for a line of output. The
    // QProcess destructor kills a program that still runs, so none outlives its test.
    std::unique_ptr<QProcess> Start() {
        auto copy = std::make_unique<QProcess>();
        copy->start(Program, {});
        return copy;
    }

    TempProgramFolder Folder;
    // Built from Folder, which must stay declared above it because members are initialised in that
    // order.
    const QString Program = Folder.File("tovik-probe");
};

TEST_F(ProgramCopiesTest, SecondCopyOnOneFolderIsToldWhereTheOpenOneIsAndEnds) {
    auto first = Start();
    ASSERT_TRUE(WaitForLine(*first, "open", StartLimitMs));
    auto second = Start();
    QByteArray said;
    ASSERT_TRUE(WaitForLine(*second, "message: ", StartLimitMs, &said));
    EXPECT_THAT(said.toStdString(), HasSubstr("tovik-probe is already open from this folder:"));
    EXPECT_THAT(said.toStdString(), HasSubstr(Folder.Path().toStdString()));
    ASSERT_TRUE(second->waitForFinished(StartLimitMs));
    EXPECT_EQ(second->exitCode(), 1);
    EXPECT_FALSE(second->readAllStandardOutput().contains("open"));
    EXPECT_EQ(first->state(), QProcess::Running);
}

// kill() sends SIGKILL, so the first copy has no chance to clean up. The lock file must still lie
// there before the next start, or the test would show nothing about a leftover lock.
TEST_F(ProgramCopiesTest, LockOfAKilledCopyIsTakenOver) {
    auto first = Start();
    ASSERT_TRUE(WaitForLine(*first, "open", StartLimitMs));
    first->kill();
    ASSERT_TRUE(first->waitForFinished(StartLimitMs));
    ASSERT_TRUE(Folder.Exists("tovik-probe.lock"));
    auto next = Start();
    EXPECT_TRUE(WaitForLine(*next, "open", StartLimitMs));
}

TEST(ProgramFolderLockTest, ReadOnlyFolderIsLockedInAPerUserPlace) {
    TempProgramFolder folder;
    // Declared after the folder and so ended before it.
    ReducedAccess readOnly(folder.Path(), ReducedAccess::ReadOnlyFolder);
    TProgramFolderLock first(folder.Path(), "tovik-probe");
    TProgramFolderLock second(folder.Path(), "tovik-probe");
    ASSERT_TRUE(first.Take());
    // Both locks belong to this one process, so the refusal must work within a process too.
    EXPECT_FALSE(second.Take());
    EXPECT_THAT(second.HeldMessage().toStdString(), HasSubstr(folder.Path().toStdString()));
    EXPECT_TRUE(folder.Entries().isEmpty());
}

} // namespace
