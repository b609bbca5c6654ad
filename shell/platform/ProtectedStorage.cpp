#include "ProtectedStorage.h"

#include "AesLib.h"
#include "UUtils.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

namespace {
const QString Mark = QStringLiteral("{tovik-protected}");
constexpr int KeyBytes = 32;
constexpr int CipherBufferSize = 4096;
// Making the first key takes a moment; another program may hold the lock that long.
constexpr int LockWaitMs = 60000;

// The user's keys, the one that protects new values first; the others only
// read values protected while they were in use.
using TKeys = QList<QByteArray>;

struct TUserKeys {
    TKeys Keys;
    QString Problem; // why there is no key, when Keys is empty
    bool KeychainAnswers = false;
    bool FileToMove = false; // a key file whose keys the Secret Service does not hold yet
    bool Refused = false;    // a key file that must not be used, nor replaced
};

std::optional<TUserKeys> Cached;

QString KeyFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tovik";
}

QByteArray NewKey() {
    QByteArray key(KeyBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(key.data()),
                                          KeyBytes / int(sizeof(quint32)));
    return key.toBase64();
}

TKeys KeysOf(const QByteArray& Text) {
    TKeys keys;
    for (const QByteArray& key : Text.split('\n'))
        if (!key.trimmed().isEmpty() && !keys.contains(key.trimmed()))
            keys << key.trimmed();
    return keys;
}

QByteArray TextOf(const TKeys& Keys) {
    return Keys.join('\n');
}

TKeys Merged(TKeys First, const TKeys& Then) {
    for (const QByteArray& key : Then)
        if (!First.contains(key))
            First << key;
    return First;
}

void RunJob(QKeychain::Job& Job) {
    QEventLoop loop;
    QObject::connect(&Job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    Job.setAutoDelete(false);
    Job.start();
    loop.exec();
}

// The keys in the Secret Service; no value when none answers (not running,
// locked, or the user refused).
std::optional<TKeys> ReadKeychainKeys() {
    QKeychain::ReadPasswordJob job(ProtectionKeychainService);
    job.setKey(ProtectionKeychainKey);
    RunJob(job);
    if (job.error() == QKeychain::EntryNotFound)
        return TKeys();
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return KeysOf(job.textData().toLatin1());
}

// True once the Secret Service holds Keys, read back.
bool WriteKeychainKeys(const TKeys& Keys) {
    QKeychain::WritePasswordJob job(ProtectionKeychainService);
    job.setKey(ProtectionKeychainKey);
    job.setTextData(QString::fromLatin1(TextOf(Keys)));
    RunJob(job);
    return job.error() == QKeychain::NoError && ReadKeychainKeys() == Keys;
}

struct TKeyFile {
    TKeys Keys;
    QString Problem;
};

bool OthersMayUse(const QString& Path) {
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    return QFile::permissions(Path) & others;
}

// The keys of the key file; none when there is no file. A file that others
// can read or write is refused.
TKeyFile ReadKeyFile() {
    const QString path = ProtectionKeyFilePath();
    if (!QFileInfo::exists(path))
        return {};
    if (OthersMayUse(path))
        return {{},
                QString("The key file %1 can be read or written by other users, so it is not "
                        "used. Make it readable and writable by you alone (chmod 600) and start "
                        "the program again.")
                    .arg(QDir::toNativeSeparators(path))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QString("The key file %1 cannot be read.").arg(QDir::toNativeSeparators(path))};
    return {KeysOf(file.readAll()), {}};
}

// Written whole beside the old one and then put in its place, for the user alone.
bool WriteKeyFile(const TKeys& Keys) {
    const QString path = ProtectionKeyFilePath();
    const QString next = path + ".new";
    QFile::remove(next);
    QFile file(next);
    const QByteArray text = TextOf(Keys);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(text) != text.size() || !file.flush()) {
        file.remove();
        return false;
    }
    file.close();
    QFile::remove(path);
    return QFile::rename(next, path);
}

QString NoKeyProblem() {
    return QString("No Secret Service answers (the keyring may be locked or not running) and no "
                   "key file can be made in %1. Unlock the keyring, or make that folder "
                   "writable, and start the program again.")
        .arg(QDir::toNativeSeparators(KeyFolder()));
}

