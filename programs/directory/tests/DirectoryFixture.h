// What the directory organiser's tests share: a program folder, fresh user
// folders, a real Secret Service for the passwords, and the list files.
#pragma once

#include "SecretService.h"
#include "TempProgramFolder.h"
#include "TempUserFolders.h"
#include "UGeneral.h"
#include "UUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>

class DirectoryTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TSecretService::Shared().Running())
            << TSecretService::Shared().Error().toStdString();
    }

    // Enciphers the plain text as the folder's "Directories.dat".
    void WriteDirectories(const QByteArray& Plain) const {
        QTemporaryFile plain;
        ASSERT_TRUE(plain.open());
        plain.write(Plain);
        plain.flush();
        ASSERT_TRUE(EncryptDataFile(plain.fileName(), Folder.File("Directories.dat")));
    }

    // The plain text of "Directories.dat"; Ok false when it does not decipher.
    QByteArray PlainDirectories(bool* Ok = nullptr) const {
        QTemporaryFile plain;
        plain.open();
        const bool deciphered = DecryptDataFile(Folder.File("Directories.dat"), plain.fileName());
        if (Ok)
            *Ok = deciphered;
        return plain.readAll();
    }

    // Plain copies left in the temporary folder or the program folder.
    QStringList PlainCopiesLeft() const {
        return QDir(User.TempFolder()).entryList(QDir::Files) +
               QDir(Folder.Path()).entryList({"*.sim"}, QDir::Files);
    }

    TempUserFolders User;
    TempProgramFolder Folder;
};
