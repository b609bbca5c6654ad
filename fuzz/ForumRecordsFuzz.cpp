// tovik-forum's record files on any file: "Messages.dat" and "Forums.dat" with a
// save-load round trip, "Formats.dat" with the message formatter over its templates.
#include "FuzzSupport.h"
#include "UFormatter.h"
#include "UForums.h"
#include "UUtils.h"

namespace {
// What a list saves after loading the file loads back and saves the same.
template <class TList> void CheckRoundTrip(const QString& FileName) {
    try {
        TList loaded;
        loaded.LoadAll();
        loaded.SaveAll();
        const QByteArray saved = FileBytes(FuzzFolder() + FileName);
        TList reloaded;
        reloaded.LoadAll();
        Check(reloaded.Count() == loaded.Count(), "a saved list loads back every record");
        reloaded.SaveAll();
        Check(FileBytes(FuzzFolder() + FileName) == saved,
              "a saved list loads back to the same records");
    } catch (const EFileError&) {
    }
}

void CheckFormats(const QString& Message) {
    TFormats formats;
    formats.LoadAll();
    Check(ApplyFormat(Message, nullptr) == Message, "without a template the text stays");
    for (int i = 0; i < formats.Count(); ++i)
        ApplyFormat(Message, formats.Objects(i));
    TemplateNames(formats);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    const int kind = input.ConsumeIntegralInRange<int>(0, 2);
    const QString message =
        QString::fromUtf8(QByteArray::fromStdString(input.ConsumeRandomLengthString(200)));
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());
    const QString name = kind == 0 ? "Messages.dat" : kind == 1 ? "Forums.dat" : "Formats.dat";
    WriteInputFile(name, bytes);
    if (kind == 0)
        CheckRoundTrip<TFMessages>(name);
    else if (kind == 1)
        CheckRoundTrip<TForums>(name);
    else
        CheckFormats(message);
    return 0;
}
