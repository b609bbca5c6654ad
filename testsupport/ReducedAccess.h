// Takes permissions away from a file or folder while the object lives, in a way
// that binds this thread even as root (tests run as root in CI): root's
// overrides of file permissions leave the thread's effective capabilities until
// the object goes.
#pragma once

#include <QFileDevice>
#include <QString>
#include <cstdint>

class ReducedAccess {
  public:
    ReducedAccess(const QString& Path, QFileDevice::Permissions Permissions);
    ~ReducedAccess();
    ReducedAccess(const ReducedAccess&) = delete;
    ReducedAccess& operator=(const ReducedAccess&) = delete;

    // Read and search only, for folders.
    static constexpr QFileDevice::Permissions ReadOnlyFolder =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner;

  private:
    QString FPath;
    QFileDevice::Permissions FOldPermissions;
    uint32_t FOldEffective[2] = {0, 0};
};
