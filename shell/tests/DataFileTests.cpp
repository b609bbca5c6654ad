/*
 * Encrypts and decrypts data files in a temporary program folder and checks the bytes on disk, the
 * results returned and the reasons given. The fixture writes a plain file, turns it into data.dat
 * and deciphers that into out.sim, while other tests go through the in-memory read, write and
 * update calls on the same data.dat. The passphrase comes from tovik.ini in that folder, so
 * writing or removing the file between two calls changes what the next one uses. Two parameterized
 * suites hold the ways a write can fail and the ways a read can.
 */
#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "ReducedAccess.h"
#include "TempProgramFolder.h"
#include "UUtils.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Salt, verifier and code around the cipher text under the default passphrase.
const int DefaultOverhead = 8 + 2 + 10;

// Bytes above 0x7F and CRLF line ends make a text conversion on the way show up as a difference.
const QByteArray PlainText = "<%%ApplicationName%%>Caf\xE9 \x80<%%/ApplicationName%%>\r\n"
                             "second line\r\n";

// The members are public because the failure functions and the Prepare callbacks below work on the
// fixture from outside the class.
class DataFileTest : public ::testing::Test {
  public:
    // Without this file the default passphrase applies, which is what DefaultOverhead counts on.
    void SetPassphrase(const QByteArray& Passphrase) const {
        Folder.Write("tovik.ini", "[Settings]\r\nDataFilePassphrase=" + Passphrase + "\r\n");
    }
    // The plain text stays behind in plain.sim, so tests that look for leftover files use
    // WriteDataFile instead or list only data.dat*.
    bool Encrypt(const QByteArray& Plain, const QString& Name = "data.dat") const {
        Folder.Write("plain.sim", Plain);
        return EncryptDataFile(Folder.File("plain.sim"), Folder.File(Name));
    }
    // A false result does not mean that out.sim is untouched: it may have been emptied or may hold
    // the whole text, depending on what went wrong.
    bool Decrypt(const QString& Name = "data.dat") const {
        return DecryptDataFile(Folder.File(Name), Folder.File("out.sim"));
    }

    TempProgramFolder Folder;
};

// A type of its own, so that the PrintTo below is chosen for it and a failing case does not print
// hundreds of kilobytes.
struct PlainFile {
    QByteArray Bytes;
};

// Named by size: the large patterns share their first bytes.
void PrintTo(const PlainFile& Plain, std::ostream* Out) {
    *Out << "size " << Plain.Bytes.size();
}

class DataFileRoundTripTest : public DataFileTest,
                              public ::testing::WithParamInterface<PlainFile> {};

// 262144 bytes fill one chunk exactly, 262145 leave a single byte for a second one, and 600000
// make two full chunks and a rest of 75712.
TEST_P(DataFileRoundTripTest, DecipheredFileEqualsThePlainFile) {
    const QByteArray& Plain = GetParam().Bytes;
    ASSERT_TRUE(Encrypt(Plain));
    // The cipher text is as long as the plain text, with no padding: one byte of plain text gives
    // a file of 21.
    EXPECT_EQ(Folder.Read("data.dat").size(), Plain.size() + DefaultOverhead);
    ASSERT_TRUE(Decrypt());
    EXPECT_EQ(Folder.Read("out.sim"), Plain);
}

