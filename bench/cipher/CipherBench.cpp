// Key derivation and bulk encipher/decipher, ours against OpenSSL, with the
// ratios printed at the end.
//
//   cipher_bench [benchmark options]
//   cipher_bench --encipher-file SRC DST | --decipher-file SRC DST
//     streams one file through TEncryption as the data-file routines do
//     (for measuring memory with /usr/bin/time -v).
#include "AesLib.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <string>
#include <vector>

namespace {

// Times PBKDF2 key derivation and the encryption of a 64 MiB buffer twice, once through AesLib and
// once through an equivalent built on OpenSSL. The bulk benchmarks share one static buffer, which
// they transform in place and never restore, since the cost does not depend on its contents. Each
// bulk iteration also derives its keys anew, so both sides carry the same setup cost.
// RatioReporter collects the times by benchmark name while the run goes on, and main prints the
// quotients afterwards. With a file option and two paths, main skips the benchmarks and streams
// that file instead.
const QByteArray Passphrase = "qepdwumzor";
const uint8_t Salt[8] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
constexpr uint32_t Iterations = 1000;
// 16 bytes of AES key, then 16 bytes of HMAC key, then 2 more. PBKDF2 with SHA-1 yields 20 bytes a
// block, so 34 bytes take two blocks, or 2 x 1000 iterations.
constexpr uint32_t KeyMaterialLength = 34;
// Must stay a multiple of ChunkSize, because the bulk loops pass a full ChunkSize every time:
// 67108864 / 262144 = 256 chunks with no remainder.
constexpr size_t BulkSize = 64u << 20;
constexpr size_t ChunkSize = 262144;

const uint8_t* Pwd() {
    return reinterpret_cast<const uint8_t*>(Passphrase.constData());
}

std::vector<uint8_t>& BulkData() {
    // Filled on the first call only. The benchmarks fetch it before their timed loop, so the
    // filling is not measured.
    static std::vector<uint8_t> Data = [] {
        std::vector<uint8_t> D(BulkSize);
        for (size_t I = 0; I < D.size(); ++I)
            D[I] = uint8_t(I * 131 + (I >> 9));
        return D;
    }();
    return Data;
}

void BM_DeriveKey_Ours(benchmark::State& State) {
    uint8_t Key[KeyMaterialLength];
    for (auto _ : State) {
        DeriveKey(Pwd(), uint32_t(Passphrase.size()), Salt, sizeof Salt, Iterations, Key,
                  sizeof Key);
        // Keeps the optimiser from dropping a derivation whose result is not used otherwise.
        benchmark::DoNotOptimize(Key);
    }
}

void BM_DeriveKey_OpenSsl(benchmark::State& State) {
    uint8_t Key[KeyMaterialLength];
    for (auto _ : State) {
        PKCS5_PBKDF2_HMAC_SHA1(Passphrase.constData(), int(Passphrase.size()), Salt, sizeof Salt,
                               Iterations, sizeof Key, Key);
        benchmark::DoNotOptimize(Key);
    }
}

// Our counter mode and code over the data, chunk by chunk as the streams do.
template <bool Encipher> void BM_Bulk_Ours(benchmark::State& State) {
    std::vector<uint8_t>& Data = BulkData();
    for (auto _ : State) {
        // A fresh context for each pass, so that every pass includes the key setup.
        CipherContext Ctx;
        uint8_t Verifier[2], Code[10];
        CipherInit(1, Pwd(), uint32_t(Passphrase.size()), Salt, Verifier, Ctx);
        for (size_t Pos = 0; Pos < Data.size(); Pos += ChunkSize)
            (Encipher ? CipherEncrypt : CipherDecrypt)(Data.data() + Pos, ChunkSize, Ctx);
        CipherFinish(Code, Ctx);
        benchmark::DoNotOptimize(Code);
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Data.size()));
}

