// Secrets must not outlive their use: what the key derivation and the cipher set-up
// leave on their stack, and the passphrase a cipher object keeps.
#include "AesLib.h"
#include "CipherTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <pthread.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr size_t StackSize = 256 * 1024;

void* RunWork(void* Work) {
    (*static_cast<const std::function<void()>*>(Work))();
    return nullptr;
}

// Runs Work on a thread whose stack is memory of ours, zeroed before, and returns
// what the thread left there.
QByteArray StackLeftBy(const std::function<void()>& Work) {
    void* Stack = std::aligned_alloc(4096, StackSize);
    std::memset(Stack, 0, StackSize);
    pthread_attr_t Attributes;
    pthread_attr_init(&Attributes);
    pthread_attr_setstack(&Attributes, Stack, StackSize);
    pthread_t Thread;
    const bool Started = pthread_create(&Thread, &Attributes, RunWork,
                                        const_cast<std::function<void()>*>(&Work)) == 0;
    EXPECT_TRUE(Started);
    if (Started)
        pthread_join(Thread, nullptr);
    pthread_attr_destroy(&Attributes);
    QByteArray Left(static_cast<const char*>(Stack), StackSize);
    std::free(Stack);
    return Left;
}

QByteArray Xored(const QByteArray& Data, char Pad) {
    QByteArray Out = Data;
    for (char& C : Out)
        C = char(C ^ Pad);
    return Out;
}

// The bytes as SHA-1 and the AES tables hold them: 32-bit words, most significant byte first.
QByteArray WordsSwapped(const QByteArray& Data) {
    QByteArray Out = Data.left(Data.size() & ~qsizetype(3));
    for (qsizetype I = 0; I < Out.size(); I += 4)
        std::reverse(Out.begin() + I, Out.begin() + I + 4);
    return Out;
}

// A secret with the forms it takes inside HMAC: as it is, XORed with either pad, each
// also word by word in the other byte order.
std::vector<QByteArray> FormsOf(const QByteArray& Secret) {
    std::vector<QByteArray> Forms;
    for (const QByteArray& Form : {Secret, Xored(Secret, 0x36), Xored(Secret, 0x5C)}) {
        Forms.push_back(Form);
        Forms.push_back(WordsSwapped(Form));
    }
    return Forms;
}

// Where 8 bytes in a row of any form of a secret are found, or -1.
qsizetype TraceOf(const QByteArray& Memory, const QByteArray& Secret) {
    for (const QByteArray& Form : FormsOf(Secret))
        for (qsizetype From = 0; From + 8 <= Form.size(); From += 4) {
            const qsizetype At = Memory.indexOf(Form.mid(From, 8));
            if (At >= 0)
                return At;
        }
    return -1;
}

const QByteArray Passphrase = "qepdwumzor-secret";
const QByteArray Salt = Pattern(8, 40);

struct NamedSecret {
    const char* Name;
    QByteArray Bytes;
};

struct WorkCase {
    const char* Name;
    std::function<void()> Work;
    std::vector<NamedSecret> Secrets;
};

void PrintTo(const WorkCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

QByteArray KeyMaterial() {
    return OpenSslDerive(Passphrase, Salt, 1000, 34);
}

void DeriveOnly() {
    std::vector<uint8_t> Key(34);
    DeriveKey(Bytes(Passphrase), uint32_t(Passphrase.size()), Bytes(Salt), uint32_t(Salt.size()),
              1000, Key.data(), uint32_t(Key.size()));
}

// A whole run with the context on the heap, as the cipher object keeps it.
void EncipherRun() {
    auto Ctx = std::make_unique<CipherContext>();
    uint8_t Verifier[2], Code[10];
    CipherInit(1, Bytes(Passphrase), uint32_t(Passphrase.size()), Bytes(Salt), Verifier, *Ctx);
    std::vector<uint8_t> Data(1000, 7);
    CipherEncrypt(Data.data(), uint32_t(Data.size()), *Ctx);
    CipherFinish(Code, *Ctx);
    explicit_bzero(Ctx.get(), sizeof *Ctx);
}

std::vector<WorkCase> WorkCases() {
    const QByteArray Keys = KeyMaterial();
    const NamedSecret Pwd{"passphrase", Passphrase};
    return {
        WorkCase{"DeriveKey",
                 DeriveOnly,
                 {Pwd,
                  {"first derived block", Keys.left(20)},
                  {"last derived block", Keys.mid(20, 14)}}},
        WorkCase{"CipherRun",
                 EncipherRun,
                 {Pwd, {"AES key", Keys.left(16)}, {"HMAC key", Keys.mid(16, 16)}}},
    };
}

class StackAfter : public testing::TestWithParam<std::tuple<WorkCase, bool>> {
  protected:
    void SetUp() override {
        const bool Processor = std::get<1>(GetParam());
        if (!AesUseAesInstructions(Processor) || !Sha1UseShaInstructions(Processor))
            GTEST_SKIP() << "no AES or SHA instructions on this processor";
    }
    void TearDown() override {
        AesUseAesInstructions(true);
        Sha1UseShaInstructions(true);
    }
};

TEST_P(StackAfter, HoldsNoTraceOfTheSecrets) {
    const WorkCase& Case = std::get<0>(GetParam());
    const QByteArray Left = StackLeftBy(Case.Work);
    ASSERT_NE(Left, QByteArray(StackSize, '\0')) << "the work ran on that stack";
    for (const NamedSecret& Secret : Case.Secrets)
        EXPECT_EQ(TraceOf(Left, Secret.Bytes), -1) << Secret.Name << " left on the stack";
}

INSTANTIATE_TEST_SUITE_P(Work, StackAfter,
                         testing::Combine(testing::ValuesIn(WorkCases()), testing::Bool()),
                         [](const auto& Info) {
                             return std::string(std::get<0>(Info.param).Name) +
                                    (std::get<1>(Info.param) ? "ProcessorInstructions"
                                                             : "Portable");
                         });

// ---- the passphrase a cipher object keeps ----

TEST(WipeBytes, ZeroesBytesItAloneHolds) {
    QByteArray Data = Passphrase;
    Data.detach();
    const char* Where = Data.constData();
    WipeBytes(Data);
    EXPECT_EQ(Data.constData(), Where) << "wiped in place, not in a copy";
    EXPECT_EQ(Data, QByteArray(Passphrase.size(), '\0'));
}

TEST(WipeBytes, LeavesSharedBytesToTheirOtherHolders) {
    const QByteArray Holder = Pattern(20);
    QByteArray Data = Holder;
    WipeBytes(Data);
    EXPECT_EQ(Holder, Pattern(20));
}

TEST(TCrypt, KeepsAPassphraseOfItsOwnAndLeavesTheCallersAlone) {
    const QByteArray Callers = Pattern(20, 9);
    {
        TEncryption Cipher(Callers, 64);
        EXPECT_NE(Cipher.Passphrase.constData(), Callers.constData());
        EXPECT_EQ(Cipher.Passphrase, Callers);
    }
    EXPECT_EQ(Callers, Pattern(20, 9));
}

// The data-file routines pass a temporary: no copy of it may stay behind unwiped.
TEST(TCrypt, TakesOverATemporaryPassphrase) {
    QByteArray Temporary = Pattern(20, 9);
    const char* Where = Temporary.constData();
    TEncryption Cipher(std::move(Temporary), 64);
    EXPECT_EQ(Cipher.Passphrase.constData(), Where);
}

} // namespace
