// The reading of the coupon list reply alone, on replies of 100 KB, 1 MB and 10 MB in
// three shapes: the script's typical records, line breaks only, and half records with
// line breaks after the list's end. Equal bytes per second at every size means time
// grows linearly.
#include "UCouponActions.h"

#include <benchmark/benchmark.h>

namespace {

enum TShape { Records, LineBreaks, RecordsThenLineBreaks };
const char* const ShapeNames[] = {"records", "line breaks", "records then line breaks"};

QString RecordsOf(qsizetype Chars) {
    QString reply;
    reply.reserve(Chars + 100);
    for (int n = 1; reply.size() < Chars; ++n)
        reply += QString(R"("%1","CODE%1","Spring sale, ""%1""","%2"^)").arg(n).arg(n % 2);
    return reply + "OK";
}

QString LineBreaksOf(qsizetype Chars) {
    return QString("\r\n").repeated(Chars / 2);
}

QString Reply(TShape Shape, qsizetype Chars) {
    switch (Shape) {
    case Records:
        return RecordsOf(Chars);
    case LineBreaks:
        return LineBreaksOf(Chars);
    case RecordsThenLineBreaks:
        return RecordsOf(Chars / 2) + LineBreaksOf(Chars / 2);
    }
    return {};
}

void BM_ReadCouponRows(benchmark::State& State) {
    const auto shape = TShape(State.range(0));
    const QString reply = Reply(shape, State.range(1));
    for (auto _ : State) {
        QList<TCouponRow> rows;
        benchmark::DoNotOptimize(ReadCouponRows(reply, rows));
        State.counters["rows"] = double(rows.size());
    }
    State.SetLabel(ShapeNames[shape]);
    State.SetBytesProcessed(State.iterations() * reply.size());
}
BENCHMARK(BM_ReadCouponRows)
    ->ArgsProduct({{Records, LineBreaks, RecordsThenLineBreaks},
                   {100 * 1024, 1024 * 1024, 10 * 1024 * 1024}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
