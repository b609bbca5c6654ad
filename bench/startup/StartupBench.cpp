// Time from creating a main window to its first painted frame: a program's
// main form without a welcome page against a bare QMainWindow, and their ratio.
#include "FMain.h"
#include "ProgramStart.h"
#include "UUtils.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

// An event filter sees the paint event before the widget handles it. Painted is therefore set
// slightly early, but the waiting loop reads it only after processEvents returns, when the widget
// has handled the event too.
class FirstPaintProbe : public QObject {
  public:
    bool Painted = false;

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint)
            Painted = true;
        // The base class returns false, which lets the event go on to the widget; returning true
        // would swallow the paint being measured.
        return QObject::eventFilter(Watched, Event);
    }
};

// The window needs a central widget, because ShowToFirstFrame watches that widget and not the
// window. The window takes ownership of it.
std::unique_ptr<QMainWindow> MakeBareWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setCentralWidget(new QWidget);
    window->resize(896, 640);
    return window;
}

std::unique_ptr<QMainWindow> MakeProgramWindow() {
    return std::make_unique<TfrmMain>();
}

// Window must have a central widget that gets painted once shown, since the wait has no time
// limit. The filter goes in before show(), so that no early paint is missed.
void ShowToFirstFrame(QMainWindow& Window) {
    FirstPaintProbe probe;
    Window.centralWidget()->installEventFilter(&probe);
    Window.show();
    while (!probe.Painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Window.centralWidget()->removeEventFilter(&probe);
}

// Make is a template argument, so both windows run through the same loop. Construction is timed
// together with showing; destruction is not.
template <std::unique_ptr<QMainWindow> (*Make)()>
void BM_ShowToFirstFrame(benchmark::State& State) {
    for (auto _ : State) {
        std::unique_ptr<QMainWindow> window = Make();
        ShowToFirstFrame(*window);
        State.PauseTiming();
        window.reset();
        // Objects released with deleteLater would otherwise wait in the queue and could be
        // destroyed within a later iteration's measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        State.ResumeTiming();
    }
}

// RatioReporter looks the results up by the names given here and below, so a renamed benchmark
// must be renamed in Finalize too.
BENCHMARK_TEMPLATE(BM_ShowToFirstFrame, MakeBareWindow)
    ->Name("BareMainWindow")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ShowToFirstFrame, MakeProgramWindow)
    ->Name("ProgramMainForm")
    ->Unit(benchmark::kMillisecond);

// Prints the program form's cost as a multiple of the bare window's.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Times are kept per benchmark name in that benchmark's own unit. Both use milliseconds, so
    // their quotient is a plain ratio.
    void ReportRuns(const std::vector<Run>& Runs) override {
        for (const Run& run : Runs)
            FTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(Runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // A command-line filter may leave one of the two out, and then no ratio is printed.
        if (FTimes.count("BareMainWindow") && FTimes.count("ProgramMainForm"))
            std::cout << "ProgramMainForm / BareMainWindow = "
                      << FTimes["ProgramMainForm"] / FTimes["BareMainWindow"] << "\n";
    }

  private:
    std::map<std::string, double> FTimes;
};

const char* const ColdChildFlag = "--cold-child=";

// A whole start in a fresh process: exits as soon as the first frame is painted.
[[noreturn]] void RunColdChild(const std::string& Kind) {
    std::unique_ptr<QMainWindow> window =
        Kind == "program" ? MakeProgramWindow() : MakeBareWindow();
    ShowToFirstFrame(*window);
    // Leaves without running destructors, so the teardown of the window and the application is not
    // part of the time the parent measures.
    _exit(0);
}

// The clock starts before the process is created, so loading the program and building its
// QApplication count too. Of nine sorted times the result is the one at index 9 / 2 = 4, the
// fifth, so a few slow runs don't shift it.
double MedianColdStartMs(const QString& Kind) {
    std::vector<double> times;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer clock;
        clock.start();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {ColdChildFlag + Kind});
        child.waitForFinished(60000);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void ReportColdStarts() {
    double bare = MedianColdStartMs("bare");
    double program = MedianColdStartMs("program");
    std::cout << "Process start to first frame (median of 9): bare " << bare << " ms, program "
              << program << " ms, ratio " << program / bare << "\n";
}

// A program folder without brand file, so no welcome page; nothing leaves the machine.
void UseEmptyProgramFolder(const QTemporaryDir& Folder) {
    SetAppPath(Folder.path());
    QFile ini(Folder.filePath("tovik.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Settings]\r\nUpdateBaseURL=http://127.0.0.1:9/\r\n");
}

} // namespace

int main(int argc, char** argv) {
    PrepareHeadlessStart();
    QApplication app(argc, argv);
    QApplication::setStyle("Fusion");
    QTemporaryDir folder;
    UseEmptyProgramFolder(folder);
    std::string first = argc > 1 ? argv[1] : "";
    // This test has to come before ReportColdStarts, or each child would start children of its
    // own. It matches the flag only at the start of the argument: "--cold-child=program" passes on
    // "program".
    if (first.rfind(ColdChildFlag, 0) == 0)
        RunColdChild(first.substr(strlen(ColdChildFlag)));
    ReportColdStarts();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
