#include "ProtectedStorage.h"

#include "AesLib.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <optional>
#include <qt6keychain/keychain.h>

namespace {
const QString Mark = QStringLiteral("{tovik-protected}");
const QString KeychainService = QStringLiteral("tovik");
const QString KeychainKey = QStringLiteral("protected-storage-key");
constexpr int KeyBytes = 32;
constexpr int CipherBufferSize = 4096;

std::optional<QByteArray> CachedKey;

QString KeyFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/tovik/protected-storage.key";
}

QByteArray NewKey() {
    QByteArray key(KeyBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()),
                                          KeyBytes / int(sizeof(quint32)));
    return key.toBase64();
}

void RunJob(QKeychain::Job& Job) {
    QEventLoop loop;
    QObject::connect(&Job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    Job.setAutoDelete(false);
    Job.start();
    loop.exec();
}

enum class TKeychainAnswer { Found, Missing, NoService };

TKeychainAnswer ReadKeychainKey(QByteArray& Key) {
    QKeychain::ReadPasswordJob job(KeychainService);
    job.setKey(KeychainKey);
    RunJob(job);
    if (job.error() == QKeychain::EntryNotFound)
        return TKeychainAnswer::Missing;
    if (job.error() != QKeychain::NoError || job.textData().isEmpty())
        return TKeychainAnswer::NoService;
    Key = job.textData().toLatin1();
    return TKeychainAnswer::Found;
}

bool WriteKeychainKey(const QByteArray& Key) {
    QKeychain::WritePasswordJob job(KeychainService);
    job.setKey(KeychainKey);
    job.setTextData(QString::fromLatin1(Key));
    RunJob(job);
    return job.error() == QKeychain::NoError;
}

bool ReadKeyFile(QByteArray& Key) {
    QFile file(KeyFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Key = file.readAll().trimmed();
    return !Key.isEmpty();
}

// Created exclusively with mode 0600; when another run made it first, its key wins.
QByteArray KeyFromKeyFile() {
    QByteArray key;
    if (ReadKeyFile(key))
        return key;
    QDir().mkpath(QFileInfo(KeyFilePath()).path());
    QFile file(KeyFilePath());
    key = NewKey();
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (file.write(key) == key.size() && file.flush())
            return key;
        file.remove();
        return QByteArray();
    }
    return ReadKeyFile(key) ? key : QByteArray();
}

// The Secret Service first; a key file made while it did not answer stays in use.
QByteArray FetchKey() {
    QByteArray key;
    switch (ReadKeychainKey(key)) {
    case TKeychainAnswer::Found:
        return key;
    case TKeychainAnswer::Missing:
        if (ReadKeyFile(key))
            return key;
        key = NewKey();
        return WriteKeychainKey(key) ? key : KeyFromKeyFile();
    case TKeychainAnswer::NoService:
        break;
    }
    return KeyFromKeyFile();
}

const QByteArray& UserKey() {
    if (!CachedKey || CachedKey->isEmpty())
        CachedKey = FetchKey();
    return *CachedKey;
}
// Enciphers or deciphers In under the user's key; false without a key or when
// In does not decipher.
bool RunCipher(QByteArray In, QByteArray& Out, bool Encipher) {
    if (UserKey().isEmpty())
        return false;
    QBuffer src(&In);
    QBuffer dst(&Out);
    src.open(QIODevice::ReadOnly);
    dst.open(QIODevice::WriteOnly);
    TEncryption cipher(UserKey(), CipherBufferSize);
    return Encipher ? cipher.EncryptStream(src, dst) : cipher.DecryptStream(src, &dst, In.size());
}
} // namespace

bool IsProtectedSecret(const QString& Stored) {
    return Stored.startsWith(Mark);
}

QString ProtectSecret(const QString& Plain) {
    QByteArray sealed;
    if (Plain.isEmpty() || IsProtectedSecret(Plain) || !RunCipher(Plain.toUtf8(), sealed, true))
        return Plain;
    return Mark + QString::fromLatin1(sealed.toBase64());
}

QString UnprotectSecret(const QString& Stored) {
    QByteArray plain;
    if (!IsProtectedSecret(Stored) ||
        !RunCipher(QByteArray::fromBase64(Stored.mid(Mark.size()).toLatin1()), plain, false))
        return Stored;
    return QString::fromUtf8(plain);
}

void ForgetProtectedStorageKey() {
    CachedKey.reset();
}
