#include "SecretService.h"

#include "ServerProcess.h"
#include "platform/ProtectedStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <qt6keychain/keychain.h>

namespace {
// A loaded machine (two suites at once) can take long to start a daemon.
constexpr int StartTimeoutMs = 180000;
// Now and then a keyring owns its name on the bus but never brings up its
// collection: such a keyring is stopped and started again.
constexpr int KeyringAttempts = 4;
constexpr int KeyringAttemptMs = StartTimeoutMs / KeyringAttempts;
// One call that gets no answer must not use up a keyring attempt.
const QString ReplyTimeout = "--reply-timeout=10000";

// A session bus that lets everyone talk and own names, and activates nothing.
const char* const BusConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// One call on the session bus; its printed reply, empty when it failed.
QByteArray BusReply(const QStringList& Call) {
    QProcess probe;
    probe.start("dbus-send", QStringList{"--session", "--print-reply", ReplyTimeout} + Call);
    if (!probe.waitForFinished(StartTimeoutMs) || probe.exitCode() != 0)
        return {};
    return probe.readAllStandardOutput();
}

void RunJob(QKeychain::Job& Job) {
    QEventLoop loop;
    QObject::connect(&Job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    Job.setAutoDelete(false);
    Job.setKey(ProtectionKeychainKey);
    Job.start();
    loop.exec();
}

bool WriteFile(const QString& Path, const QByteArray& Bytes) {
    QFile file(Path);
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}
} // namespace

TSecretService& TSecretService::Shared() {
    static TSecretService* service = [] {
        auto* created = new TSecretService;
        qAddPostRoutine([] { Shared().StopAll(); });
        return created;
    }();
    return *service;
}

// In the system temporary folder, whatever a test made of TMPDIR: the socket
// path must stay short, and the service outlives every test.
TSecretService::TSecretService() : FHome("/tmp/tovik-secrets-XXXXXX") {
    QDir home(FHome.path());
    for (const char* folder : {"run", "data", "config", "cache"})
        home.mkpath(folder);
    QFile::setPermissions(FHome.filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (StartBus())
        StartKeyring();
}

TSecretService::~TSecretService() = default;

bool TSecretService::StartBus() {
    const QString socket = FHome.filePath("bus");
    const QString config = FHome.filePath("bus.conf");
    if (!WriteFile(config, QString::fromUtf8(BusConfig).arg(socket).toUtf8()))
        return false;
    FBus = std::make_unique<TServerProcess>(FHome.filePath("bus.log"));
    if (!FBus->Start(
            "dbus-daemon", {"--nofork", "--config-file=" + config},
            [&] { return QFileInfo::exists(socket); }, StartTimeoutMs)) {
        FError = FBus->Error();
        return false;
    }
    FBusAddress = "unix:path=" + socket;
    qputenv("DBUS_SESSION_BUS_ADDRESS", FBusAddress.toUtf8());
    return true;
}

// Answering means more than owning the name: the keyring's default collection,
// where new secrets go, must be there.
bool TSecretService::Running() const {
    if (FBusAddress.isEmpty())
        return false;
    return BusReply({"--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
                     "org.freedesktop.Secret.Service.ReadAlias", "string:default"})
        .contains("/org/freedesktop/secrets/collection/");
}

// An empty line on standard input is the login keyring's password: the daemon
// makes that keyring and unlocks it, so no prompt ever appears.
bool TSecretService::StartKeyring() {
    for (int attempt = 0; attempt < KeyringAttempts; ++attempt)
        if (StartKeyringOnce())
            return true;
    return false;
}

bool TSecretService::StartKeyringOnce() {
    const QString password = FHome.filePath("keyring-password");
    if (FBusAddress.isEmpty() || !WriteFile(password, "\n"))
        return false;
    FKeyring = std::make_unique<TServerProcess>(FHome.filePath("keyring.log"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", FHome.path());
    env.insert("XDG_RUNTIME_DIR", FHome.filePath("run"));
    env.insert("XDG_DATA_HOME", FHome.filePath("data"));
    env.insert("XDG_CONFIG_HOME", FHome.filePath("config"));
    env.insert("XDG_CACHE_HOME", FHome.filePath("cache"));
    FKeyring->Process().setProcessEnvironment(env);
    FKeyring->Process().setStandardInputFile(password);
    if (FKeyring->Start(
            "gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"},
            [this] { return Running(); }, KeyringAttemptMs))
        return true;
    FError = FKeyring->Error();
    FKeyring.reset();
    return false;
}

void TSecretService::StopKeyring() {
    FKeyring.reset();
}

bool TSecretService::ResetKeyring() {
    StopKeyring();
    QDir(KeyringFolder()).removeRecursively();
    return StartKeyring();
}

QString TSecretService::KeyringFolder() const {
    return FHome.filePath("data/keyrings");
}

void TSecretService::StopAll() {
    FKeyring.reset();
    FBus.reset();
    FHome.remove();
}

TNoProtectionKey::TNoProtectionKey() : FConfigHome(qgetenv("XDG_CONFIG_HOME")) {
    TSecretService::Shared().StopKeyring();
    const QString notAFolder = FFolder.filePath("not-a-folder");
    WriteFile(notAFolder, "");
    qputenv("XDG_CONFIG_HOME", notAFolder.toUtf8());
    ForgetProtectedStorageKey();
}

TNoProtectionKey::~TNoProtectionKey() {
    qputenv("XDG_CONFIG_HOME", FConfigHome);
    ForgetProtectedStorageKey();
    TSecretService::Shared().StartKeyring();
}

QByteArray KeychainProtectionKeys() {
    QKeychain::ReadPasswordJob job(ProtectionKeychainService);
    RunJob(job);
    return job.textData().toLatin1();
}

void DeleteProtectionKeys() {
    QKeychain::DeletePasswordJob job(ProtectionKeychainService);
    RunJob(job);
    QFile::remove(ProtectionKeyFilePath());
    ForgetProtectedStorageKey();
}

QString ProtectedUnderALostKey(const QString& Plain) {
    ForgetProtectedStorageKey();
    const QString sealed = ProtectSecret(Plain).value_or(QString());
    DeleteProtectionKeys();
    return sealed;
}
