/*
 * Checks that project and directory lists survive the way from object to file and back, in the
 * fields they hold and in the bytes they leave on disk. A test writes a file into the fixture's
 * program folder or fills a list by hand, calls LoadAll or SaveAll, and then looks at the records,
 * the file and any leftovers. Project files are plain caret-separated lines and are compared
 * directly, while directory files are enciphered and go through WriteDirectories and
 * PlainDirectories. The later groups start from a directory file that does not load, or from a
 * save that must fail, and check that the old bytes are kept.
 */
#include "DirectoryFixture.h"
#include "ExternalTools.h"
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "StoredTextCases.h"
#include "ZipContainer.h"
#include "platform/ProtectedStorage.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace {

// A project's fields in record order.
QStringList Fields(const TDProject& P) {
    // RecpURL stands before Titles here and Description before Keywords. The file has these in
    // another order, so a field read from the wrong place shows up in the comparisons.
    return {P.ProjName, P.FirstName,   P.LastName, P.Email, P.Username, P.Password,
            P.Address,  P.City,        P.State,    P.Zip,   P.MainURL,  P.RecpURL,
            P.Titles,   P.Description, P.Keywords, P.Extra};
}

QStringList Fields(const TDDirectory& D) {
    // Extra comes before AlexaRank here, although the file stores it last.
    return {D.Title, D.URL, D.Category, D.DirType, D.PageRank, D.Extra, D.AlexaRank};
}

// Pads an expected list up to Size, so that a case spells out only its leading fields; a longer
// list comes back unchanged. The null strings added here compare equal to fields that were read as
// empty text.
QStringList WithEmpties(QStringList Given, qsizetype Size) {
    while (Given.size() < Size)
        Given << QString();
    return Given;
}

// Goes by index and not by lookup, so two records with one key both appear. It serves both list
// types, as it needs only Count and Strings.
template <class TList> QStringList Keys(const TList& List) {
    QStringList keys;
    for (int i = 0; i < List.Count(); ++i)
        keys << List.Strings(i);
    return keys;
}

struct ProjectFileCase {
    const char* Name;
    QByteArray File;
    QStringList Keys;
    QList<QStringList> Projects; // fields in record order; missing ones empty
    // True only where File already has all sixteen places on each line, a CRLF after each record
    // and no blank lines, since that is the form SaveAll writes.
    bool WritesBackUnchanged;
};

