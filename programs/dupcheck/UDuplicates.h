// The duplicate comparison: which runs of article 2's words repeat article 1,
// marked in both articles' word records with run colours.
#pragma once

#include "UWords.h"

#include <cstdint>

enum TUnitType { utWords = 0, utSentences = 1, utParagraphs = 2 };

// Run colour by index 1 to 6; any other index gives white, the mark of a word not matched.
std::int32_t MatchColor(int Index);

// The window of N units that follows UnitPos, as a word range of the article; false when none.
bool NextWindow(const TArticleUnits& Article, int UnitType, int N, int& UnitPos, int& WindowFirst,
                int& WindowLast);

// Runs one comparison over freshly split articles (every word white) and returns how many
// of article 2's words are marked. Text1 and Text2 are the texts the lists were split from.
int CompareArticles(const QString& Text1, TArticleUnits& Article1, const QString& Text2,
                    TArticleUnits& Article2, int MinUnits, int UnitType);

// Marked words over the Words field of article 2, in percent; 0 when that field is not above 0.
double DuplicatePercent(int MarkedWords, int WordsField);
// The whole number the duplicate percentage shows as: the nearest, an exact half to the even
// neighbour; 0 when the Words field is not above 0.
int ShownPercent(int MarkedWords, int WordsField);
