// Saves killed part way, saves into a full or read-only folder, and two copies of
// a program saving one file at once: the old version or a new one is there whole.
#include "FileSizeLimit.h"
#include "FileVersions.h"
#include "ProcessLines.h"
#include "ReducedAccess.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <vector>

namespace {

const int Kills = 30;
// Room for a copy to start and save once on a loaded machine, under the sanitizers too.
const int FirstSaveLimitMs = 120000;

class SavedFileTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { ASSERT_TRUE(SaveVersion(Kind(), File, 0)); }

    QString Kind() const { return GetParam(); }
    int Saved() const { return SavedVersion(Kind(), File); }

    // Copies saving versions from First on, killed a random while after each has saved
    // once, so that the kill lands in a later save.
    void RunAndKill(const std::vector<int>& Firsts) {
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int first : Firsts) {
            copies.push_back(std::make_unique<QProcess>());
            copies.back()->start(TOVIK_SHELL_PROBE,
                                 {"versions", Kind(), File, QString::number(first)});
            ASSERT_TRUE(copies.back()->waitForStarted());
        }
        for (auto& copy : copies)
            ASSERT_TRUE(WaitForLine(*copy, "saved ", FirstSaveLimitMs))
                << copy->readAllStandardError().toStdString();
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
    for (int kill = 1; kill <= Kills; ++kill) {
        RunAndKill({kill * 100000});
        const int version = Saved();
        ASSERT_GE(version, 0) << "torn after kill " << kill;
        EXPECT_GE(version, kill * 100000) << "the copy's first save is gone after kill " << kill;
    }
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

// What a save killed while putting its file in place leaves beside the target goes with
// the next save; a save still writing (its file locked), and names Qt would not
// make for this target, stay.
TEST_P(SavedFileTest, NextSaveRemovesOnlyTheLeftoversOfKilledSaves) {
    const QStringList kept = {"saved.dat.AbcDe",  "saved.dat.AbcDe1",  "saved.dat.AbcDefg",
                              "saved.dat.backup", "saved.dat.UNREAD",  "saved.dat.AbcDef.x",
                              "other.dat.AbcDef", "saved.datx.AbcDef", "saved.dat.HeldXy"};
    for (const QString& name : kept + QStringList{"saved.dat.AbcDef", "saved.dat.zzzZZZ"})
        Folder.Write(name, "left");
    QFile held(Folder.File("saved.dat.HeldXy"));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(SaveVersion(Kind(), File, 1));
    QStringList expected = kept + QStringList{"saved.dat"}, entries = Folder.Entries();
    expected.sort();
    entries.sort();
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(Saved(), 1);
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
