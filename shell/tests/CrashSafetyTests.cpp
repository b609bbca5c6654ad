// Saves killed part way, saves into a full or read-only folder, and two copies of
// a program saving one file at once: the old version or a new one is there whole.
#include "FileSizeLimit.h"
#include "FileVersions.h"
#include "ReducedAccess.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const int Kills = 30;

class SavedFileTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { ASSERT_TRUE(SaveVersion(Kind(), File, 0)); }

    QString Kind() const { return GetParam(); }
    int Saved() const { return SavedVersion(Kind(), File); }

    // Copies saving versions from First on, killed after a random while.
    void RunAndKill(const std::vector<int>& Firsts) {
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int first : Firsts) {
            copies.push_back(std::make_unique<QProcess>());
            copies.back()->start(TOVIK_SHELL_PROBE,
                                 {"versions", Kind(), File, QString::number(first)});
            ASSERT_TRUE(copies.back()->waitForStarted());
        }
        QThread::msleep(QRandomGenerator::global()->bounded(30, 250));
        for (auto& copy : copies) {
            copy->kill();
            copy->waitForFinished();
        }
    }

    TempProgramFolder Folder;
    QString File = Folder.File("saved.dat");
};

TEST_P(SavedFileTest, KilledWhileSavingLeavesAWholeVersion) {
    int newer = 0;
    for (int kill = 1; kill <= Kills; ++kill) {
        RunAndKill({kill * 100000});
        const int version = Saved();
        ASSERT_GE(version, 0) << "torn after kill " << kill;
        newer += version > 0;
    }
    EXPECT_GT(newer, 0) << "the copies got to save before they were killed";
}

TEST_P(SavedFileTest, TwoCopiesSavingAtOnceLeaveAWholeVersion) {
    for (int kill = 1; kill <= Kills / 3; ++kill) {
        RunAndKill({kill * 100000, kill * 100000 + 50000});
        ASSERT_GE(Saved(), 0) << "torn after kill " << kill;
    }
}

TEST_P(SavedFileTest, FullOrReadOnlyFolderKeepsTheOldVersion) {
    {
        FileSizeLimit full(4096);
        EXPECT_FALSE(SaveVersion(Kind(), File, 1));
    }
    EXPECT_EQ(Saved(), 0);
    {
        ReducedAccess readOnly(Folder.Path(), ReducedAccess::ReadOnlyFolder);
        EXPECT_FALSE(SaveVersion(Kind(), File, 2));
    }
    EXPECT_EQ(Saved(), 0);
    EXPECT_EQ(QDir(Folder.Path()).entryList(QDir::Files), QStringList{"saved.dat"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavedFileTest, ::testing::Values("text", "data", "ini"),
                         [](const auto& Info) { return std::string(Info.param); });

// Settings saved by two copies at once: each copy's key stays, and so does the rest.
TEST(IniFileCopies, TwoCopiesSettingDifferentKeysLoseNeither) {
    TempProgramFolder folder;
    folder.Write("settings.dat", "[Settings]\r\nOther=kept\r\n");
    const QString file = folder.File("settings.dat");
    QProcess first, second;
    first.start(TOVIK_SHELL_PROBE, {"ini-set", file, "First", "60"});
    second.start(TOVIK_SHELL_PROBE, {"ini-set", file, "Second", "60"});
    ASSERT_TRUE(first.waitForFinished(60000) && second.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("Settings", "First", ""), "60");
    EXPECT_EQ(ini.ReadString("Settings", "Second", ""), "60");
    EXPECT_EQ(ini.ReadString("Settings", "Other", ""), "kept");
}

} // namespace
