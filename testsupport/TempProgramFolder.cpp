/*
 * Gives a test a temporary folder, sets it as the application path for the object's lifetime and
 * offers file access by names relative to it. Write and CopyTree report failures through
 * GoogleTest's fatal assertions, which leave only the helper, so the calling test runs on.
 */
#include "TempProgramFolder.h"

#include "UUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TempProgramFolder::TempProgramFolder() {
    SetAppPath(Path());
}

TempProgramFolder::~TempProgramFolder() {
    SetAppPath(QString());
}

QString TempProgramFolder::Path() const {
    return FDir.path() + u'/';
}

void TempProgramFolder::Write(const QString& Name, const QByteArray& Bytes) const {
    QFile file(File(Name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << Name.toStdString();
    file.write(Bytes);
}

QByteArray TempProgramFolder::Read(const QString& Name) const {
    QFile file(File(Name));
    // A missing file and an empty one read alike; Exists tells them apart.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TempProgramFolder::Exists(const QString& Name) const {
    return QFileInfo::exists(File(Name));
}

QStringList TempProgramFolder::Entries() const {
    // Hidden and System keep dot files and broken links in the list.
    return QDir(Path()).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void TempProgramFolder::CopyTree(const QString& Source) const {
    QDir source(Source);
    // Only files are visited; folders arise from their paths, so an empty one is not made.
    QDirIterator it(Source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString file = it.next();
        QString target = File(source.relativeFilePath(file));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path())) << target.toStdString();
        // QFile::copy does not overwrite, so an existing target fails the test.
        ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
    }
}

QString SourceFile(const QString& RelativePath) {
    return QStringLiteral(TOVIK_SOURCE_DIR) + u'/' + RelativePath;
}
