// Compares two articles with the fast search and with the plain word-by-word search.
// Article 1 has a Zipf word mix; article 2 repeats stretches of it between words of its
// own. "Repetitive" compares a text that repeats a few sentences over and over with itself;
// "padded51" and "padded49" one word repeated with another every 50th place against the same
// with the other every 51st or 49th place, which once made the search quadratic.
// The plain search is only run up to 10 000 words (1000 for the padded texts): beyond, it
// takes minutes.
// "Fast" and "Literal" time the comparison alone: the word, sentence and paragraph lists are
// the same work for both and are split once beforehand. "FastWithSplit" times the whole job
// as the form does it. A table of the speed-ups follows the usual output.
#include "LiteralComparison.h"
#include "UDuplicates.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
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

    // One word over and over with another at every Period-th place, as in a padded page.
    static QString Padded(int Words, int Period) {
        QString Text;
        for (int i = 1; i <= Words; ++i)
            Text += i % Period == 0 ? "filler " : "page ";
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

// The texts and, split once, their lists with every word white.
struct Pair {
    QString Text1, Text2;
    TArticleUnits A1, A2;
};

// Article kinds: 0 Zipf article and its reworked copy, 1 a repetitive text with itself,
// 2 and 3 one word repeated with another every 50th place against every 51st or 49th.
enum { kZipf, kRepetitive, kPadded51, kPadded49, kKinds };
const char* const KindNames[] = {"Zipf", "repetitive", "padded51", "padded49"};

const Pair& ArticlePair(int Words, int Kind) {
    static std::map<std::pair<int, int>, Pair> Cache;
    auto Found = Cache.find({Words, Kind});
    if (Found == Cache.end()) {
        ArticleGenerator Generator(unsigned(Words + Kind));
        Pair P;
        if (Kind == kZipf) {
            P.Text1 = Generator.Article(Words);
            P.Text2 = Generator.Reworked(P.Text1, Words);
        } else if (Kind == kRepetitive) {
            P.Text1 = Generator.Repetitive(Words);
            P.Text2 = Generator.Repetitive(Words);
        } else {
            P.Text1 = ArticleGenerator::Padded(Words, 50);
            P.Text2 = ArticleGenerator::Padded(Words, Kind == kPadded51 ? 51 : 49);
        }
        SplitText(P.Text1, P.A1.Words, P.A1.Sentences, P.A1.Paragraphs);
        SplitText(P.Text2, P.A2.Words, P.A2.Sentences, P.A2.Paragraphs);
        Found = Cache.emplace(std::make_pair(Words, Kind), P).first;
    }
    return Found->second;
}

using TCompare = int (*)(const QString&, TArticleUnits&, const QString&, TArticleUnits&, int, int);

void Whiten(TListWords& Words) {
    for (int i = 0; i < Words.Count(); ++i)
        Words[i].Color = clWhite;
}

struct TConfig {
    int Words, UnitType, N, Kind;
    explicit TConfig(const benchmark::State& State)
        : Words(int(State.range(0))), UnitType(int(State.range(1))), N(int(State.range(2))),
          Kind(int(State.range(3))) {}
};

// Only the comparison is timed; the lists are copied and whitened outside the clock.
template <TCompare Compare> void BM_Comparison(benchmark::State& State) {
    const TConfig C(State);
    const Pair& P = ArticlePair(C.Words, C.Kind);
    TArticleUnits A1 = P.A1;
    TArticleUnits A2 = P.A2;
    int Marked = 0;
    for (auto _ : State) {
        Whiten(A1.Words);
        Whiten(A2.Words);
        const auto Start = std::chrono::steady_clock::now();
        Marked = Compare(P.Text1, A1, P.Text2, A2, C.N, C.UnitType);
        const std::chrono::duration<double> Took = std::chrono::steady_clock::now() - Start;
        State.SetIterationTime(Took.count());
    }
    State.counters["duplicate%"] = DuplicatePercent(Marked, A2.Words.Count());
}

void BM_FastWithSplit(benchmark::State& State) {
    const TConfig C(State);
    const Pair& P = ArticlePair(C.Words, C.Kind);
    int Marked = 0;
    int Total = 0;
    for (auto _ : State) {
        TArticleUnits A1, A2;
        SplitText(P.Text1, A1.Words, A1.Sentences, A1.Paragraphs);
        SplitText(P.Text2, A2.Words, A2.Sentences, A2.Paragraphs);
        Marked = CompareArticles(P.Text1, A1, P.Text2, A2, C.N, C.UnitType);
        Total = A2.Words.Count();
    }
    State.counters["duplicate%"] = DuplicatePercent(Marked, Total);
}

const int WordCounts[] = {1000, 10000, 50000, 200000};
const int WindowLengths[] = {1, 5, 20, 60};

// The padded texts are one sentence and one paragraph, so only words make windows there.
// The plain search is too slow for the padded texts beyond 1000 words.
bool Measured(int Words, int Kind, int UnitType, bool Literal) {
    if (Kind >= kPadded51 && UnitType != utWords)
        return false;
    return !Literal || Words <= (Kind >= kPadded51 ? 1000 : 10000);
}

void Arguments(benchmark::internal::Benchmark* B, bool Literal) {
    B->ArgNames({"words", "unit", "N", "kind"});
    for (int Words : WordCounts)
        for (int Kind = 0; Kind < kKinds; ++Kind)
            for (int UnitType : {utWords, utSentences, utParagraphs})
                for (int N : WindowLengths)
                    if (Measured(Words, Kind, UnitType, Literal))
                        B->Args({Words, UnitType, N, Kind});
    B->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

BENCHMARK(BM_Comparison<CompareArticles>)->Name("Fast")->UseManualTime()->Apply([](auto* B) {
    Arguments(B, false);
});
BENCHMARK(BM_Comparison<LiteralCompareArticles>)
    ->Name("Literal")
    ->UseManualTime()
    ->Apply([](auto* B) { Arguments(B, true); });
BENCHMARK(BM_FastWithSplit)->Name("FastWithSplit")->Apply([](auto* B) { Arguments(B, false); });

// Keeps each run's time in milliseconds by family and arguments for the closing table.
class TSummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& Runs) override {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& R : Runs)
            if (!R.error_occurred && R.run_type == Run::RT_Iteration)
                FMs[R.run_name.function_name][R.run_name.args] =
                    R.GetAdjustedRealTime() * Scale(R.time_unit);
    }

    void PrintSummary() const {
        static const char* const Units[] = {"words", "sentences", "paragraphs"};
        std::printf("\n%6s %-10s %-10s %3s %12s %12s %9s %14s\n", "words", "text", "unit", "N",
                    "literal ms", "fast ms", "speed-up", "fast+split ms");
        for (int Words : WordCounts)
            for (int Kind = 0; Kind < kKinds; ++Kind)
                for (int UnitType : {utWords, utSentences, utParagraphs})
                    for (int N : WindowLengths) {
                        const std::string Args =
                            "words:" + std::to_string(Words) + "/unit:" + std::to_string(UnitType) +
                            "/N:" + std::to_string(N) + "/kind:" + std::to_string(Kind);
                        const double Fast = Ms("Fast", Args);
                        const double Literal = Ms("Literal", Args);
                        if (Fast == 0)
                            continue;
                        std::printf("%6d %-10s %-10s %3d %12s %12.4f %9s %14.3f\n", Words,
                                    KindNames[Kind], Units[UnitType], N,
                                    Literal > 0 ? Fixed(Literal, 3).c_str() : "-", Fast,
                                    Literal > 0 ? Fixed(Literal / Fast, 1).c_str() : "-",
                                    Ms("FastWithSplit", Args));
                    }
    }

  private:
    static double Scale(benchmark::TimeUnit Unit) {
        switch (Unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kSecond:
            return 1e3;
        default:
            return 1;
        }
    }
    static std::string Fixed(double Value, int Decimals) {
        char Text[32];
        std::snprintf(Text, sizeof Text, "%.*f", Decimals, Value);
        return Text;
    }
    double Ms(const std::string& Family, const std::string& Args) const {
        const auto F = FMs.find(Family);
        if (F == FMs.end())
            return 0;
        const auto A = F->second.find(Args);
        return A == F->second.end() ? 0 : A->second;
    }
    std::map<std::string, std::map<std::string, double>> FMs;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TSummaryReporter Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    Reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
