// tovik-optin's configuration loader on any file, with a save-load round trip.
#include "ConfigRoundTrip.h"
#include "UOptinConfig.h"

namespace {
// The form's HTML is saved without one trailing line break, as the form's memo
// gives it; a text that ends in more than one loses one at every save.
bool FormHtmlAsTheMemoGivesIt(const TOptinSettings& S) {
    return !StripTrailingCRLF(S.FormHTML).endsWith("\r\n");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    CheckSaveLoadRoundTrip<TOptinSettings>(InputBytes(Data, Size), LoadConfiguration,
                                           SaveConfiguration, FormHtmlAsTheMemoGivesIt);
    return 0;
}
