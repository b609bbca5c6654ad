// The start of the targets that load the programs' own files (see FuzzSupport.h).
#include "FuzzSupport.h"
#include "UUtils.h"

#include <QCoreApplication>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    // No Secret Service: the key goes into a key file there.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    new QCoreApplication(*argc, *argv);
    SetAppPath(FuzzFolder());
    return 0;
}