// The i / 251 term keeps the bytes from repeating every 256: byte 0 is 0, but byte 256 is 1792 +
// 1, which is 1 as a char. Chunks that are swapped or written twice therefore change the content.
QByteArray Pattern(int Size) {
    QByteArray bytes(Size, '\0');
    for (int i = 0; i < Size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    return bytes;
}

// Sizes around the 262144-byte chunk in which the files are streamed.
INSTANTIATE_TEST_SUITE_P(Sizes, DataFileRoundTripTest,
                         ::testing::Values(PlainFile{PlainText}, PlainFile{"x"},
                                           PlainFile{Pattern(262144)}, PlainFile{Pattern(262145)},
                                           PlainFile{Pattern(600000)}));

TEST_F(DataFileTest, EmptyFileHoldsOnlySaltVerifierAndCode) {
    ASSERT_TRUE(Encrypt(""));
    EXPECT_EQ(Folder.Read("data.dat").size(), DefaultOverhead);
    // Old content in the target shows that deciphering to nothing still replaces the file.
    Folder.Write("out.sim", "old");
    ASSERT_TRUE(Decrypt());
    EXPECT_EQ(Folder.Read("out.sim"), QByteArray());
}

// Equal plain texts must not give equal files. Both still decipher, so the salt needed is taken
// from each file itself.
TEST_F(DataFileTest, FreshSaltAtEveryCall) {
    ASSERT_TRUE(Encrypt(PlainText, "one.dat"));
    ASSERT_TRUE(Encrypt(PlainText, "two.dat"));
    EXPECT_NE(Folder.Read("one.dat"), Folder.Read("two.dat"));
    for (const char* name : {"one.dat", "two.dat"}) {
        ASSERT_TRUE(Decrypt(name)) << name;
        EXPECT_EQ(Folder.Read("out.sim"), PlainText) << name;
    }
}

TEST_F(DataFileTest, WrongPassphraseGivesAnEmptyFile) {
    ASSERT_TRUE(Encrypt(PlainText));
    SetPassphrase("wrongpassw");
    // The earlier content must go, or a caller could take it for the result of this call.
    Folder.Write("out.sim", "earlier content");
    EXPECT_FALSE(Decrypt());
    EXPECT_TRUE(Folder.Exists("out.sim"));
    EXPECT_EQ(Folder.Read("out.sim"), QByteArray());
}

TEST_F(DataFileTest, ConfiguredPassphraseServesBothWays) {
    SetPassphrase("a longer passphrase of forty bytes, Mode2");
    ASSERT_TRUE(Encrypt(PlainText));
    ASSERT_TRUE(Decrypt());
    EXPECT_EQ(Folder.Read("out.sim"), PlainText);
    // With the setting gone the default passphrase is back. The failure that follows proves that
    // the configured one was really used, and not ignored both ways.
    QFile::remove(Folder.File("tovik.ini"));
    EXPECT_FALSE(Decrypt());
}

TEST_F(DataFileTest, DamagedCodeStillDeliversThePlainText) {
    ASSERT_TRUE(Encrypt(PlainText));
    QByteArray data = Folder.Read("data.dat");
    // Flips the lowest bit of the last byte, which belongs to the code at the end and not to the
    // cipher text. The text therefore deciphers in full and only the check fails.
    data[data.size() - 1] = char(data[data.size() - 1] ^ 0x01);
    Folder.Write("data.dat", data);
    EXPECT_FALSE(Decrypt());
    EXPECT_EQ(Folder.Read("out.sim"), PlainText);
}

TEST_F(DataFileTest, MissingSourceTouchesNoDestination) {
    EXPECT_FALSE(EncryptDataFile(Folder.File("none.sim"), Folder.File("data.dat")));
    EXPECT_FALSE(DecryptDataFile(Folder.File("none.dat"), Folder.File("out.sim")));
    EXPECT_FALSE(Folder.Exists("data.dat"));
    EXPECT_FALSE(Folder.Exists("out.sim"));

    // An output file already there keeps its content when the source is missing, whereas a wrong
    // passphrase empties it.
    Folder.Write("out.sim", "kept");
    EXPECT_FALSE(DecryptDataFile(Folder.File("none.dat"), Folder.File("out.sim")));
    EXPECT_EQ(Folder.Read("out.sim"), QByteArray("kept"));
}

// Each way of failing must leave the data file of the last good save as it was.
struct FailureWay {
    const char* Name;
    // Makes the whole attempt and returns what the tested call returned, so false is the expected
    // answer.
    std::function<bool(DataFileTest&)> Fail;
};

void PrintTo(const FailureWay& Way, std::ostream* Out) {
    *Out << Way.Name;
}

class FailedEncryptTest : public DataFileTest, public ::testing::WithParamInterface<FailureWay> {};

TEST_P(FailedEncryptTest, LeavesTheOldDataFile) {
    ASSERT_TRUE(Encrypt(PlainText));
    QByteArray old = Folder.Read("data.dat");
    EXPECT_FALSE(GetParam().Fail(*this));
    // A fresh salt goes into each encryption, so equal bytes mean the file was not rewritten, not
    // even with the same text.
    EXPECT_EQ(Folder.Read("data.dat"), old);
    // The pattern also finds temporary files named after the target, which a failed save must not
    // leave behind.
    EXPECT_EQ(QDir(Folder.Path()).entryList({"data.dat*"}, QDir::Files), QStringList({"data.dat"}));
}

bool MissingSource(DataFileTest& T) {
    return EncryptDataFile(T.Folder.File("none.sim"), T.Folder.File("data.dat"));
}

bool SourceIsAFolder(DataFileTest& T) {
    QDir(T.Folder.Path()).mkdir("folder.sim");
    return EncryptDataFile(T.Folder.File("folder.sim"), T.Folder.File("data.dat"));
}

// The cipher refuses passphrases over 128 bytes.
bool CipherRefusesThePassphrase(DataFileTest& T) {
    // One byte over the limit, so this also pins where the limit lies.
    T.SetPassphrase(QByteArray(129, 'p'));
    return T.Encrypt(PlainText);
}

bool DiskFull(DataFileTest& T) {
    T.Folder.Write("plain.sim", Pattern(100000));
    // Set only after plain.sim is written, since that file of 100000 bytes would itself break the
    // limit. It holds until the function returns.
    FileSizeLimit limit(50000);
    return EncryptDataFile(T.Folder.File("plain.sim"), T.Folder.File("data.dat"));
}

bool InMemoryDiskFull(DataFileTest& T) {
    FileSizeLimit limit(50000);
    return WriteDataFile(T.Folder.File("data.dat"), Pattern(100000));
}

bool InMemoryReadOnlyFolder(DataFileTest& T) {
    // Takes effect for as long as the object lives, so it has to be a named local that outlasts
    // the call.
    ReducedAccess readOnly(T.Folder.Path(), ReducedAccess::ReadOnlyFolder);
    return WriteDataFile(T.Folder.File("data.dat"), PlainText);
}

bool InMemoryPassphraseRefused(DataFileTest& T) {
    T.SetPassphrase(QByteArray(129, 'p'));
    return WriteDataFile(T.Folder.File("data.dat"), PlainText);
}

// A file the readers would refuse as too large is never written.
bool InMemoryTooLargeToReadBack(DataFileTest& T) {
    QString error;
    // The plain text alone is exactly as large as allowed; the salt, verifier and code added to it
    // push the file over the limit.
    const bool written = WriteDataFile(T.Folder.File("data.dat"), Pattern(MaxDataFileSize), &error);
    EXPECT_EQ(error, "it would be larger than 16777216 bytes, more than can be read back");
    return written;
}

bool UpdateTooLargeToReadBack(DataFileTest& T) {
    // The change itself is accepted, so the refusal has to come from the size check when the grown
    // text is written back.
    auto grow = [](QByteArray& Plain, QString&) {
        Plain += Pattern(MaxDataFileSize);
        return true;
    };
    return UpdateDataFile(T.Folder.File("data.dat"), grow);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FailedEncryptTest,
    ::testing::Values(FailureWay{"MissingSource", MissingSource},
                      FailureWay{"SourceIsAFolder", SourceIsAFolder},
                      FailureWay{"CipherRefusesThePassphrase", CipherRefusesThePassphrase},
                      FailureWay{"DiskFull", DiskFull},
                      FailureWay{"InMemoryDiskFull", InMemoryDiskFull},
                      FailureWay{"InMemoryReadOnlyFolder", InMemoryReadOnlyFolder},
                      FailureWay{"InMemoryPassphraseRefused", InMemoryPassphraseRefused},
                      FailureWay{"InMemoryTooLargeToReadBack", InMemoryTooLargeToReadBack},
                      FailureWay{"UpdateTooLargeToReadBack", UpdateTooLargeToReadBack}));

TEST_F(DataFileTest, InMemoryRoundTripWritesNoPlainCopy) {
    ASSERT_TRUE(WriteDataFile(Folder.File("data.dat"), PlainText));
    // A single entry shows that neither the plain text nor a temporary file stayed in the folder.
    EXPECT_EQ(Folder.Entries(), QStringList{"data.dat"});
    TDataFileText read = ReadDataFile(Folder.File("data.dat"));
    EXPECT_TRUE(read.Whole);
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Plain, PlainText);
    // The file version reads what the in-memory version wrote, so both share one format.
    ASSERT_TRUE(Decrypt());
    EXPECT_EQ(Folder.Read("out.sim"), PlainText);
}

