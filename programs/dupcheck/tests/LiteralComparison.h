// The comparison done the plain way, candidate by candidate and word by word with copied
// and folded texts: the reference the fast search is checked and measured against, and
// one run of either on two texts.
#pragma once

#include "UWords.h"

#include <cstdint>
#include <functional>
#include <vector>

int LiteralCompareArticles(const QString& Text1, TArticleUnits& Article1, const QString& Text2,
                           TArticleUnits& Article2, int MinUnits, int UnitType);

using TCompare =
    std::function<int(const QString&, TArticleUnits&, const QString&, TArticleUnits&, int, int)>;

// What one comparison of two freshly split texts leaves: the run colour of every word
// of both articles, and the count it returned.
struct TResult {
    std::vector<std::int32_t> Marks1, Marks2;
    int Marked2 = 0;
    int WordsField2 = 0;
    bool operator==(const TResult&) const = default;
};

TResult Compare(const TCompare& Fn, const QString& Text1, const QString& Text2, int N,
                int UnitType);
