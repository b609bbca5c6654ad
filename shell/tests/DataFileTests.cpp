#include "FileSizeLimit.h"
#include "TempProgramFolder.h"
#include "UUtils.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Salt, verifier and code around the cipher text under the default passphrase.
const int DefaultOverhead = 8 + 2 + 10;

const QByteArray PlainText = "<%%ApplicationName%%>Caf\xE9 \x80<%%/ApplicationName%%>\r\n"
                             "second line\r\n";

class DataFileTest : public ::testing::Test {
  public:
    void SetPassphrase(const QByteArray& Passphrase) const {
        Folder.Write("tovik.ini", "[Settings]\r\nDataFilePassphrase=" + Passphrase + "\r\n");
    }
    bool Encrypt(const QByteArray& Plain, const QString& Name = "data.dat") const {
        Folder.Write("plain.sim", Plain);
        return EncryptDataFile(Folder.File("plain.sim"), Folder.File(Name));
    }
    bool Decrypt(const QString& Name = "data.dat") const {
        return DecryptDataFile(Folder.File(Name), Folder.File("out.sim"));
    }

    TempProgramFolder Folder;
};

struct PlainFile {
    QByteArray Bytes;
};

// Named by size: the large patterns share their first bytes.
void PrintTo(const PlainFile& Plain, std::ostream* Out) {
    *Out << "size " << Plain.Bytes.size();
}

class DataFileRoundTripTest : public DataFileTest,
                              public ::testing::WithParamInterface<PlainFile> {};

TEST_P(DataFileRoundTripTest, DecipheredFileEqualsThePlainFile) {
    const QByteArray& Plain = GetParam().Bytes;
    ASSERT_TRUE(Encrypt(Plain));
    EXPECT_EQ(Folder.Read("data.dat").size(), Plain.size() + DefaultOverhead);
    ASSERT_TRUE(Decrypt());
    EXPECT_EQ(Folder.Read("out.sim"), Plain);
}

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
    Folder.Write("out.sim", "old");
    ASSERT_TRUE(Decrypt());
    EXPECT_EQ(Folder.Read("out.sim"), QByteArray());
}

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
    QFile::remove(Folder.File("tovik.ini"));
    EXPECT_FALSE(Decrypt());
}

TEST_F(DataFileTest, DamagedCodeStillDeliversThePlainText) {
    ASSERT_TRUE(Encrypt(PlainText));
    QByteArray data = Folder.Read("data.dat");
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

    Folder.Write("out.sim", "kept");
    EXPECT_FALSE(DecryptDataFile(Folder.File("none.dat"), Folder.File("out.sim")));
    EXPECT_EQ(Folder.Read("out.sim"), QByteArray("kept"));
}

// Each way of failing must leave the data file of the last good save as it was.
struct FailureWay {
    const char* Name;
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
    EXPECT_EQ(Folder.Read("data.dat"), old);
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
    T.SetPassphrase(QByteArray(129, 'p'));
    return T.Encrypt(PlainText);
}

bool DiskFull(DataFileTest& T) {
    T.Folder.Write("plain.sim", Pattern(100000));
    FileSizeLimit limit(50000);
    return EncryptDataFile(T.Folder.File("plain.sim"), T.Folder.File("data.dat"));
}

INSTANTIATE_TEST_SUITE_P(Ways, FailedEncryptTest,
                         ::testing::Values(FailureWay{"MissingSource", MissingSource},
                                           FailureWay{"SourceIsAFolder", SourceIsAFolder},
                                           FailureWay{"CipherRefusesThePassphrase",
                                                      CipherRefusesThePassphrase},
                                           FailureWay{"DiskFull", DiskFull}));

} // namespace
