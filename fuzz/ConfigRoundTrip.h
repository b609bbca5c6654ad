// The save-load round trip of a configuration file: a configuration loaded from
// any file saves to a file that loads back and saves to the very same bytes.
#pragma once

#include "FuzzSupport.h"
#include "UUtils.h"

template <class TConfig, class TLoad, class TSave>
void CheckSaveLoadRoundTrip(const QByteArray& Input, TLoad Load, TSave Save,
                            bool (*RoundTripHolds)(const TConfig&) = nullptr) {
    TConfig loaded;
    try {
        Check(Load(WriteInputFile("input.set", Input), loaded), "a regular file is loaded");
    } catch (const EConvertError&) {
        return; // a value that is not a number, colour or yes/no: refused with a message
    }
    const QString first = FuzzFolder() + "first.set", second = FuzzFolder() + "second.set";
    Check(Save(first, loaded), "a loaded configuration saves");
    if (RoundTripHolds && !RoundTripHolds(loaded))
        return;
    TConfig reloaded;
    Check(Load(first, reloaded), "a saved configuration loads");
    Check(Save(second, reloaded), "a reloaded configuration saves");
    Check(FileBytes(first) == FileBytes(second),
          "a saved configuration loads back to the same configuration");
}
