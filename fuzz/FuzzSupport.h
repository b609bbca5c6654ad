// What the fuzz targets share: the input as bytes, a file holding it for the
// readers of files, and checks whose failure libFuzzer keeps as a crash.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

inline QByteArray InputBytes(const uint8_t* Data, size_t Size) {
    return QByteArray(reinterpret_cast<const char*>(Data), qsizetype(Size));
}

// A property that must hold for every input; a failure aborts, so the input is kept.
inline void Check(bool Holds, const char* What) {
    if (Holds)
        return;
    std::fprintf(stderr, "check failed: %s\n", What);
    std::abort();
}

// A folder of the run's own for the files the readers take their input from.
QString FuzzFolder();
// Writes Bytes into the file Name of that folder and gives its path.
QString WriteInputFile(const QString& Name, const QByteArray& Bytes);

// A name of 1 to MaxLength characters drawn from Letters.
QString NameFrom(FuzzedDataProvider& Input, const char* Letters, int MaxLength);
// The whole file, or nothing.
QByteArray FileBytes(const QString& Path);

// Targets that load the programs' own files also link ProgramFolderStart.cpp:
// an application object, the run's folder as the program folder, and a per-user
// key of the run's own for the passwords the files keep protected.
