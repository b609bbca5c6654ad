// A real Secret Service for tests: a private D-Bus session bus with an unlocked
// gnome-keyring, both started for this test process. The process's bus
// address points at it, so the first Secret Service call of the code under
// test must come after Shared(). The bus has no service activation: a stopped
// keyring stays away, which is how tests see "no Secret Service answers".
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TServerProcess;

class TSecretService {
  public:
    // Started at the first call, stopped when the application object goes.
    static TSecretService& Shared();

    bool Running() const;
    bool StartKeyring();
    void StopKeyring();
    // Started again with an empty keyring, as after the user reset it.
    bool ResetKeyring();
    // The folder where the keyring keeps its files.
    QString KeyringFolder() const;
    // Why the bus or the keyring last failed to start.
    QString Error() const { return FError; }

  private:
    TSecretService();
    ~TSecretService();
    bool StartBus();
    bool StartKeyringOnce();
    void StopAll();

    QTemporaryDir FHome;
    QString FBusAddress;
    QString FError;
    std::unique_ptr<TServerProcess> FBus;
    std::unique_ptr<TServerProcess> FKeyring;
};

// The keys the Secret Service holds for protected values, one a line; empty
// when it holds none or does not answer.
QByteArray KeychainProtectionKeys();
// The user's protection keys go, from the Secret Service and the key file, as
// a reset keyring leaves them: the next key fetched is a new one.
void DeleteProtectionKeys();
// Plain protected under a key that is gone afterwards (see DeleteProtectionKeys).
QString ProtectedUnderALostKey(const QString& Plain);

// While it lives, no key for protected values can be had: the keyring is
// stopped and the key file's folder cannot be made. The keyring comes back after.
class TNoProtectionKey {
  public:
    TNoProtectionKey();
    ~TNoProtectionKey();

  private:
    QTemporaryDir FFolder;
    QByteArray FConfigHome;
};
