// The enciphered file reader on any bytes, and encipher-decipher round trips,
// under passphrases of every length and buffers of many sizes.
#include "AesLib.h"
#include "FuzzSupport.h"
#include "UUtils.h"

#include <fuzzer/FuzzedDataProvider.h>

// Each pass builds its own TEncryption from the same passphrase and buffer size, so a result can't
// depend on state left by the pass before.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    // Goes up to eight bytes past the limit, so that the refusal is tried as well.
    const auto passphraseLength = input.ConsumeIntegralInRange<size_t>(0, MaxPassphraseLength + 8);
    const QByteArray passphrase =
        QByteArray::fromStdString(input.ConsumeBytesAsString(passphraseLength));
    const int bufferSize = input.ConsumeIntegralInRange<int>(1, 4096);
    const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRemainingBytesAsString());

    TEncryption reader(passphrase, bufferSize);
    QByteArray plain;
    // Here the raw input stands in for an enciphered file. It may well be rejected; the size is
    // checked only if it deciphers whole.
    const bool whole = DecipherBytes(reader, bytes, plain);
    Check(!whole || plain.size() <= bytes.size(),
          "the plain text of a whole file is no larger than the file");

    TEncryption writer(passphrase, bufferSize);
    QByteArray enciphered;
    // Success must be the exact opposite of this: a passphrase of MaxPassphraseLength bytes
    // enciphers, one byte more is refused.
    const bool refused = passphrase.size() > qsizetype(MaxPassphraseLength);
    Check(EncipherBytes(writer, bytes, enciphered) != refused,
          "every passphrase the cipher takes enciphers");
    if (refused)
        return 0;
    TEncryption again(passphrase, bufferSize);
    QByteArray back;
    Check(DecipherBytes(again, enciphered, back), "what was enciphered deciphers whole");
    Check(back == bytes, "what was enciphered deciphers to the same bytes");
    // A torn copy never deciphers whole.
    if (!enciphered.isEmpty()) {
        TEncryption torn(passphrase, bufferSize);
        QByteArray part;
        // Only the last byte is cut, the smallest loss there is, so the reader must notice even
        // that.
        Check(!DecipherBytes(torn, enciphered.left(enciphered.size() - 1), part),
              "a file missing its last byte does not decipher whole");
    }
    return 0;
}
