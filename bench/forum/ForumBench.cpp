// The message formatter on messages of 100 KB and 1 MB, one link and one address
// in every 100 bytes, in each format of the shipped list ("text" is the plain
// entry); equal bytes per second at both sizes means time grows linearly. Then
// saving 1 000 messages and 1 000 accounts, as after each change in the window.
#include "UFormatter.h"
#include "UForums.h"
#include "UUtils.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char* const FormatNames[] = {"text", "html", "ubb", "ezboard"};

// Words with a link and an address in every 100 bytes or so.
QString Message(qsizetype Bytes) {
    QString text;
    text.reserve(Bytes + 200);
    for (int n = 0; text.size() < Bytes; ++n)
        text += QString("Read http://site%1.example/p?id=%1 or write to user%1@mail.example, "
                        "thanks for all\r\n")
                    .arg(n % 997);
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

void BM_ApplyFormat(benchmark::State& State) {
    const TFormats& formats = ShippedFormats();
    const int index = TemplateIndex(formats, int(State.range(0)));
    const TFormat* format = index < 0 ? nullptr : formats.Objects(index);
    const QString text = Message(State.range(1));
    for (auto _ : State)
        benchmark::DoNotOptimize(ApplyFormat(text, format));
    State.SetLabel(FormatNames[State.range(0)]);
    State.SetBytesProcessed(State.iterations() * text.size());
}
BENCHMARK(BM_ApplyFormat)
    ->ArgsProduct({{0, 1, 2, 3}, {100 * 1024, 1024 * 1024}})
    ->Unit(benchmark::kMillisecond);

void FillRecord(TFMessages& List, int N) {
    const QString subject = QString("Subject %1").arg(N);
    List.AddObject(subject, std::make_unique<TFMessage>(TFMessage{subject, Message(400)}));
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
