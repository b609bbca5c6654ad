/*
 * Changes a path's permissions and drops the thread's capabilities that would override them; the
 * destructor undoes both in reverse. Header pid 0 means the calling thread, so the object must go
 * on the thread that made it.
 */
#include "ReducedAccess.h"

#include <QFile>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
struct Capabilities {
    __user_cap_header_struct Header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Data[2]{};
};

Capabilities ThreadCapabilities() {
    Capabilities caps;
    syscall(SYS_capget, &caps.Header, caps.Data);
    return caps;
}

void SetEffective(const uint32_t Effective[2]) {
    Capabilities caps = ThreadCapabilities();
    // The other sets go back as they were read.
    caps.Data[0].effective = Effective[0];
    caps.Data[1].effective = Effective[1];
    syscall(SYS_capset, &caps.Header, caps.Data);
}

constexpr uint32_t Bit(int Capability) {
    return 1u << Capability;
}
} // namespace

ReducedAccess::ReducedAccess(const QString& Path, QFileDevice::Permissions Permissions)
    : FPath(Path), FOldPermissions(QFile::permissions(Path)) {
    Capabilities caps = ThreadCapabilities();
    FOldEffective[0] = caps.Data[0].effective;
    FOldEffective[1] = caps.Data[1].effective;
    // Only the effective set changes: the permitted set keeps them for the way back.
    const uint32_t overrides = Bit(CAP_DAC_OVERRIDE) | Bit(CAP_DAC_READ_SEARCH) | Bit(CAP_FOWNER);
    // The three bits are 2, 4 and 8, so an effective word of 0xFF becomes 0xF1.
    const uint32_t reduced[2] = {FOldEffective[0] & ~overrides, FOldEffective[1]};
    // The mode changes while CAP_FOWNER is still effective: another owner's file needs it, here
    // and on the way back.
    QFile::setPermissions(Path, Permissions);
    SetEffective(reduced);
}

ReducedAccess::~ReducedAccess() {
    SetEffective(FOldEffective);
    QFile::setPermissions(FPath, FOldPermissions);
}