// Callers have to look at Whole as well: an empty Error only says that the file could be read, not
// that it deciphered.
TEST_F(DataFileTest, InMemoryReadOfAFileThatDoesNotDecipherIsNoError) {
    ASSERT_TRUE(Encrypt(PlainText));
    SetPassphrase("wrongpassw");
    TDataFileText read = ReadDataFile(Folder.File("data.dat"));
    EXPECT_FALSE(read.Whole);
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Plain, QByteArray());
}

// Each way a data file cannot be read at all, with the reason given.
struct UnreadableCase {
    const char* Name;
    // Runs when a good data.dat is already in place, and spoils either that file or the
    // passphrase.
    std::function<void(DataFileTest&)> Prepare;
    QString Reason;
};

void PrintTo(const UnreadableCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UnreadableDataFileTest : public DataFileTest,
                               public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableDataFileTest, SaysWhy) {
    ASSERT_TRUE(Encrypt(PlainText));
    GetParam().Prepare(*this);
    // PlainText and its overhead stay far below 1000 bytes, so only the case with 1001 bytes meets
    // this limit.
    TDataFileText read = ReadDataFile(Folder.File("data.dat"), 1000);
    EXPECT_FALSE(read.Whole);
    EXPECT_EQ(read.Error, GetParam().Reason);
    EXPECT_EQ(read.Plain, QByteArray());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnreadableDataFileTest,
    ::testing::Values(
        UnreadableCase{"Missing", [](DataFileTest& T) { QFile::remove(T.Folder.File("data.dat")); },
                       "No such file or directory"},
        UnreadableCase{"Folder",
                       [](DataFileTest& T) {
                           QFile::remove(T.Folder.File("data.dat"));
                           QDir(T.Folder.Path()).mkdir("data.dat");
                       },
                       "it is a folder"},
        UnreadableCase{"Fifo",
                       [](DataFileTest& T) {
                           QFile::remove(T.Folder.File("data.dat"));
                           // An ordinary open for reading waits on a FIFO that has no writer, so a
                           // reader that does not look at the file type first would hang here
                           // instead of failing.
                           mkfifo(QFile::encodeName(T.Folder.File("data.dat")), 0600);
                       },
                       "it is not a regular file"},
        UnreadableCase{"TooLarge",
                       [](DataFileTest& T) { T.Folder.Write("data.dat", QByteArray(1001, 'x')); },
                       "it is larger than 1000 bytes"},
        UnreadableCase{"PassphraseTooLong",
                       [](DataFileTest& T) { T.SetPassphrase(QByteArray(129, 'p')); },
                       "the setting DataFilePassphrase in \"tovik.ini\" is longer than 128 bytes"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DataFileTest, UnreadableFileSaysWhy) {
    ASSERT_TRUE(Encrypt(PlainText));
    // Not a row in the table above, because the object must live through the read and a Prepare
    // callback would destroy it on returning.
    ReducedAccess noAccess(Folder.File("data.dat"), {});
    EXPECT_EQ(ReadDataFile(Folder.File("data.dat")).Error, "Permission denied");
}

TEST_F(DataFileTest, UpdateChangesThePlainTextAndKeepsTheRest) {
    ASSERT_TRUE(Encrypt(PlainText));
    auto append = [](QByteArray& Plain, QString&) {
        Plain += "third line\r\n";
        return true;
    };
    ASSERT_TRUE(UpdateDataFile(Folder.File("data.dat"), append));
    EXPECT_EQ(ReadDataFile(Folder.File("data.dat")).Plain, PlainText + "third line\r\n");
}

// Neither a refused change nor a file that does not decipher whole may be rewritten.
TEST_F(DataFileTest, UpdateThatCannotBeMadeLeavesTheFileAlone) {
    ASSERT_TRUE(Encrypt(PlainText));
    QByteArray before = Folder.Read("data.dat");
    auto refuse = [](QByteArray& Plain, QString& Error) {
        // Emptying the text before refusing shows that a change made to the buffer is dropped when
        // the callback returns false.
        Plain.clear();
        Error = "not today";
        return false;
    };
    QString error;
    EXPECT_FALSE(UpdateDataFile(Folder.File("data.dat"), refuse, &error));
    EXPECT_EQ(error, "not today");
    EXPECT_EQ(Folder.Read("data.dat"), before);
    SetPassphrase("wrongpassw");
    // Accepts without changing anything, so the failure can only come from the deciphering.
    auto keep = [](QByteArray&, QString&) { return true; };
    EXPECT_FALSE(UpdateDataFile(Folder.File("data.dat"), keep, &error));
    EXPECT_EQ(error, "it does not decipher whole");
    EXPECT_EQ(Folder.Read("data.dat"), before);
}

} // namespace