// What the user has: the Secret Service's keys first, then a key file's. A key
// file's keys move into the Secret Service when it answers (MayMove); the file
// goes only once the Secret Service gave them back.
TUserKeys CurrentKeys(bool MayMove) {
    const TKeyFile file = ReadKeyFile();
    if (!file.Problem.isEmpty())
        return {{}, file.Problem, false, false, true};
    const std::optional<TKeys> keychain = ReadKeychainKeys();
    if (!keychain)
        return {file.Keys, file.Keys.isEmpty() ? NoKeyProblem() : QString(), false, false, false};
    TUserKeys keys{Merged(*keychain, file.Keys), {}, true, !file.Keys.isEmpty(), false};
    if (MayMove && keys.FileToMove && WriteKeychainKeys(keys.Keys))
        keys.FileToMove = !QFile::remove(ProtectionKeyFilePath());
    return keys;
}

// Under the lock the keys are read again: another program may have made the
// first key, or moved the key file, meanwhile. The first key goes into the
// Secret Service, or else into the key file.
TUserKeys KeysUnderLock() {
    QLockFile lock(ProtectionKeyFilePath() + ".lock");
    const bool locked = QDir().mkpath(KeyFolder()) && lock.tryLock(LockWaitMs);
    const TUserKeys keys = CurrentKeys(locked);
    if (!keys.Keys.isEmpty() || keys.Refused)
        return keys;
    const TKeys made{NewKey()};
    if (keys.KeychainAnswers && WriteKeychainKeys(made))
        return {made, {}, true, false, false};
    // Without the lock two programs could each make a key file.
    if (locked && WriteKeyFile(made))
        return {made, {}, false, false, false};
    return {{}, NoKeyProblem(), false, false, false};
}

TUserKeys FetchKeys() {
    const TUserKeys keys = CurrentKeys(false);
    if (keys.Refused || (!keys.Keys.isEmpty() && !keys.FileToMove))
        return keys;
    return KeysUnderLock();
}

// Fetched once; a missing key is not asked for again at every save (a locked
// keyring would prompt each time).
const TUserKeys& UserKeys() {
    if (!Cached)
        Cached = FetchKeys();
    return *Cached;
}

bool RunCipher(const QByteArray& Key, const QByteArray& In, QByteArray& Out, bool Encipher) {
    TEncryption cipher(Key, CipherBufferSize);
    return Encipher ? EncipherBytes(cipher, In, Out) : DecipherBytes(cipher, In, Out);
}

QString Listed(const QStringList& What) {
    return "- " + What.join("\n- ");
}
} // namespace

const QString ProtectionKeychainService = QStringLiteral("tovik");
const QString ProtectionKeychainKey = QStringLiteral("protected-storage-key");

QString ProtectionKeyFilePath() {
    return KeyFolder() + "/protected-storage.key";
}

bool IsProtectedSecret(const QString& Stored) {
    return Stored.startsWith(Mark);
}

std::optional<QString> ProtectSecret(const QString& Plain) {
    if (Plain.isEmpty())
        return Plain;
    QByteArray sealed;
    const TKeys& keys = UserKeys().Keys;
    if (keys.isEmpty() || !RunCipher(keys.first(), Plain.toUtf8(), sealed, true))
        return std::nullopt;
    return Mark + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> UnprotectSecret(const QString& Stored) {
    if (!IsProtectedSecret(Stored))
        return Stored;
    const QByteArray sealed = QByteArray::fromBase64(Stored.mid(Mark.size()).toLatin1());
    for (const QByteArray& key : UserKeys().Keys) {
        QByteArray plain;
        if (RunCipher(key, sealed, plain, false))
            return QString::fromUtf8(plain);
    }
    return std::nullopt;
}

QString ProtectionKeyProblem() {
    return UserKeys().Problem;
}

QString UnreadableSecretsMessage(const QStringList& What) {
    const bool one = What.size() == 1;
    const QString problem = ProtectionKeyProblem();
    return QString("%1 could not be read, since %2 protected with a key that this user no "
                   "longer has at hand (the keyring may be locked, or it was reset):\n%3\n\n"
                   "Please enter %4 again; until then the stored value is kept as it is.%5")
        .arg(one ? "This" : "These", one ? "it was" : "they were", Listed(What),
             one ? "it" : "them", problem.isEmpty() ? QString() : "\n\n" + problem);
}

QString UnkeptSecretsMessage(const QStringList& What) {
    return QString("%1 could not be saved, since no key can be had to protect it:\n%2\n\n"
                   "Everything else is saved. %3")
        .arg(What.size() == 1 ? "This" : "These", Listed(What), ProtectionKeyProblem());
}

void ForgetProtectedStorageKey() {
    Cached.reset();
}
