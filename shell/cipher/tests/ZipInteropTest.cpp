// Our files are the data of an AES-encrypted, stored ZIP entry: wrapped in a
// ZIP container, 7-Zip must open them, and the data of its entries must open with us.
#include "AesLib.h"
#include "CipherTestSupport.h"
#include "ExternalTools.h"
#include "ZipContainer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

constexpr quint16 AesMethod = ZipAesMethod;
constexpr quint16 AesExtraId = ZipAesExtraId;

// Makes no bounds check: the caller must know that two bytes exist at Pos.
quint16 Get16(const QByteArray& In, qsizetype Pos) {
    return qFromLittleEndian<quint16>(In.constData() + Pos);
}

quint32 Get32(const QByteArray& In, qsizetype Pos) {
    return qFromLittleEndian<quint32>(In.constData() + Pos);
}

struct ZipEntry {
    bool Found = false;
    quint16 Method = 0;
    int KeyStrength = 0;
    QByteArray Data;
};

// Walks the extra field record by record: a 2-byte id, a 2-byte length, then that many bytes. The
// AES record carries 7 bytes, with the strength after a 2-byte version and a 2-byte vendor id,
// hence Pos + 4 + 4. Gives 0 when there is no such record; a length running past the end simply
// stops the loop.
int KeyStrengthIn(const QByteArray& Extra) {
    for (qsizetype Pos = 0; Pos + 4 <= Extra.size(); Pos += 4 + Get16(Extra, Pos + 2))
        if (Get16(Extra, Pos) == AesExtraId && Pos + 4 + 7 <= Extra.size())
            return Extra[Pos + 8];
    return 0;
}

// The first entry's data, found through its local header.
ZipEntry FirstEntry(const QByteArray& Zip) {
    ZipEntry Entry;
    // The size test comes first because the reads after it rely on the 30 fixed bytes of a local
    // header. Flag bit 3 means the sizes follow the data instead of standing in the header, so the
    // entry's length could not be read here.
    if (Zip.size() < 30 || Get32(Zip, 0) != 0x04034B50 || (Get16(Zip, 6) & 0x0008))
        return Entry;
    const quint32 Stored = Get32(Zip, 18);
    const qsizetype NameLength = Get16(Zip, 26), ExtraLength = Get16(Zip, 28);
    // With a 9-byte name and an 11-byte extra field the data starts at 30 + 9 + 11 = 50.
    const qsizetype DataStart = 30 + NameLength + ExtraLength;
    // Without this check mid() would quietly return a shortened entry.
    if (DataStart + qsizetype(Stored) > Zip.size())
        return Entry;
    Entry.Found = true;
    Entry.Method = Get16(Zip, 8);
    Entry.KeyStrength = KeyStrengthIn(Zip.mid(30 + NameLength, ExtraLength));
    Entry.Data = Zip.mid(DataStart, Stored);
    return Entry;
}

ToolResult Run7z(const QStringList& Arguments) {
    return RunTool("7z", Arguments, 120000);
}

std::string Report(const ToolResult& Run) {
    return (Run.Output + Run.Errors).toStdString();
}

// True only if every byte was taken. The file is closed on return, which flushes it, so 7-Zip can
// read it straight away.
bool WriteFile(const QString& Path, const QByteArray& Data) {
    QFile File(Path);
    return File.open(QIODevice::WriteOnly) && File.write(Data) == Data.size();
}

