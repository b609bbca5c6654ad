// The duplicate comparison on any two texts, against its literal reference:
// the same marks in both articles and the same count.
#include "FuzzSupport.h"
#include "LiteralComparison.h"
#include "UDuplicates.h"
#include "platform/TextFile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    FuzzedDataProvider input(Data, Size);
    const int unitType = input.ConsumeIntegralInRange<int>(utWords, utParagraphs);
    const int n = input.ConsumeIntegralInRange<int>(-1, 12);
    const QString text1 =
        DecodeWin1252(QByteArray::fromStdString(input.ConsumeRandomLengthString(2048)));
    const QString text2 =
        DecodeWin1252(QByteArray::fromStdString(input.ConsumeRemainingBytesAsString()));
    // A window under one unit counts as one unit; the literal procedure would read
    // before the start of its lists.
    Check(Compare(CompareArticles, text1, text2, n, unitType) ==
              Compare(LiteralCompareArticles, text1, text2, std::max(n, 1), unitType),
          "the comparison marks what the literal procedure marks");
    return 0;
}
