// tovik-copy's configuration loader on any file, with a save-load round trip.
#include "ConfigRoundTrip.h"
#include "USalesConfig.h"

namespace {
// The editors' sources are cleaned on save (their page wrapper, doubled blanks and line
// breaks dropped); a source that cleaning would change again is none an editor gives.
bool EditorsAsAnEditorGivesThem(const TSalesPage& Page) {
    for (const QString* html :
         {&Page.Editor1, &Page.Editor2, &Page.Editor3, &Page.Editor10, &Page.Editor11})
        if (CleanEditorHtml(*html) != *html || html->contains("<%%"))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    CheckSaveLoadRoundTrip<TSalesPage>(InputBytes(Data, Size), LoadSalesConfig, SaveSalesConfig,
                                       EditorsAsAnEditorGivesThem);
    return 0;
}
