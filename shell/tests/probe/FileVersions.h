// Whole versions of a file for the crash tests: the probe saves them, the tests
// tell a whole version from a torn one.
#pragma once

#include "UUtils.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QStringList>

// Large enough that a save takes a while, so that a kill lands inside it.
const int LinesPerVersion = 40000;
const int KeysPerVersion = 500;

inline QStringList VersionLines(int Version) {
    QStringList lines;
    for (int i = 0; i < LinesPerVersion; ++i)
        lines << QString("version %1 line %2").arg(Version).arg(i);
    lines << QString("end of version %1").arg(Version);
    return lines;
}

// The version the lines hold whole, or -1.
inline int WholeVersion(const QStringList& Lines) {
    if (Lines.size() != LinesPerVersion + 1 || !Lines.last().startsWith("end of version "))
        return -1;
    const int version = Lines.last().mid(15).toInt();
    return Lines == VersionLines(version) ? version : -1;
}

inline bool WriteIniVersion(const QString& File, int Version) {
    TIniFile ini(File);
    for (int i = 0; i < KeysPerVersion; ++i)
        ini.WriteInteger("Settings", "Key" + QString::number(i), Version);
    return ini.UpdateFile();
}

// The version every key holds, or -1 when they differ or one is missing.
inline int WholeIniVersion(const QString& File) {
    TIniFile ini(File);
    const int version = ini.ReadInteger("Settings", "Key0", -1);
    for (int i = 1; i < KeysPerVersion; ++i)
        if (ini.ReadInteger("Settings", "Key" + QString::number(i), -2) != version)
            return -1;
    return version;
}

// Saves the version through the routine of that kind: "text", "data" or "ini".
inline bool SaveVersion(const QString& Kind, const QString& File, int Version) {
    if (Kind == "text")
        return WriteTextLines(File, VersionLines(Version));
    if (Kind == "data")
        return WriteDataFile(File, EncodeWin1252(JoinLinesCRLF(VersionLines(Version))));
    return WriteIniVersion(File, Version);
}

// The version the file holds whole, or -1.
inline int SavedVersion(const QString& Kind, const QString& File) {
    if (Kind == "ini")
        return WholeIniVersion(File);
    QByteArray bytes;
    if (Kind == "data") {
        TDataFileText data = ReadDataFile(File);
        if (!data.Whole)
            return -1;
        bytes = data.Plain;
    } else if (!ReadFileBytes(File, bytes)) {
        return -1;
    }
    return WholeVersion(SplitLines(DecodeWin1252(bytes)));
}