// OpenSSL doing the same: AES-128 over the little-endian counter blocks (ECB),
// XORed into the data, and HMAC-SHA1 over the cipher text.
class OpenSslCounterMode {
  public:
    // Derives the same 34 bytes that the key benchmarks ask for and splits them: bytes 0 to 15 key
    // the AES, bytes 16 to 31 the HMAC. The last two are not used here.
    OpenSslCounterMode() {
        uint8_t Keys[KeyMaterialLength];
        PKCS5_PBKDF2_HMAC_SHA1(Passphrase.constData(), int(Passphrase.size()), Salt, sizeof Salt,
                               Iterations, sizeof Keys, Keys);
        Aes = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex(Aes, EVP_aes_128_ecb(), nullptr, Keys, nullptr);
        // Crypt feeds whole 16-byte blocks and no final call is made, so there is nothing to pad.
        EVP_CIPHER_CTX_set_padding(Aes, 0);
        Mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        MacCtx = EVP_MAC_CTX_new(Mac);
        // A writable array because the OSSL_PARAM constructor takes a non-const char pointer; the
        // length 0 passed with it makes OpenSSL measure the string itself.
        char Digest[] = "SHA1";
        const OSSL_PARAM Params[] = {
            OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, Digest, 0),
            OSSL_PARAM_construct_end()};
        EVP_MAC_init(MacCtx, Keys + 16, 16, Params);
    }
    ~OpenSslCounterMode() {
        EVP_MAC_CTX_free(MacCtx);
        EVP_MAC_free(Mac);
        EVP_CIPHER_CTX_free(Aes);
    }
    // Enciphers or deciphers in place, as XOR with the same key stream undoes itself. Len must be
    // a multiple of 16 and at most ChunkSize, the size of both buffers. Counter runs on between
    // calls: a full chunk uses 16384 blocks, so the second chunk starts at 16385.
    void Crypt(uint8_t* Data, size_t Len) {
        for (size_t Block = 0; Block < Len / 16; ++Block) {
            // Raised before use, so the first block is numbered 1. Only the low 8 bytes of a block
            // are written, lowest first (258 gives 02 01 00 ...); the upper 8 keep the zeros the
            // vector started with.
            ++Counter;
            for (int I = 0; I < 8; ++I)
                Counters[16 * Block + I] = uint8_t(Counter >> (8 * I));
        }
        int Out = 0;
        EVP_EncryptUpdate(Aes, Stream.data(), &Out, Counters.data(), int(Len));
        for (size_t I = 0; I < Len; ++I)
            Data[I] ^= Stream[I];
    }
    void Authenticate(const uint8_t* Data, size_t Len) { EVP_MAC_update(MacCtx, Data, Len); }
    // Code must have room for 20 bytes, the full length of an HMAC-SHA1.
    void Finish(uint8_t* Code) {
        size_t Len = 0;
        EVP_MAC_final(MacCtx, Code, &Len, 20);
    }

  private:
    EVP_CIPHER_CTX* Aes;
    EVP_MAC* Mac;
    EVP_MAC_CTX* MacCtx;
    uint64_t Counter = 0;
    std::vector<uint8_t> Counters = std::vector<uint8_t>(ChunkSize);
    std::vector<uint8_t> Stream = std::vector<uint8_t>(ChunkSize);
};

template <bool Encipher> void BM_Bulk_OpenSsl(benchmark::State& State) {
    std::vector<uint8_t>& Data = BulkData();
    for (auto _ : State) {
        OpenSslCounterMode Cipher;
        for (size_t Pos = 0; Pos < Data.size(); Pos += ChunkSize) {
            // The HMAC covers the cipher text, so deciphering must authenticate before Crypt
            // overwrites it and enciphering only afterwards.
            if (!Encipher)
                Cipher.Authenticate(Data.data() + Pos, ChunkSize);
            Cipher.Crypt(Data.data() + Pos, ChunkSize);
            if (Encipher)
                Cipher.Authenticate(Data.data() + Pos, ChunkSize);
        }
        uint8_t Code[20];
        Cipher.Finish(Code);
        benchmark::DoNotOptimize(Code);
    }
    State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(Data.size()));
}

BENCHMARK(BM_DeriveKey_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeriveKey_OpenSsl)->Unit(benchmark::kMicrosecond);
// RatioReporter looks these names up as BM_, the work and _Ours or _OpenSsl. A renamed benchmark,
// or one whose name gains a suffix through MinTime(), drops out of the ratios. Both of a pair need
// the same unit, as the times are divided as reported.
BENCHMARK(BM_Bulk_Ours<true>)->Name("BM_Encipher_Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bulk_OpenSsl<true>)->Name("BM_Encipher_OpenSsl")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bulk_Ours<false>)->Name("BM_Decipher_Ours")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bulk_OpenSsl<false>)->Name("BM_Decipher_OpenSsl")->Unit(benchmark::kMillisecond);

// Keeps each run's time so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& R : Runs)
            Times[R.benchmark_name()] = R.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(Runs);
    }
    void PrintRatios() const {
        std::printf("\nours / OpenSSL (time):\n");
        for (const char* Work : {"DeriveKey", "Encipher", "Decipher"}) {
            // A pair is printed only if both halves ran, so a filter that leaves one out omits its
            // line. 30 ms against 20 ms prints 1.50x: above 1, ours is slower.
            const auto Ours = Times.find(std::string("BM_") + Work + "_Ours");
            const auto Theirs = Times.find(std::string("BM_") + Work + "_OpenSsl");
            if (Ours != Times.end() && Theirs != Times.end())
                std::printf("  %-10s %.2fx\n", Work, Ours->second / Theirs->second);
        }
    }

  private:
    std::map<std::string, double> Times;
};

// Returns the exit code: 0 for success, 1 when the cipher reports failure, 2 when a file cannot be
// opened. The source is opened first, so a missing one leaves an existing destination untouched;
// opening the destination truncates it.
int StreamFile(bool Encipher, const char* SrcPath, const char* DstPath) {
    QFile Src(QString::fromLocal8Bit(SrcPath)), Dst(QString::fromLocal8Bit(DstPath));
    if (!Src.open(QIODevice::ReadOnly) || !Dst.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot open %s or %s\n", SrcPath, DstPath);
        return 2;
    }
    TEncryption Cipher(Passphrase, int(ChunkSize));
    const bool Ok =
        Encipher ? Cipher.EncryptStream(Src, Dst) : Cipher.DecryptStream(Src, &Dst, Src.size());
    std::printf("%s\n", Ok ? "ok" : "failed");
    return Ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // Checked before the benchmark library sees the arguments, as it would report these options as
    // unrecognised.
    if (argc == 4 &&
        (!std::strcmp(argv[1], "--encipher-file") || !std::strcmp(argv[1], "--decipher-file")))
        return StreamFile(!std::strcmp(argv[1], "--encipher-file"), argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    Reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
