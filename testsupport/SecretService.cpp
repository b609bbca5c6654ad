#include "SecretService.h"

#include "ServerProcess.h"
#include "platform/ProtectedStorage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
constexpr int StartTimeoutMs = 15000;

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
            [&] { return QFileInfo::exists(socket); }, StartTimeoutMs))
        return false;
    FBusAddress = "unix:path=" + socket;
    qputenv("DBUS_SESSION_BUS_ADDRESS", FBusAddress.toUtf8());
    return true;
}

bool TSecretService::Running() const {
    if (FBusAddress.isEmpty())
        return false;
    QProcess probe;
    probe.start("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus",
                              "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                              "string:org.freedesktop.secrets"});
    return probe.waitForFinished(StartTimeoutMs) &&
           probe.readAllStandardOutput().contains("boolean true");
}

// An empty line on standard input is the login keyring's password: the daemon
// makes that keyring and unlocks it, so no prompt ever appears.
bool TSecretService::StartKeyring() {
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
    return FKeyring->Start(
        "gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"},
        [this] { return Running(); }, StartTimeoutMs);
}

void TSecretService::StopKeyring() {
    FKeyring.reset();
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
