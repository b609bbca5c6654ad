// Compares two articles with the fast search and with the plain word-by-word search.
// Article 1 has a Zipf word mix; article 2 repeats stretches of it between words of its
// own. "Repetitive" compares a text that repeats a few sentences over and over with itself.
// The plain search is only run up to 10 000 words: at 50 000 it takes minutes.
#include "LiteralComparison.h"
#include "UDuplicates.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <cmath>
#include <map>
#include <random>
#include <vector>

namespace {

class ArticleGenerator {
  public:
    explicit ArticleGenerator(unsigned Seed) : FRandom(Seed) {
        std::vector<double> Weights;
        for (int Rank = 1; Rank <= 20000; ++Rank)
            Weights.push_back(1.0 / Rank);
        FZipf = std::discrete_distribution<int>(Weights.begin(), Weights.end());
    }

    QString Article(int Words) {
        QString Text;
        for (int i = 0; i < Words; ++i)
            AppendWord(Text, Word(FZipf(FRandom)));
        return Text;
    }

    // Stretches of 5 to 60 words of Source, every third stretch replaced by new words.
    QString Reworked(const QString& Source, int Words) {
        const QStringList Pieces = Source.split(' ', Qt::SkipEmptyParts);
        QString Text;
        while (Words > 0) {
            const int Length = 5 + Pick(56);
            const bool Copy = Pick(3) != 0;
            const int From = Pick(int(Pieces.size()) - Length);
            for (int i = 0; i < Length && Words > 0; ++i, --Words)
                Text += Copy ? Pieces[From + i] + ' ' : Word(FZipf(FRandom)) + ' ';
        }
        return Text;
    }

    QString Repetitive(int Words) {
        static const char* const Sentences[] = {"The best way to grow is to write every day.",
                                                "Write every day and the best will grow.",
                                                "Every day is the best day to write."};
        QString Text;
        for (int Count = 0; Count < Words; Count += 9)
            Text += QString(Sentences[Pick(3)]) + (Pick(5) == 0 ? "\r\n" : " ");
        return Text;
    }

  private:
    int Pick(int Below) { return std::uniform_int_distribution<int>(0, Below - 1)(FRandom); }
    static QString Word(int Rank) {
        QString Text;
        for (int R = Rank + 1; R > 0; R /= 26)
            Text += QChar('a' + R % 26);
        return Rank % 7 == 0 ? Text.toUpper() : Text;
    }
    void AppendWord(QString& Text, const QString& W) {
        static const char* const Separators[] = {" ", " ", " ", " ", " ", " ", " ", ", ", ". "};
        ++FSentenceWords;
        if (FSentenceWords > 12 && Pick(4) == 0) {
            Text += W + (Pick(6) == 0 ? ".\r\n" : ". ");
            FSentenceWords = 0;
        } else {
            Text += W + Separators[Pick(7)];
        }
    }
    std::mt19937 FRandom;
    std::discrete_distribution<int> FZipf;
    int FSentenceWords = 0;
};

struct Pair {
    QString Text1, Text2;
};

// Article kinds: 0 Zipf article and its reworked copy, 1 a repetitive text with itself.
const Pair& ArticlePair(int Words, int Kind) {
    static std::map<std::pair<int, int>, Pair> Cache;
    auto Found = Cache.find({Words, Kind});
    if (Found == Cache.end()) {
        ArticleGenerator Generator(unsigned(Words + Kind));
        Pair P;
        if (Kind == 0) {
            P.Text1 = Generator.Article(Words);
            P.Text2 = Generator.Reworked(P.Text1, Words);
        } else {
            P.Text1 = Generator.Repetitive(Words);
            P.Text2 = Generator.Repetitive(Words);
        }
        Found = Cache.emplace(std::make_pair(Words, Kind), P).first;
    }
    return Found->second;
}

template <int (*Compare)(const QString&, TArticleUnits&, const QString&, TArticleUnits&, int, int)>
void BM_Compare(benchmark::State& State) {
    const int Words = int(State.range(0));
    const int UnitType = int(State.range(1));
    const int N = int(State.range(2));
    const Pair& P = ArticlePair(Words, int(State.range(3)));
    int Marked = 0;
    int Total = 0;
    for (auto _ : State) {
        TArticleUnits A1, A2;
        SplitText(P.Text1, A1.Words, A1.Sentences, A1.Paragraphs);
        SplitText(P.Text2, A2.Words, A2.Sentences, A2.Paragraphs);
        Marked = Compare(P.Text1, A1, P.Text2, A2, N, UnitType);
        Total = A2.Words.Count();
    }
    State.counters["duplicate%"] = DuplicatePercent(Marked, Total);
}

void Arguments(benchmark::internal::Benchmark* B, bool Literal) {
    B->ArgNames({"words", "unit", "N", "repetitive"});
    for (int Words : {1000, 10000, 50000})
        for (int Kind : {0, 1})
            for (int UnitType : {utWords, utSentences, utParagraphs})
                for (int N : {1, 5, 20})
                    if (!Literal || Words <= 10000)
                        B->Args({Words, UnitType, N, Kind});
    B->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Compare<CompareArticles>)->Name("Fast")->Apply([](auto* B) { Arguments(B, false); });
BENCHMARK(BM_Compare<LiteralCompareArticles>)
    ->Name("Literal")
    ->Apply([](auto* B) { Arguments(B, true); }) -> Iterations(1);

} // namespace

BENCHMARK_MAIN();
