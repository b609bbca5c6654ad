/*
 * Checks that secrets are protected with a key kept in the Secret Service or, when none runs, in a
 * key file, and that a value whose key is gone is reported instead of handed back. The process
 * remembers its key, so ForgetProtectedStorageKey() plays the part of a new program start; where a
 * real second process matters, the shell probe is run instead. The Secret Service is one shared
 * object for all tests, so the fixtures first bring it into the state they need. A missing value
 * is nullopt throughout, which is not the same as an empty secret.
 */
#include "SecretService.h"
#include "TempUserFolders.h"
#include "platform/ProtectedStorage.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString KeyFileName = "tovik/protected-storage.key";
// The outcome of a race depends on timing, so one good run would prove little.
constexpr int TrialCount = 100;
// An upper limit and not a delay: the wait ends as soon as the probe does.
constexpr int ProbeTimeoutMs = 120000;

// Every file under the folder that holds Needle (as UTF-8 or UTF-16).
QStringList FilesHolding(const QString& Folder, const QString& Needle) {
    QStringList found;
    // Without QDir::Hidden the iterator would neither list dot files nor enter dot folders, and a
    // secret left there would go unnoticed.
    QDirIterator it(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // The same text as it lies in memory in a QString, two bytes for each UTF-16 unit: the 14
        // characters of "Plain-Pa55word" are looked for as 28 bytes.
        const QByteArray wide(reinterpret_cast<const char*>(Needle.utf16()), Needle.size() * 2);
        if (bytes.contains(Needle.toUtf8()) || bytes.contains(wide))
            found << file.fileName();
    }
    return found;
}

// A missing key becomes the text "no key", which carries no mark. A test then fails on a
// comparison instead of reading an empty optional.
QString Protected(const QString& Plain) {
    return ProtectSecret(Plain).value_or("no key");
}

