// The message formatter on messages of 100 KB, 1 MB and 10 MB in three shapes: prose
// with a link and an address in every 100 bytes, in each format of the shipped list
// ("text" is the plain entry); the same prose without links; one address repeated.
// Equal bytes per second at every size means time grows linearly. Then saving
// 1 000 messages and 1 000 accounts, as after each change in the window.
#include "UFormatter.h"
#include "UForums.h"
#include "UUtils.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

const char* const FormatNames[] = {"text", "html", "ubb", "ezboard"};

enum TShape { Links, NoLinks, OneAddress };
const char* const ShapeNames[] = {"links", "no links", "one address"};

QString Line(TShape Shape, int N) {
    if (Shape == OneAddress)
        return "user@mail.example ";
    return QString("Read %1site%2.example/p?id=%2 or write to user%2@mail.example, "
                   "thanks for all\r\n")
        .arg(Shape == Links ? "http://" : "")
        .arg(N);
}

// Lines of the shape up to the size.
QString Message(TShape Shape, qsizetype Bytes) {
    QString text;
    text.reserve(Bytes + 200);
    for (int n = 0; text.size() < Bytes; ++n)
        text += Line(Shape, n % 997);
    return text;
}

const TFormats& ShippedFormats() {
    static const std::unique_ptr<TFormats> Formats = [] {
        SetAppPath(FORUM_FILES_DIR);
        auto formats = std::make_unique<TFormats>();
        formats->LoadAll();
        return formats;
    }();
    return *Formats;
}

const TFormat* FormatOfEntry(int Entry) {
    const TFormats& formats = ShippedFormats();
    const int index = TemplateIndex(formats, Entry);
    return index < 0 ? nullptr : formats.Objects(index);
}

void RunApplyFormat(benchmark::State& State, const QString& Text, int Entry) {
    const TFormat* format = FormatOfEntry(Entry);
    for (auto _ : State)
        benchmark::DoNotOptimize(ApplyFormat(Text, format));
    State.SetBytesProcessed(State.iterations() * Text.size());
}

const std::vector<int64_t> Sizes = {100 * 1024, 1024 * 1024, 10 * 1024 * 1024};

void BM_ApplyFormat(benchmark::State& State) {
    RunApplyFormat(State, Message(Links, State.range(1)), int(State.range(0)));
    State.SetLabel(FormatNames[State.range(0)]);
}
BENCHMARK(BM_ApplyFormat)->ArgsProduct({{0, 1, 2, 3}, Sizes})->Unit(benchmark::kMillisecond);

// The worst shapes in the html format.
void BM_ApplyFormatShape(benchmark::State& State) {
    const auto shape = TShape(State.range(0));
    RunApplyFormat(State, Message(shape, State.range(1)), 1);
    State.SetLabel(ShapeNames[shape]);
}
BENCHMARK(BM_ApplyFormatShape)
    ->ArgsProduct({{NoLinks, OneAddress}, Sizes})
    ->Unit(benchmark::kMillisecond);

void FillRecord(TFMessages& List, int N) {
    const QString subject = QString("Subject %1").arg(N);
    List.AddObject(subject, std::make_unique<TFMessage>(TFMessage{subject, Message(Links, 400)}));
}

void FillRecord(TForums& List, int N) {
    const QString url = QString("http://forum%1.example/login.php").arg(N);
    List.InsertObject(0, url,
                      std::make_unique<TForum>(
                          TForum{url, QString("user%1").arg(N), QString("password %1").arg(N)}));
}

template <typename TList> TList ListOf1000() {
    TList list;
    for (int i = 0; i < 1000; ++i)
        FillRecord(list, i);
    return list;
}

// The rewrite after one change, as at every keystroke in an account's edits:
// only the changed password is enciphered again.
template <typename TList> void BM_SaveAll(benchmark::State& State) {
    QTemporaryDir folder;
    SetAppPath(folder.path() + "/");
    TList list = ListOf1000<TList>();
    list.SaveAll();
    int n = 0;
    for (auto _ : State) {
        FillRecord(list, n++);
        list.Delete(list.Count() - 1);
        list.SaveAll();
    }
}
BENCHMARK_TEMPLATE(BM_SaveAll, TFMessages)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_SaveAll, TForums)->Unit(benchmark::kMillisecond);

// The first save of 1 000 new or plain legacy passwords enciphers each one.
void BM_FirstSaveOfAccounts(benchmark::State& State) {
    QTemporaryDir folder;
    SetAppPath(folder.path() + "/");
    for (auto _ : State) {
        State.PauseTiming();
        TForums list = ListOf1000<TForums>();
        State.ResumeTiming();
        list.SaveAll();
    }
}
BENCHMARK(BM_FirstSaveOfAccounts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
