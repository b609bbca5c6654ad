// Finish for each output kind: the page, the clipboard code, the WordPress
// plug-in and widget folders, each from a program folder holding the shipped
// templates and pictures, with a progress picture named in the waiting text.
#include "UOptinForm.h"
#include "UUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Target has to end in a slash, because the relative path is appended to it directly: "/tmp/x/"
// and "pics/a.gif" give "/tmp/x/pics/a.gif". A file that already exists there stays as it is,
// since QFile::copy doesn't overwrite.
void CopyShippedFiles(const QString& Target) {
    QDir source(OPTIN_FILES_DIR);
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString file = it.next();
        QString copy = Target + source.relativeFilePath(file);
        // QFile::copy creates no folders, so a file from a subfolder needs its folder made first.
        QDir().mkpath(QFileInfo(copy).path());
        QFile::copy(file, copy);
    }
}

// The setup stays outside the timed loop, so copying the templates costs the result nothing. Every
// iteration uses the same settings and output path.
void Finish(benchmark::State& State, TOutputKind Kind, TService Service) {
    QTemporaryDir program;
    QString folder = program.path() + "/";
    CopyShippedFiles(folder);
    SetAppPath(folder);
    TOptinSettings s;
    s.Service = Service;
    s.SelectedOutput = Kind;
    s.OutputPath = folder + "Output";
    s.Domain = "www.example.com";
    s.Edit[0] = "account";
    s.Edit[1] = "list";
    s.Waiting = "Contacting server... <img src='busybar.gif' />";
    for (auto _ : State) {
        TFinishResult r = FinishOptinForm(s, folder);
        if (r.Messages.size() != 1 || r.Messages[0].Type != mtInformation)
            State.SkipWithError("the form was not generated");
        // Keeps the compiler from dropping a result that is not read again.
        benchmark::DoNotOptimize(r);
    }
}

// Each kind runs with a different service, so a difference between two times is not due to the
// output kind alone.
BENCHMARK_CAPTURE(Finish, WebPage, TOutputKind::WebPage, TService::EmailAces)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Finish, Clipboard, TOutputKind::Clipboard, TService::GetResponse)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Finish, WPPlugin, TOutputKind::WPPlugin, TService::AWeber)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Finish, WPWidget, TOutputKind::WPWidget, TService::QuickPayPro)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
