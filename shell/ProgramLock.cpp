#include "ProgramLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace {
// Where a read-only folder's lock lies: the user's runtime folder, under a name
// made from the folder's path.
QString PerUserLockPath(const QString& Folder, const QString& Program) {
    const QByteArray key =
        QCryptographicHash::hash((Folder + Program).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/tovik-" +
           QString::fromLatin1(key) + ".lock";
}
} // namespace

TProgramFolderLock::TProgramFolderLock(const QString& Folder, const QString& Program)
    : FFolder(Folder), FProgram(Program) {}

TProgramFolderLock::~TProgramFolderLock() = default;

bool TProgramFolderLock::TakeAt(const QString& LockPath) {
    FLock = std::make_unique<QLockFile>(LockPath);
    // Only a holder that no longer runs makes a lock stale, never its age: a copy
    // may stay open for days.
    FLock->setStaleLockTime(0);
    return FLock->tryLock();
}

bool TProgramFolderLock::Take() {
    if (TakeAt(FFolder + FProgram + ".lock"))
        return true;
    if (FLock->error() == QLockFile::LockFailedError)
        return false;
    if (TakeAt(PerUserLockPath(QDir(FFolder).canonicalPath(), FProgram)))
        return true;
    // No lock can be made at all: nothing tells of another copy, and the saves
    // report their own failures.
    return FLock->error() != QLockFile::LockFailedError;
}

QString TProgramFolderLock::HeldMessage() const {
    return QString("%1 is already open from this folder:\n%2\n\nUse the window that is open: a "
                   "second copy would save over its changes.")
        .arg(FProgram, QDir::toNativeSeparators(FFolder));
}