// What a program started now, in a process of its own, makes of a value.
std::optional<QString> RunProbe(const QString& Command, const QString& Value) {
    // A probe that does not start, does not end in time or ends with a code other than 0 gives
    // nullopt. This is how the tests see that a program could not read a value.
    QProcess probe;
    probe.start(TOVIK_SHELL_PROBE, {Command, Value});
    if (!probe.waitForFinished(ProbeTimeoutMs) || probe.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(probe.readAllStandardOutput());
}

QString ProbeProtect(const QString& Plain) {
    return RunProbe("protect", Plain).value_or("no key");
}

std::optional<QString> ProbeUnprotect(const QString& Stored) {
    return RunProbe("unprotect", Stored);
}

class ProtectedStorageTest : public ::testing::Test {
  protected:
    // All tests run in one process, so a key remembered from one test would otherwise be used in
    // the next, where the stores hold a different key or none.
    void SetUp() override { ForgetProtectedStorageKey(); }
    void TearDown() override { ForgetProtectedStorageKey(); }

    // A file of the user's that keeps the protected value, as the programs' files do.
    bool WriteProtected(const QString& Plain) const {
        QFile out(Folders.Path() + "/stored.txt");
        return out.open(QIODevice::WriteOnly) && out.write(Protected(Plain).toUtf8()) > 0;
    }

    QString KeyFile() const { return Folders.ConfigFolder() + "/" + KeyFileName; }

    // A file that is missing or cannot be opened gives an empty text, so isEmpty() stands for "no
    // key here".
    QByteArray KeyFileText() const {
        QFile file(KeyFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A start of a program: the key is fetched again, with or without a keyring.
    static void StartWith(bool Keyring) {
        // A failed ASSERT leaves only this function, not the test that called it. Callers that ask
        // for a keyring therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        TSecretService& service = TSecretService::Shared();
        if (Keyring && !service.Running()) {
            ASSERT_TRUE(service.StartKeyring());
        }
        if (!Keyring)
            service.StopKeyring();
        // Done after the service was started or stopped, so the next use of a key looks at the
        // stores as they are now.
        ForgetProtectedStorageKey();
    }

    TempUserFolders Folders;
};

// With a Secret Service that answers; it starts without a key of ours.
class KeyringStorageTest : public ProtectedStorageTest {
  protected:
    // The shared keyring may still hold a key from an earlier test. It is deleted once the service
    // is up, so the first protection in a test has to make a new one.
    void SetUp() override {
        ProtectedStorageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWith(true));
        DeleteProtectionKeys();
    }
};

// With no Secret Service at all: the key goes into the key file.
class KeyFileStorageTest : public ProtectedStorageTest {
  protected:
    void SetUp() override {
        ProtectedStorageTest::SetUp();
        StartWith(false);
        // With a service still running the key would go into the keyring, and the tests would look
        // at the wrong store.
        ASSERT_FALSE(TSecretService::Shared().Running());
    }
};

class SecretRoundTrip : public KeyringStorageTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(SecretRoundTrip, ComesBackExactlyAndStoresAsOneMarkedLine) {
    const QString plain = QString::fromUtf8(GetParam());
    const QString stored = Protected(plain);
    EXPECT_TRUE(IsProtectedSecret(stored));
    // The 17 characters of the mark are skipped first, because one of the secrets is the mark
    // itself and would always be found there.
    EXPECT_FALSE(stored.mid(QString("{tovik-protected}").size()).contains(plain));
    // Some of the secrets contain these very characters, so this holds only if the value is
    // encoded and not just put behind the mark.
    for (QChar banned : {u'^', u'\r', u'\n'})
        EXPECT_FALSE(stored.contains(banned));
    EXPECT_EQ(UnprotectSecret(stored), plain);
}

// A plain value that looks protected is protected all the same.
INSTANTIATE_TEST_SUITE_P(Secrets, SecretRoundTrip,
                         ::testing::Values("s3cret", "with ^ caret and \"quotes\"",
                                           "line\r\nbreaks\n", "Grüße – пароль – 日本 🎉",
                                           "a rather long pass phrase of more than forty-eight "
                                           "characters, to cross every block",
                                           "{tovik-protected}",
                                           "{tovik-protected}AAAAbm90IHJlYWw="));

TEST_F(KeyringStorageTest, KeyComesFromTheSecretServiceNotFromAFile) {
    const QString stored = Protected("hunter2");
    // Makes the next line fetch the key again. As no key file exists, it can only have come from
    // the keyring.
    ForgetProtectedStorageKey();
    EXPECT_EQ(UnprotectSecret(stored), "hunter2");
    EXPECT_FALSE(QFileInfo::exists(KeyFile()));
}

TEST_F(KeyringStorageTest, PlainPasswordIsInNoFileOfTheUserOrTheKeyring) {
    const QString plain = "Plain-Pa55word";
    ASSERT_TRUE(WriteProtected(plain));
    // Comparing with an empty list makes a failure print the names of the files that hold the
    // password.
    EXPECT_EQ(FilesHolding(Folders.Path(), plain), QStringList());
    EXPECT_EQ(FilesHolding(TSecretService::Shared().KeyringFolder(), plain), QStringList());
}

// Equal secrets give different stored texts, so stored values can be compared only after they are
// read back.
TEST_F(KeyringStorageTest, EachProtectionUsesAFreshSalt) {
    EXPECT_NE(Protected("same"), Protected("same"));
}

struct StoredCase {
    const char* Name;
    const char* Stored;
    // nullopt means that the value is marked but cannot be read. QString() in the "Empty" case is
    // a value that is there and empty, while {} in the last three cases is nullopt.
    std::optional<QString> Read;
};

void PrintTo(const StoredCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class StoredValueRead : public KeyringStorageTest,
                        public ::testing::WithParamInterface<StoredCase> {};

// A value without the mark is taken as plain text from before protection and comes back unchanged,
// blanks at both ends included.
TEST_P(StoredValueRead, PlainComesBackAndMarkedButUnreadableGivesNoValue) {
    EXPECT_EQ(UnprotectSecret(QString::fromUtf8(GetParam().Stored)), GetParam().Read);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredValueRead,
    ::testing::Values(StoredCase{"Empty", "", QString()},
                      StoredCase{"LegacyPlain", "oldpassword", "oldpassword"},
                      StoredCase{"LegacyWithBlanks", "  spaced out  ", "  spaced out  "},
                      StoredCase{"MarkedButDamaged", "{tovik-protected}AAAAbm90IHJlYWw=", {}},
                      StoredCase{"MarkedButNotBase64", "{tovik-protected}***", {}},
                      StoredCase{"MarkOnly", "{tovik-protected}", {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Keyring, none, keyring, each start a program of its own: the second cannot
// reach the first one's key, and says so; the third reads every password,
// since the key file made meanwhile moved into the keyring.
TEST_F(KeyringStorageTest, ThreeStartsKeyringNoneKeyringReadEveryPassword) {
    const QString first = ProbeProtect("first start");
    StartWith(false);
    // Asked before anything is protected without the keyring, so no key file exists yet and the
    // only key is in the stopped keyring.
    EXPECT_EQ(ProbeUnprotect(first), std::nullopt);
    const QString second = ProbeProtect("second start");
    EXPECT_EQ(ProbeUnprotect(second), "second start");
    ASSERT_NO_FATAL_FAILURE(StartWith(true));
    // This start finds both the keyring and the key file, and it is the one that moves the file's
    // key. The check that the file is gone has to come after it.
    const QString third = ProbeProtect("third start");
    EXPECT_FALSE(QFileInfo::exists(KeyFile()));
    // The first and second values were made under different keys, so the keyring must now hold
    // both. A move that replaced the old key would lose the first value.
    for (const auto& [stored, plain] :
         {std::pair{first, "first start"}, std::pair{second, "second start"},
          std::pair{third, "third start"}})
        EXPECT_EQ(ProbeUnprotect(stored), plain);
}

TEST_F(KeyringStorageTest, AfterAKeyringResetAStoredValueIsNotReadAsItself) {
    const QString stored = ProbeProtect("before the reset");
    ASSERT_TRUE(TSecretService::Shared().ResetKeyring());
    // The caller gets no value. Getting the stored text back would let it pass for the password.
    EXPECT_EQ(ProbeUnprotect(stored), std::nullopt);
}

TEST_F(KeyFileStorageTest, KeyFileIsMadeForTheUserAlone) {
    const QString stored = Protected("fallback");
    ASSERT_TRUE(QFileInfo::exists(KeyFile()));
    // Qt also reports the rights of the current user as ReadUser and WriteUser. They are masked
    // out, so that what remains must be exactly read and write for the owner, mode 0600.
    EXPECT_EQ(QFile::permissions(KeyFile()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ForgetProtectedStorageKey();
    EXPECT_EQ(UnprotectSecret(stored), "fallback");
}

TEST_F(KeyFileStorageTest, PlainPasswordIsInNoFile) {
    const QString plain = "Fallback-Pa55word";
    ASSERT_TRUE(WriteProtected(plain));
    EXPECT_EQ(FilesHolding(Folders.Path(), plain), QStringList());
}

// None, keyring, none: the key file's key moves into the keyring, and the
// file goes once the keyring gave it back.
TEST_F(KeyFileStorageTest, KeyFileMovesIntoTheSecretService) {
    const QString stored = Protected("made without keyring");
    // Read now, because the file no longer exists after the move.
    const QByteArray key = KeyFileText();
    ASSERT_FALSE(key.isEmpty());
    ASSERT_NO_FATAL_FAILURE(StartWith(true));
    // The first use of a key after the start does the move, so the keyring and the file are
    // checked only after this line.
    EXPECT_EQ(UnprotectSecret(stored), "made without keyring");
    // The keyring holds the same bytes as the file did, so both stores share one format.
    EXPECT_EQ(KeychainProtectionKeys(), key);
    EXPECT_FALSE(QFileInfo::exists(KeyFile()));
    EXPECT_EQ(UnprotectSecret(Protected("later")), "later");
}

TEST_F(KeyFileStorageTest, KeyFileOthersCanUseIsRefused) {
    const QString stored = Protected("private");
    // Each right is tried alone, since any one of them must be enough to refuse the file.
    // setPermissions() replaces the whole set, so the modes are 0640, 0620, 0604 and 0602, and
    // nothing is left over from the round before.
    for (const QFileDevice::Permissions extra : {QFileDevice::ReadGroup, QFileDevice::WriteGroup,
                                                 QFileDevice::ReadOther, QFileDevice::WriteOther}) {
        ASSERT_TRUE(QFile::setPermissions(KeyFile(), QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner | extra));
        // A remembered key would hide the refusal, as the file would not be looked at again.
        ForgetProtectedStorageKey();
        // A refused file is not replaced by a new key, which would cut off the values stored under
        // the old one.
        EXPECT_EQ(ProtectSecret("new"), std::nullopt);
        EXPECT_EQ(UnprotectSecret(stored), std::nullopt);
        EXPECT_TRUE(ProtectionKeyProblem().contains("can be read or written by other users"))
            << ProtectionKeyProblem().toStdString();
    }
}

TEST_F(ProtectedStorageTest, WithoutAnyKeyNothingIsProtectedAndTheProblemIsSaid) {
    TNoProtectionKey away;
    EXPECT_EQ(ProtectSecret("pw"), std::nullopt);
    // An empty secret needs no key: it stays empty and is not counted as a failure.
    EXPECT_EQ(ProtectSecret(""), QString());
    EXPECT_TRUE(ProtectionKeyProblem().contains("Unlock the keyring"))
        << ProtectionKeyProblem().toStdString();
    EXPECT_TRUE(UnkeptSecretsMessage({"the password of x"}).contains("the password of x"));
}

// Two programs start together with no key anywhere: each protects its own
// value in a process of its own; both values must read back under one key.
class FirstKeyRace : public ProtectedStorageTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        ProtectedStorageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWith(GetParam()));
    }

    // Either store gives its keys as text with one key to a line, so the same check for a line
    // break finds a second key in both.
    QByteArray StoredKeys() const { return GetParam() ? KeychainProtectionKeys() : KeyFileText(); }
};

TEST_P(FirstKeyRace, TwoProcessesEndWithOneKeyAndEveryValueReadable) {
    int lost = 0;
    for (int trial = 0; trial < TrialCount; ++trial) {
        // Each round starts with no key in either store, so both programs find none and have to
        // agree on one.
        DeleteProtectionKeys();
        std::vector<std::unique_ptr<QProcess>> programs;
        for (const char* secret : {"left", "right"}) {
            // A QProcess can be neither copied nor moved, so the vector holds pointers. Both
            // programs are started before either is waited for; waiting inside this loop would end
            // the race.
            programs.push_back(std::make_unique<QProcess>());
            programs.back()->start(TOVIK_SHELL_PROBE, {"protect", secret});
        }
        QStringList stored;
        for (auto& program : programs) {
            ASSERT_TRUE(program->waitForFinished(ProbeTimeoutMs));
            ASSERT_EQ(program->exitCode(), 0) << program->readAllStandardError().toStdString();
            // Kept in the order of the starts, so stored[0] belongs to "left" and stored[1] to
            // "right".
            stored << QString::fromUtf8(program->readAllStandardOutput());
        }
        ForgetProtectedStorageKey();
        const bool readable =
            UnprotectSecret(stored[0]) == "left" && UnprotectSecret(stored[1]) == "right";
        // Checked apart from reading: with two keys in the store both values could still be
        // readable, but the programs would not have agreed on one.
        const bool oneKey = !StoredKeys().isEmpty() && !StoredKeys().contains('\n');
        // A round counts as lost once, whichever of the two conditions failed. The loop goes on,
        // so the message at the end tells how often it happens.
        lost += !(readable && oneKey);
    }
    EXPECT_EQ(lost, 0) << "of " << TrialCount << " trials";
}

INSTANTIATE_TEST_SUITE_P(Stores, FirstKeyRace, ::testing::Values(true, false),
                         [](const auto& Info) {
                             return std::string(Info.param ? "Keyring" : "KeyFile");
                         });

} // namespace