// A file that cannot be opened gives an empty array, which FirstEntry rejects and which matches no
// test data.
QByteArray ReadFile(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

struct InteropCase {
    int Mode;
    int PassphraseLength;
};

void PrintTo(const InteropCase& Case, std::ostream* Out) {
    *Out << "mode " << Case.Mode << ", passphrase of " << Case.PassphraseLength << " bytes";
}

QByteArray PassphraseFor(const InteropCase& Case) {
    QByteArray Passphrase;
    // Steps of 7 through the alphabet give a, h, o, v, c and so on, using all 26 letters before
    // repeating. Lower-case letters alone pass through a command line unchanged.
    for (int I = 0; I < Case.PassphraseLength; ++I)
        Passphrase.append(char('a' + (I * 7) % 26));
    return Passphrase;
}

class SevenZipInterop : public testing::TestWithParam<InteropCase> {
  protected:
    // A failed assertion here keeps the test body from running. Each test has a folder of its own,
    // removed with the fixture.
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
    QString PathOf(const QString& Name) const { return Folder.filePath(Name); }
    QTemporaryDir Folder;
};

TEST_P(SevenZipInterop, SevenZipTestsAndExtractsOurFile) {
    const QByteArray Passphrase = PassphraseFor(GetParam());
    const QByteArray Plain = Pattern(100000, 5);
    TEncryption Cipher(Passphrase, 4096);
    // The cipher object picks the mode itself, from the passphrase length in these cases. The
    // container must declare the same one, or 7-Zip would derive the wrong keys.
    ASSERT_EQ(Cipher.Mode, GetParam().Mode);
    const QByteArray Zip =
        ZipOfOneEntry("data.bin", Encrypt(Cipher, Plain), Plain.size(), GetParam().Mode);
    ASSERT_TRUE(WriteFile(PathOf("ours.zip"), Zip));
    const QString Password = "-p" + QString::fromLatin1(Passphrase);

    const ToolResult Test = Run7z({"t", Password, PathOf("ours.zip")});
    EXPECT_EQ(Test.ExitCode, 0) << Report(Test);
    // With -y 7-Zip answers its own questions, so it cannot stop to wait for input.
    const ToolResult Extract =
        Run7z({"x", "-y", Password, "-o" + PathOf("out"), PathOf("ours.zip")});
    ASSERT_EQ(Extract.ExitCode, 0) << Report(Extract);
    EXPECT_EQ(ReadFile(PathOf("out/data.bin")), Plain);

    // Shows that the successes above depend on the passphrase.
    const ToolResult Wrong = Run7z({"t", "-pnot-the-passphrase", PathOf("ours.zip")});
    EXPECT_NE(Wrong.ExitCode, 0) << Report(Wrong);
}

TEST_P(SevenZipInterop, WeDecipherTheEntrySevenZipWrites) {
    const QByteArray Passphrase = PassphraseFor(GetParam());
    const QByteArray Plain = Pattern(70000, 9);
    ASSERT_TRUE(WriteFile(PathOf("plain.bin"), Plain));
    // Modes 1, 2 and 3 give AES128, AES192 and AES256.
    const QString Method = QString("-mem=AES%1").arg(64 * GetParam().Mode + 64);
    // Level 0 stores the data uncompressed, so deciphering the entry gives the plain bytes
    // directly.
    const ToolResult Add =
        Run7z({"a", "-tzip", Method, "-mx0", "-p" + QString::fromLatin1(Passphrase),
               PathOf("theirs.zip"), PathOf("plain.bin")});
    ASSERT_EQ(Add.ExitCode, 0) << Report(Add);

    const ZipEntry Entry = FirstEntry(ReadFile(PathOf("theirs.zip")));
    ASSERT_TRUE(Entry.Found);
    EXPECT_EQ(Entry.Method, AesMethod);
    EXPECT_EQ(Entry.KeyStrength, GetParam().Mode);
    const DecryptResult Result = Decrypt(Passphrase, Entry.Data, 4096);
    EXPECT_TRUE(Result.Ok);
    EXPECT_EQ(Result.Plain, Plain);
}

INSTANTIATE_TEST_SUITE_P(KeyStrengths, SevenZipInterop,
                         testing::Values(InteropCase{1, 10}, InteropCase{2, 40},
                                         InteropCase{3, 64}),
                         [](const auto& Info) { return "Mode" + std::to_string(Info.param.Mode); });

} // namespace
