// The duplicate comparison on any two texts, against its literal reference:
// the same marks in both articles and the same count.
#include "FuzzSupport.h"
#include "LiteralComparison.h"
#include "UDuplicates.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

namespace {
struct TResult {
    std::vector<std::int32_t> Marks1, Marks2;
    int Marked2 = 0;
    bool operator==(const TResult&) const = default;
};

std::vector<std::int32_t> MarksOf(const TListWords& Words) {
    std::vector<std::int32_t> marks;
    for (int i = 0; i < Words.Count(); ++i)
        marks.push_back(Words[i].Color);
    return marks;
}

template <class TCompare>
TResult Compare(TCompare Fn, const QString& Text1, const QString& Text2, int N, int UnitType) {
    TArticleUnits a1, a2;
    SplitText(Text1, a1.Words, a1.Sentences, a1.Paragraphs);
    SplitText(Text2, a2.Words, a2.Sentences, a2.Paragraphs);
    TResult result;
    result.Marked2 = Fn(Text1, a1, Text2, a2, N, UnitType);
    result.Marks1 = MarksOf(a1.Words);
    result.Marks2 = MarksOf(a2.Words);
    return result;
}

QString Article(FuzzedDataProvider& Input, size_t MaxBytes) {
    return DecodeWin1252(QByteArray::fromStdString(Input.ConsumeRandomLengthString(MaxBytes)));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    const int unitType = input.ConsumeIntegralInRange<int>(utWords, utParagraphs);
    const int n = input.ConsumeIntegralInRange<int>(-1, 12);
    const QString text1 = Article(input, 2048);
    const QString text2 =
        DecodeWin1252(QByteArray::fromStdString(input.ConsumeRemainingBytesAsString()));
    // A window under one unit counts as one unit; the literal procedure would read
    // before the start of its lists.
    Check(Compare(CompareArticles, text1, text2, n, unitType) ==
              Compare(LiteralCompareArticles, text1, text2, std::max(n, 1), unitType),
          "the comparison marks what the literal procedure marks");
    return 0;
}
