#include "SaveFile.h"

#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// QSaveFile names its temporary file after the target, a dot and six random
// letters of both cases. Six letters all of one case are left alone: far more
// likely a word someone chose (".backup", ".unread") than what Qt drew.
bool IsLeftoverName(const QString& Name, const QString& TargetName) {
    if (Name.size() != TargetName.size() + 7 || !Name.startsWith(TargetName + u'.'))
        return false;
    bool upper = false, lower = false;
    for (QChar c : Name.last(6)) {
        if (c.unicode() > 127 || !c.isLetter())
            return false;
        upper |= c.isUpper();
        lower |= c.isLower();
    }
    return upper && lower;
}

// A save that is still running holds the lock on its file: only one that nobody
// holds is gone.
void RemoveIfUnheld(const QString& Path) {
    const QByteArray name = QFile::encodeName(Path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(fd);
}

// The temporary files that QSaveFile left beside Target and that no running save holds.
void RemoveSaveLeftovers(const QString& Target) {
    const QFileInfo target(Target);
    const QDir folder = target.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (IsLeftoverName(name, target.fileName()))
            RemoveIfUnheld(folder.filePath(name));
}
} // namespace

bool OpenSaveFile(QSaveFile& File, QString* Error) {
    RemoveSaveLeftovers(File.fileName());
    if (!File.open(QIODevice::WriteOnly))
        return FailWith(Error, File.errorString());
    // A file this copy has just made: the lock is always granted, and held until it closes.
    ::flock(File.handle(), LOCK_EX | LOCK_NB);
    return true;
}
