// tovik-directory's list files on any file, each with a save-load round trip:
// "Projects.dat" as it is, "Directories.dat" enciphered.
#include "FuzzSupport.h"
#include "UGeneral.h"
#include "UUtils.h"
#include "platform/TextFile.h"

namespace {
// What a list saves after loading the file loads back to the same lines.
template <class TList> void CheckRoundTrip(const QString& File, bool Enciphered) {
    TList loaded;
    if (!loaded.LoadAll())
        return; // kept, never replaced: tested with the list itself
    Check(loaded.SaveAll(), "a list that loaded saves");
    const QStringList saved = loaded.Lines();
    TList reloaded;
    Check(reloaded.LoadAll(), "a saved list loads");
    Check(reloaded.Lines() == saved, "a saved list loads back to the same records");
    Check(reloaded.SaveAll(), "a reloaded list saves");
    if (!Enciphered)
        Check(FileBytes(File) == EncodeWin1252(JoinLinesCRLF(saved)),
              "the file holds the records' lines");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    const bool directories = input.ConsumeBool();
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    if (directories) {
        Check(WriteDataFile(DirectoriesFile(), bytes), "a directory list can be written");
        CheckRoundTrip<TDDirectories>(DirectoriesFile(), true);
    } else {
        WriteInputFile("Projects.dat", bytes);
        CheckRoundTrip<TDProjects>(ProjectsFile(), false);
    }
    return 0;
}
