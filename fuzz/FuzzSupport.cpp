/*
 * Gives the fuzz targets one temporary folder per process and the helpers that put input files
 * there, read files back and draw names from the input.
 */
#include "FuzzSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

QString FuzzFolder() {
    static QTemporaryDir folder;
    return folder.path() + u'/';
}

QString WriteInputFile(const QString& Name, const QByteArray& Bytes) {
    const QString path = FuzzFolder() + Name;
    QFile file(path);
    // Files outlive a single input, so an earlier, longer one must be truncated.
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(Bytes) == Bytes.size(),
          "the input file can be written");
    return path;
}

QString NameFrom(FuzzedDataProvider& Input, const char* Letters, int MaxLength) {
    const size_t count = std::strlen(Letters);
    QString name;
    const auto length = Input.ConsumeIntegralInRange<int>(1, MaxLength);
    for (int i = 0; i < length; ++i)
        name += QChar(Letters[Input.ConsumeIntegralInRange<size_t>(0, count - 1)]);
    return name;
}

QByteArray FileBytes(const QString& Path) {
    QFile file(Path);
    // A file that can't be opened looks the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
