// tovik-optin's configuration loader on any file, with a save-load round trip.
#include "ConfigRoundTrip.h"
#include "UOptinConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    CheckSaveLoadRoundTrip<TOptinSettings>(InputBytes(Data, Size), LoadConfiguration,
                                           SaveConfiguration);
    return 0;
}
