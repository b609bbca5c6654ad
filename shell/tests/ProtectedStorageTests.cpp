#include "SecretService.h"
#include "TempUserFolders.h"
#include "platform/ProtectedStorage.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

const QString KeyFileName = "tovik/protected-storage.key";

// Every file under the folder that holds Needle (as UTF-8 or UTF-16).
QStringList FilesHolding(const QString& Folder, const QString& Needle) {
    QStringList found;
    QDirIterator it(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        const QByteArray wide(reinterpret_cast<const char*>(Needle.utf16()), Needle.size() * 2);
        if (bytes.contains(Needle.toUtf8()) || bytes.contains(wide))
            found << file.fileName();
    }
    return found;
}

class ProtectedStorageTest : public ::testing::Test {
  protected:
    void SetUp() override { ForgetProtectedStorageKey(); }
    void TearDown() override { ForgetProtectedStorageKey(); }

    // A file of the user's that keeps the protected value, as the programs' files do.
    bool WriteProtected(const QString& Plain) const {
        QFile out(Folders.Path() + "/stored.txt");
        return out.open(QIODevice::WriteOnly) && out.write(ProtectSecret(Plain).toUtf8()) > 0;
    }

    QString KeyFile() const { return Folders.ConfigFolder() + "/" + KeyFileName; }

    TempUserFolders Folders;
};

// With a Secret Service that answers.
class KeyringStorageTest : public ProtectedStorageTest {
  protected:
    void SetUp() override {
        ProtectedStorageTest::SetUp();
        TSecretService& service = TSecretService::Shared();
        if (!service.Running()) {
            ASSERT_TRUE(service.StartKeyring());
        }
    }
};

// With no Secret Service at all: the key goes into the key file.
class KeyFileStorageTest : public ProtectedStorageTest {
  protected:
    void SetUp() override {
        ProtectedStorageTest::SetUp();
        TSecretService::Shared().StopKeyring();
        ASSERT_FALSE(TSecretService::Shared().Running());
    }
};

class SecretRoundTrip : public KeyringStorageTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(SecretRoundTrip, ComesBackExactlyAndStoresAsOneMarkedLine) {
    const QString plain = QString::fromUtf8(GetParam());
    const QString stored = ProtectSecret(plain);
    EXPECT_TRUE(IsProtectedSecret(stored));
    EXPECT_FALSE(stored.contains(plain));
    for (QChar banned : {u'^', u'\r', u'\n'})
        EXPECT_FALSE(stored.contains(banned));
    EXPECT_EQ(UnprotectSecret(stored), plain);
}

INSTANTIATE_TEST_SUITE_P(Secrets, SecretRoundTrip,
                         ::testing::Values("s3cret", "with ^ caret and \"quotes\"",
                                           "line\r\nbreaks\n", "Grüße – пароль – 日本 🎉",
                                           "a rather long pass phrase of more than forty-eight "
                                           "characters, to cross every block"));

TEST_F(KeyringStorageTest, KeyComesFromTheSecretServiceNotFromAFile) {
    const QString stored = ProtectSecret("hunter2");
    ForgetProtectedStorageKey();
    EXPECT_EQ(UnprotectSecret(stored), "hunter2");
    EXPECT_FALSE(QFileInfo::exists(KeyFile()));
}

TEST_F(KeyringStorageTest, PlainPasswordIsInNoFileOfTheUserOrTheKeyring) {
    const QString plain = "Plain-Pa55word";
    ASSERT_TRUE(WriteProtected(plain));
    EXPECT_EQ(FilesHolding(Folders.Path(), plain), QStringList());
    EXPECT_EQ(FilesHolding(TSecretService::Shared().KeyringFolder(), plain), QStringList());
}

TEST_F(KeyringStorageTest, EachProtectionUsesAFreshSalt) {
    EXPECT_NE(ProtectSecret("same"), ProtectSecret("same"));
}

struct UnchangedCase {
    const char* Name;
    const char* Stored;
};

class StoredValueKeptAsIs : public KeyringStorageTest,
                            public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(StoredValueKeptAsIs, UnprotectAndProtectLeaveIt) {
    const QString stored = QString::fromUtf8(GetParam().Stored);
    EXPECT_EQ(UnprotectSecret(stored), stored);
    if (stored.isEmpty() || IsProtectedSecret(stored)) {
        EXPECT_EQ(ProtectSecret(stored), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredValueKeptAsIs,
    ::testing::Values(UnchangedCase{"Empty", ""}, UnchangedCase{"LegacyPlain", "oldpassword"},
                      UnchangedCase{"LegacyWithBlanks", "  spaced out  "},
                      UnchangedCase{"MarkedButDamaged", "{tovik-protected}AAAAbm90IHJlYWw="},
                      UnchangedCase{"MarkedButNotBase64", "{tovik-protected}***"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(KeyringStorageTest, ValueOfAnotherUsersKeyStaysAsStored) {
    const QString stored = ProtectSecret("mine");
    TSecretService::Shared().StopKeyring();
    ForgetProtectedStorageKey();
    // Now a key file with another key answers.
    EXPECT_EQ(UnprotectSecret(stored), stored);
}

TEST_F(KeyFileStorageTest, KeyFileIsMadeForTheUserAlone) {
    const QString stored = ProtectSecret("fallback");
    ASSERT_TRUE(QFileInfo::exists(KeyFile()));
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

} // namespace
