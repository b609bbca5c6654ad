// tovik-info's configuration loader on any file, with a save-load round trip.
#include "ConfigRoundTrip.h"
#include "UInfoConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    CheckSaveLoadRoundTrip<TInfoBoxSettings>(InputBytes(Data, Size), LoadConfiguration,
                                             SaveConfiguration);
    return 0;
}
