// The comparison done the plain way, candidate by candidate and word by word with copied
// and folded texts: the reference the fast search is checked and measured against.
#pragma once

#include "UWords.h"

int LiteralCompareArticles(const QString& Text1, TArticleUnits& Article1, const QString& Text2,
                           TArticleUnits& Article2, int MinUnits, int UnitType);