// googletest finds this by argument-dependent lookup and prints the case's name in a failure
// report instead of the bytes of the struct.
void PrintTo(const ProjectFileCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Places 12 to 16 of a line are Titles, Keywords, Description, RecpURL and Extra, whereas Fields
// gives RecpURL, Titles, Description, Keywords and Extra. In the case with numbered pieces, 11 to
// 16 are therefore expected as 11, 15, 12, 14, 13, 16, and 17 and 18 are dropped. The password
// place is empty in every case, because saving turns a plain password into its protected form and
// the bytes would then differ.
const ProjectFileCase ProjectFileCases[] = {
    {"ShortLine", "^Shop^^^\r\n", {"SHOP"}, {{"Shop"}}, false},
    {"FileOrderOfTheLastPlaces",
     "^N^F^L^E^U^^A^C^S^Z^M^T^K^D^R^X^\r\n",
     {"N"},
     {{"N", "F", "L", "E", "U", "", "A", "C", "S", "Z", "M", "R", "T", "D", "K", "X"}},
     true},
    {"BlankLinesSkipped",
     "^One^\r\n \t \r\n\r\n^Two^\r\n",
     {"ONE", "TWO"},
     {{"One"}, {"Two"}},
     false},
    {"SameKeyTwice",
     "^shop^^^^^^^^^^^^^^^^\r\n^Shop^^^^^^^^^^^^^^^^\r\n",
     {"SHOP", "SHOP"},
     {{"shop"}, {"Shop"}},
     true},
    {"PiecesPastTheLastFieldIgnored",
     "^P^2^3^4^5^^7^8^9^10^11^12^13^14^15^16^17^18^\r\n",
     {"P"},
     {{"P", "2", "3", "4", "5", "", "7", "8", "9", "10", "11", "15", "12", "14", "13", "16"}},
     false},
    {"LineBreaksOfAnyKind", "^A^\n^B^\r^C^", {"A", "B", "C"}, {{"A"}, {"B"}, {"C"}}, false},
    {"KeyTurnsOnlyAsciiLetters",
     "^caf\xe9 \xdf 1a^\r\n",
     {"CAF\u00e9 \u00df 1A"},
     {{"caf\u00e9 \u00df 1a"}},
     false},
    {"PackedFieldsStayPacked",
     "^P^^^^^^^^^^^T1$$T2^K1$$K2$$^D1^^^\r\n",
     {"P"},
     {{"P", "", "", "", "", "", "", "", "", "", "", "", "T1$$T2", "D1", "K1$$K2$$"}},
     true},
};

class ProjectFile : public DirectoryTest, public testing::WithParamInterface<ProjectFileCase> {};

TEST_P(ProjectFile, LoadsFieldsAndKeysInFileOrder) {
    Folder.Write("Projects.dat", GetParam().File);
    TDProjects projects;
    ASSERT_TRUE(projects.LoadAll());
    EXPECT_EQ(Keys(projects), GetParam().Keys);
    // This has to stop the test on a mismatch, because the loop uses the loaded count as an index
    // into the expected projects.
    ASSERT_EQ(projects.Count(), GetParam().Projects.size());
    for (int i = 0; i < projects.Count(); ++i)
        EXPECT_EQ(Fields(*projects.Objects(i)), WithEmpties(GetParam().Projects.at(i), 16));
}

TEST_P(ProjectFile, SavesWhatItLoaded) {
    Folder.Write("Projects.dat", GetParam().File);
    TDProjects projects;
    projects.LoadAll();
    ASSERT_TRUE(projects.SaveAll());
    // Short lines grow to sixteen places when saved: ^Shop^^^ becomes Shop with sixteen carets
    // behind it. Such cases are not compared by bytes, but they must still load again with the
    // same fields.
    if (GetParam().WritesBackUnchanged) {
        EXPECT_EQ(Folder.Read("Projects.dat"), GetParam().File);
    }
    TDProjects again;
    ASSERT_TRUE(again.LoadAll());
    ASSERT_EQ(again.Count(), projects.Count());
    for (int i = 0; i < again.Count(); ++i)
        EXPECT_EQ(Fields(*again.Objects(i)), Fields(*projects.Objects(i)));
}

// The generator puts Name into the test's own name, where googletest accepts only letters, digits
// and underscores, so a new case needs a unique Name without spaces.
INSTANTIATE_TEST_SUITE_P(Lines, ProjectFile, testing::ValuesIn(ProjectFileCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Lines written as the format says, with references, marks and raw code-page text in
// them, read as it says and write back byte for byte; a plain password reads exactly.
class WrittenAsTheFormatSays : public DirectoryTest,
                               public testing::WithParamInterface<TStoredTextCase> {};

// The stored text goes into the first place, a middle one, a packed one and the last, so it is
// tried beside carets, beside a $$ separator and at the end of the line. The password place stays
// empty, since a plain password would not be written back as the same bytes.
TEST_P(WrittenAsTheFormatSays, ProjectLineWritesBackByteForByte) {
    const QByteArray v = GetParam().Stored;
    const QByteArray line =
        "^" + v + "^F^L^" + v + "^U^^A^C^S^Z^M^T" + v + "$$2^K^D^R^" + v + "^\r\n";
    Folder.Write("Projects.dat", line);
    TDProjects projects;
    ASSERT_TRUE(projects.LoadAll());
    ASSERT_EQ(projects.Count(), 1);
    EXPECT_EQ(projects.Objects(0)->ProjName, GetParam().Read);
    EXPECT_EQ(projects.Objects(0)->Email, GetParam().Read);
    EXPECT_EQ(projects.Objects(0)->Titles, "T" + GetParam().Read + "$$2");
    EXPECT_EQ(projects.Objects(0)->Extra, GetParam().Read);
    ASSERT_TRUE(projects.SaveAll());
    EXPECT_EQ(Folder.Read("Projects.dat"), line);
}

TEST_P(WrittenAsTheFormatSays, PlainPasswordReadsExactly) {
    // The five carets after P close places 1 to 5, so the stored text lands in place 6, the
    // password.
    Folder.Write("Projects.dat", "^P^^^^^" + GetParam().Stored + "^^^^^^^^^^^\r\n");
    TDProjects projects;
    ASSERT_TRUE(projects.LoadAll());
    ASSERT_EQ(projects.Count(), 1);
    // The expected value is the bare Windows-1252 decoding and not Read, so a character reference
    // inside a password must stay as the characters it is made of.
    EXPECT_EQ(UnprotectSecret(projects.Objects(0)->Password), DecodeWin1252(GetParam().Stored));
}

// Extra also carries the stored text but is not compared after loading; the comparison of bytes
// after saving covers it.
TEST_P(WrittenAsTheFormatSays, DirectoryLineWritesBackByteForByte) {
    const QByteArray v = GetParam().Stored;
    const QByteArray line = "^" + v + "^http://d.example/?" + v + "^C^D^P^A^" + v + "^\r\n";
    WriteDirectories(line);
    TDDirectories directories;
    ASSERT_TRUE(directories.LoadAll());
    ASSERT_EQ(directories.Count(), 1);
    EXPECT_EQ(directories.Objects(0)->Title, GetParam().Read);
    EXPECT_EQ(directories.Objects(0)->URL, "http://d.example/?" + GetParam().Read);
    ASSERT_TRUE(directories.SaveAll());
    EXPECT_EQ(PlainDirectories(), line);
}

INSTANTIATE_TEST_SUITE_P(Stored, WrittenAsTheFormatSays, testing::ValuesIn(StoredTextCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Both lines get the key SHOP, and a lookup by key stops at the first. IndexOfObject goes by the
// object itself, so it gives 1 for a record whose key leads to 0.
TEST_F(DirectoryTest, LookupFindsTheFirstOfTwoEntriesWithOneKey) {
    Folder.Write("Projects.dat", "^shop^first^\r\n^Shop^second^\r\n");
    TDProjects projects;
    projects.LoadAll();
    EXPECT_EQ(projects.IndexOf("SHOP"), 0);
    EXPECT_EQ(projects.IndexOfObject(projects.Objects(1)), 1);
}

TEST_F(DirectoryTest, ProjectWithEmptyExtraEndsWithTwoCarets) {
    TDProjects projects;
    auto project = std::make_unique<TDProject>();
    project->ProjName = "Site";
    project->RecpURL = "http://back.example/";
    projects.AddObject("SITE", std::move(project));
    ASSERT_TRUE(projects.SaveAll());
    // RecpURL is place 15. The 14 carets after Site close places 1 to 14, and the two after the
    // address close place 15 and the empty place 16.
    EXPECT_EQ(Folder.Read("Projects.dat"), "^Site^^^^^^^^^^^^^^http://back.example/^^\r\n");
}

TEST_F(DirectoryTest, MissingFilesGiveEmptyListsAndNoPlainCopy) {
    TDProjects projects;
    TDDirectories directories;
    // A missing file counts as an empty list and not as a failed load, so a start in a fresh
    // folder is no error.
    EXPECT_TRUE(projects.LoadAll());
    EXPECT_TRUE(directories.LoadAll());
    EXPECT_EQ(projects.Count(), 0);
    EXPECT_EQ(directories.Count(), 0);
    // The temporary folder is searched too, so a working copy left there by LoadAll would be
    // listed.
    EXPECT_EQ(PlainCopiesLeft(), QStringList());
}

TEST_F(DirectoryTest, PasswordIsWrittenProtectedAndReadBack) {
    TDProjects projects;
    auto project = std::make_unique<TDProject>();
    project->ProjName = "Site";
    // value() assumes that protecting succeeded, which needs the Secret Service that the fixture's
    // SetUp insists on.
    project->Password = ProtectSecret("Pa55-word").value();
    projects.AddObject("SITE", std::move(project));
    ASSERT_TRUE(projects.SaveAll());
    EXPECT_FALSE(Folder.Read("Projects.dat").contains("Pa55-word"));
    TDProjects again;
    again.LoadAll();
    ASSERT_EQ(again.Count(), 1);
    EXPECT_TRUE(IsProtectedSecret(again.Objects(0)->Password));
    EXPECT_EQ(UnprotectSecret(again.Objects(0)->Password), "Pa55-word");
}

// A plain password must load, and the first save must take it out of the file. Loading the saved
// file again shows that the protected text holds the same password, and not merely that the plain
// one is gone.
TEST_F(DirectoryTest, PlainPasswordOfAnOlderFileIsReadAndThenWrittenProtected) {
    Folder.Write("Projects.dat", "^Site^^^^user^legacy-pw^^^^^^^^^^^\r\n");
    TDProjects projects;
    projects.LoadAll();
    ASSERT_EQ(projects.Count(), 1);
    EXPECT_EQ(UnprotectSecret(projects.Objects(0)->Password), "legacy-pw");
    ASSERT_TRUE(projects.SaveAll());
    const QByteArray saved = Folder.Read("Projects.dat");
    EXPECT_FALSE(saved.contains("legacy-pw"));
    TDProjects again;
    again.LoadAll();
    EXPECT_EQ(UnprotectSecret(again.Objects(0)->Password), "legacy-pw");
}

// Site has a protected password and Plain has none, and each gets a new one waiting in
// UnkeptPassword. While no key can be had, SaveAll still succeeds: it writes Site's earlier
// protected password, leaves Plain's place empty and names both in UnkeptPasswords. With the key
// back, the next SaveAll on the same list protects the waiting passwords and writes them.
TEST_F(DirectoryTest, PasswordThatCannotBeProtectedIsLeftOutAndTheRestIsSaved) {
    TDProjects projects;
    for (const char* name : {"Site", "Plain"}) {
        auto project = std::make_unique<TDProject>();
        project->ProjName = name;
        project->Password = ProtectSecret("stored-pw").value();
        projects.AddObject(RecordKey(name), std::move(project));
    }
    projects.Objects(1)->Password.clear();
    projects.Objects(0)->UnkeptPassword = "no-key-pw";
    projects.Objects(1)->UnkeptPassword = "no-key-either";
    // Taken before the save, because the file must afterwards show exactly this protected text for
    // Site.
    const QString stored = projects.Objects(0)->Password;
    {
        // The key is away only while this object lives, so the end of the block brings it back for
        // the second save.
        TNoProtectionKey away;
        EXPECT_TRUE(projects.SaveAll());
    }
    EXPECT_EQ(projects.UnkeptPasswords(), QStringList({"Site", "Plain"}));
    EXPECT_EQ(Folder.Read("Projects.dat"),
              "^Site^^^^^" + stored.toLatin1() + "^^^^^^^^^^^\r\n^Plain^^^^^^^^^^^^^^^^\r\n");
    ASSERT_TRUE(projects.SaveAll());
    TDProjects again;
    ASSERT_TRUE(again.LoadAll());
    ASSERT_EQ(again.Count(), 2);
    EXPECT_EQ(UnprotectSecret(again.Objects(0)->Password), "no-key-pw");
    EXPECT_EQ(UnprotectSecret(again.Objects(1)->Password), "no-key-either");
}

TEST_F(DirectoryTest, DirectoryFieldsStandInTheirFileOrder) {
    WriteDirectories("^T^U^C^D^P^A^E^\r\n^Short^\r\n");
    TDDirectories directories;
    ASSERT_TRUE(directories.LoadAll());
    ASSERT_EQ(directories.Count(), 2);
    EXPECT_EQ(Fields(*directories.Objects(0)), QStringList({"T", "U", "C", "D", "P", "E", "A"}));
    EXPECT_EQ(Fields(*directories.Objects(1)), WithEmpties({"Short"}, 7));
    EXPECT_EQ(Keys(directories), QStringList({"T", "SHORT"}));
    ASSERT_TRUE(directories.SaveAll());
    // The second line came with one place and is written with all seven, so seven carets follow
    // Short.
    EXPECT_EQ(PlainDirectories(), "^T^U^C^D^P^A^E^\r\n^Short^^^^^^^\r\n");
    EXPECT_EQ(PlainCopiesLeft(), QStringList());
}

TEST_F(DirectoryTest, CharactersOutsideTheCodePageReadBack) {
    // Mixes characters that Windows-1252 has (ü, ß and the dash), others that it lacks (the
    // Japanese text and the emoji) and text that already looks like a character reference. The
    // last kind must come back as typed: if &#38; were written without escaping, it would be read
    // as a bare ampersand.
    const QString typed = QString::fromUtf8("Grüße – 日本 🎉 &#38; a&b <i> &#9733; &#38;#9733;");
    TDProjects projects;
    TDDirectories directories;
    auto project = std::make_unique<TDProject>();
    project->ProjName = typed;
    project->Titles = typed + "$$" + typed;
    projects.AddObject(RecordKey(typed), std::move(project));
    auto directory = std::make_unique<TDDirectory>();
    directory->Title = typed;
    directory->URL = "http://dir.example/?a=1&b=2";
    directories.AddObject(RecordKey(typed), std::move(directory));
    ASSERT_TRUE(projects.SaveAll());
    ASSERT_TRUE(directories.SaveAll());
    // An ampersand that starts no reference is written as it is, so an ordinary query string looks
    // the same in the file.
    EXPECT_TRUE(PlainDirectories().contains("^http://dir.example/?a=1&b=2^"));
    TDProjects projectsAgain;
    TDDirectories directoriesAgain;
    projectsAgain.LoadAll();
    directoriesAgain.LoadAll();
    ASSERT_EQ(projectsAgain.Count(), 1);
    ASSERT_EQ(directoriesAgain.Count(), 1);
    EXPECT_EQ(projectsAgain.Objects(0)->ProjName, typed);
    EXPECT_EQ(projectsAgain.Objects(0)->Titles, typed + "$$" + typed);
    EXPECT_EQ(directoriesAgain.Objects(0)->Title, typed);
    EXPECT_EQ(directoriesAgain.Objects(0)->URL, "http://dir.example/?a=1&b=2");
}

// A Directories.sim in the program folder is not taken for a list, which the count of 0 shows, but
// a successful save removes it.
TEST_F(DirectoryTest, PlainCopyLeftInTheFolderGoesWithTheNextSave) {
    Folder.Write("Directories.sim", "^Left^behind^\r\n");
    TDDirectories directories;
    directories.LoadAll();
    EXPECT_EQ(directories.Count(), 0);
    ASSERT_TRUE(directories.SaveAll());
    EXPECT_FALSE(Folder.Exists("Directories.sim"));
}

TEST_F(DirectoryTest, EmptyListSavesAnEncipheredEmptyFile) {
    TDDirectories directories;
    ASSERT_TRUE(directories.SaveAll());
    bool ok = false;
    EXPECT_EQ(PlainDirectories(&ok), QByteArray());
    // Empty text could also come from a file that did not decipher, so the flag has to be checked
    // as well.
    EXPECT_TRUE(ok);
    // Salt, verifier and code of the smallest key size only.
    EXPECT_EQ(QFileInfo(Folder.File("Directories.dat")).size(), 8 + 2 + 10);
}

TEST_F(DirectoryTest, SevenZipOpensTheSavedDirectoryList) {
    // All seven places are present, so saving gives the same text again, and the literal below can
    // serve as what 7z must extract.
    WriteDirectories("^Web Dir^http://dir.example/^Arts^free^5^1200^^\r\n");
    TDDirectories directories;
    directories.LoadAll();
    ASSERT_TRUE(directories.SaveAll());
    const QByteArray plain = "^Web Dir^http://dir.example/^Arts^free^5^1200^^\r\n";
    // The enciphered bytes become the data of a single zip entry, so an independent tool deciphers
    // them in place of DecryptDataFile.
    const QByteArray zip =
        ZipOfOneEntry("Directories.txt", Folder.Read("Directories.dat"), plain.size(), 1);
    Folder.Write("Directories.zip", zip);
    // The -y switch answers the prompts of 7z, so the run does not stop to wait for input.
    const ToolResult run = RunTool("7z", {"x", "-y", "-pqepdwumzor", "-o" + Folder.File("out"),
                                          Folder.File("Directories.zip")});
    ASSERT_EQ(run.ExitCode, 0) << (run.Output + run.Errors).toStdString();
    EXPECT_EQ(Folder.Read("out/Directories.txt"), plain);
}

// A "Directories.dat" that does not decipher, made in one way or another.
struct UnreadCase {
    const char* Name;
    // Called after a good file has been written, so a case may damage that file or replace it.
    void (*Spoil)(const TempProgramFolder& Folder);
};

const UnreadCase UnreadCases[] = {
    {"WrittenUnderAnotherPassphrase",
     [](const TempProgramFolder& Folder) {
         // The setting exists only while this file is enciphered. Once the ini is removed, loading
         // works with another passphrase and must fail.
         Folder.Write("tovik.ini", "[Settings]\r\nDataFilePassphrase=another one\r\n");
         QTemporaryFile plain;
         plain.open();
         plain.write("^Kept^http://kept.example/^^^^^^\r\n");
         // EncryptDataFile gets the file by name, so the buffered text has to reach the disk
         // first.
         plain.flush();
         EncryptDataFile(plain.fileName(), Folder.File("Directories.dat"));
         QFile::remove(Folder.File("tovik.ini"));
     }},
    {"CodeDamaged",
     [](const TempProgramFolder& Folder) {
         QByteArray bytes = Folder.Read("Directories.dat");
         // XOR with a value other than zero changes the byte whatever it was, so the code at the
         // end of the file no longer matches.
         bytes[bytes.size() - 1] = char(bytes.back() ^ 0x5A);
         Folder.Write("Directories.dat", bytes);
     }},
    {"Truncated",
     [](const TempProgramFolder& Folder) {
         // Nine bytes are fewer than the twenty of an enciphered empty list; even the salt and the
         // verifier together take ten.
         Folder.Write("Directories.dat", Folder.Read("Directories.dat").left(9));
     }},
};

// Leaves each test with a list that has tried and failed to load its file, the state that decides
// how SaveAll treats that file.
class UnreadDirectories : public DirectoryTest, public testing::WithParamInterface<UnreadCase> {
  protected:
    void SetUp() override {
        DirectoryTest::SetUp();
        WriteDirectories("^Kept^http://kept.example/^^^^^^\r\n");
        GetParam().Spoil(Folder);
        // Taken after the damage, as this is the content that a save has to keep. The check that
        // it is not empty keeps two failed reads from passing as equal.
        Original = Folder.Read("Directories.dat");
        ASSERT_FALSE(Original.isEmpty());
        EXPECT_FALSE(Directories.LoadAll());
        EXPECT_TRUE(Directories.Unreadable());
    }

    QByteArray Original;
    TDDirectories Directories;
};

// With no record changed, SaveAll reports success and leaves the file alone; otherwise an empty
// list would replace data that the right passphrase might still open.
TEST_P(UnreadDirectories, StaysByteIdenticalWhenNothingChanged) {
    EXPECT_TRUE(Directories.SaveAll());
    EXPECT_EQ(Folder.Read("Directories.dat"), Original);
    EXPECT_FALSE(Folder.Exists("Directories.dat.unread"));
    EXPECT_EQ(PlainCopiesLeft(), QStringList());
}

// An aside file from earlier is not overwritten: with .unread taken, the old bytes go to
// .unread-2.
TEST_P(UnreadDirectories, IsKeptAsideOnceANewListIsWritten) {
    Folder.Write("Directories.dat.unread", "an older one");
    auto directory = std::make_unique<TDDirectory>();
    directory->Title = "New";
    Directories.AddObject("NEW", std::move(directory));
    ASSERT_TRUE(Directories.SaveAll());
    EXPECT_EQ(Folder.Read("Directories.dat.unread"), "an older one");
    EXPECT_EQ(Folder.Read("Directories.dat.unread-2"), Original);
    EXPECT_TRUE(PlainDirectories().contains("^New^"));
    EXPECT_EQ(PlainCopiesLeft(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadDirectories, testing::ValuesIn(UnreadCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Ways a new list fails to be written over a list that did not read: the old file
// stays where it was, with no aside copy, and the list still counts as unread.
struct FailedSaveCase {
    const char* Name;
    QString Title; // of the directory added to the list
    // Runs the save under the failing condition and returns what SaveAll returned; the last
    // argument receives the reason.
    std::function<bool(TDDirectories&, const TempProgramFolder&, QString&)> Save;
    const char* Reason; // empty: the system's own words
};

// Each case passes a limit: 5000 characters do not fit into 4096 bytes, a passphrase of 129 bytes
// is one over the 128 allowed, and a title of MaxDataFileSize characters is too large once its
// carets and line break are added. The ini is written in the save step, after loading, so it plays
// no part in the failed load.
const FailedSaveCase FailedSaveCases[] = {
    {"DiskFull", QString(5000, u'x'),
     [](TDDirectories& Directories, const TempProgramFolder&, QString& Why) {
         // Lives until the lambda returns, so the limit holds during SaveAll and not for the
         // checks that follow.
         FileSizeLimit full(4096);
         return Directories.SaveAll(&Why);
     },
     ""},
    {"PassphraseRefused", "New",
     [](TDDirectories& Directories, const TempProgramFolder& Folder, QString& Why) {
         Folder.Write("tovik.ini",
                      "[Settings]\r\nDataFilePassphrase=" + QByteArray(129, 'p') + "\r\n");
         return Directories.SaveAll(&Why);
     },
     "the setting DataFilePassphrase in \"tovik.ini\" is longer than 128 bytes"},
    {"TooLargeToReadBack", QString(MaxDataFileSize, u'x'),
     [](TDDirectories& Directories, const TempProgramFolder&, QString& Why) {
         return Directories.SaveAll(&Why);
     },
     "it would be larger than 16777216 bytes, more than can be read back"},
};

void PrintTo(const FailedSaveCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UnreadDirectoriesFailedSave : public DirectoryTest,
                                    public testing::WithParamInterface<FailedSaveCase> {};

TEST_P(UnreadDirectoriesFailedSave, LeavesTheOldFileInPlace) {
    WriteDirectories("^Kept^http://kept.example/^^^^^^\r\n");
    Folder.Write("Directories.dat", Folder.Read("Directories.dat").left(9));
    const QByteArray original = Folder.Read("Directories.dat");
    TDDirectories directories;
    ASSERT_FALSE(directories.LoadAll());
    auto directory = std::make_unique<TDDirectory>();
    directory->Title = GetParam().Title;
    directories.AddObject("NEW", std::move(directory));
    QString why;
    EXPECT_FALSE(GetParam().Save(directories, Folder, why));
    // An empty Reason stands for a text that comes from the system, so only its presence is
    // checked.
    if (*GetParam().Reason) {
        EXPECT_EQ(why, GetParam().Reason);
    } else {
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_EQ(Folder.Read("Directories.dat"), original);
    EXPECT_FALSE(Folder.Exists("Directories.dat.unread"));
    // The mark must outlast the failed save, because the unread file is still in place and a later
    // save has to put it aside.
    EXPECT_TRUE(directories.Unreadable());
}

INSTANTIATE_TEST_SUITE_P(Ways, UnreadDirectoriesFailedSave, testing::ValuesIn(FailedSaveCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DirectoryTest, FailedSavesLeaveTheOldFilesAndNoPlainCopy) {
    Folder.Write("Projects.dat", "^Old^\r\n");
    WriteDirectories("^Old^\r\n");
    const QByteArray oldDirectories = Folder.Read("Directories.dat");
    TDProjects projects;
    TDDirectories directories;
    // Neither list is loaded first; both are filled in memory. One title of 5000 characters
    // already passes the limit of 4096 bytes, and the lists accept three records under the one key
    // BIG.
    const QString big(5000, u'x');
    for (int i = 0; i < 3; ++i) {
        auto project = std::make_unique<TDProject>();
        project->ProjName = big;
        projects.AddObject("BIG", std::move(project));
        auto directory = std::make_unique<TDDirectory>();
        directory->Title = big;
        directories.AddObject("BIG", std::move(directory));
    }
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(projects.SaveAll());
        EXPECT_FALSE(directories.SaveAll());
    }
    EXPECT_EQ(Folder.Read("Projects.dat"), "^Old^\r\n");
    EXPECT_EQ(Folder.Read("Directories.dat"), oldDirectories);
    // A plain working copy must not outlive a save that broke off.
    EXPECT_EQ(PlainCopiesLeft(), QStringList());
}

} // namespace
