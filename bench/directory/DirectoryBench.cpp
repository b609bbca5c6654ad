// The directory organiser with 10 000 directories and 1 000 projects (each with
// a protected password): loading both files, the window's start with every row,
// sorting by each column, and saving both files. Then the one-off first save of
// an older file's 1 000 plain passwords, each enciphered with a key derivation.
#include "FMain.h"
#include "ProgramStart.h"
#include "UGeneral.h"
#include "UUtils.h"
#include "platform/ProtectedStorage.h"

#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int DirectoryCount = 10000;
constexpr int ProjectCount = 1000;
const char* const ColumnNames[] = {"Website Directory", "Category", "Type", "PR", "Alexa"};

std::unique_ptr<TDDirectory> Directory(int N) {
    auto d = std::make_unique<TDDirectory>();
    d->Title = QString("Directory %1 %2").arg(N * 7919 % DirectoryCount).arg(N % 2 ? "b" : "B");
    d->URL = QString("http://dir%1.example/submit.php?cat=%2").arg(N).arg(N % 97);
    d->Category = QString(N % 3 ? "business" : "Arts") + QString::number(N % 41);
    d->DirType = N % 2 ? "Free" : "paid";
    d->PageRank = QString::number(N % 11);
    d->AlexaRank = QString::number(N * 104729 % 2000000);
    return d;
}

std::unique_ptr<TDProject> Project(int N, bool ProtectedPassword) {
    auto p = std::make_unique<TDProject>();
    p->ProjName = QString("Site %1").arg(N);
    p->FirstName = "Ann";
    p->LastName = "Lee";
    p->Email = QString("ann%1@site.example").arg(N);
    p->Username = QString("ann%1").arg(N);
    p->Password = QString("pass word %1").arg(N);
    if (ProtectedPassword)
        p->Password = ProtectSecret(p->Password).value();
    p->MainURL = QString("http://site%1.example/").arg(N);
    p->RecpURL = QString("http://site%1.example/links.html").arg(N);
    p->Titles = "Best site$$Good site$$A site";
    p->Description = "What the site offers, in a few words$$And in others";
    p->Keywords = "one, two, three$$four, five";
    return p;
}

// A program folder with both files, made once.
class TBenchFolder {
  public:
    TBenchFolder() {
        // The key goes into a key file of this run, never into the user's keyring.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        qputenv("XDG_CONFIG_HOME", FUser.path().toUtf8());
        qputenv("XDG_DATA_HOME", FUser.path().toUtf8());
        SetAppPath(FFolder.path() + "/");
        TDProjects projects;
        for (int i = 0; i < ProjectCount; ++i)
            projects.AddObject(QString("SITE %1").arg(i), Project(i, true));
        TDDirectories directories;
        for (int i = 0; i < DirectoryCount; ++i)
            directories.AddObject(QString::number(i), Directory(i));
        projects.SaveAll();
        directories.SaveAll();
    }

  private:
    QTemporaryDir FUser;
    QTemporaryDir FFolder;
};

const TBenchFolder& Folder() {
    static const TBenchFolder folder;
    return folder;
}

void BM_LoadProjects(benchmark::State& State) {
    Folder();
    for (auto _ : State) {
        TDProjects projects;
        projects.LoadAll();
        benchmark::DoNotOptimize(projects.Count());
    }
}
BENCHMARK(BM_LoadProjects)->Unit(benchmark::kMillisecond);

void BM_LoadDirectories(benchmark::State& State) {
    Folder();
    for (auto _ : State) {
        TDDirectories directories;
        directories.LoadAll();
        benchmark::DoNotOptimize(directories.Count());
    }
}
BENCHMARK(BM_LoadDirectories)->Unit(benchmark::kMillisecond);

void BM_SaveProjects(benchmark::State& State) {
    Folder();
    TDProjects projects;
    projects.LoadAll();
    for (auto _ : State)
        benchmark::DoNotOptimize(projects.SaveAll());
}
BENCHMARK(BM_SaveProjects)->Unit(benchmark::kMillisecond);

void BM_SaveDirectories(benchmark::State& State) {
    Folder();
    TDDirectories directories;
    directories.LoadAll();
    for (auto _ : State)
        benchmark::DoNotOptimize(directories.SaveAll());
}
BENCHMARK(BM_SaveDirectories)->Unit(benchmark::kMillisecond);

// The main window's start: both files read and every row of the list made.
void BM_WindowStart(benchmark::State& State) {
    Folder();
    for (auto _ : State) {
        auto form = std::make_unique<TfrmMain>();
        benchmark::DoNotOptimize(form->lvwItems->topLevelItemCount());
        State.PauseTiming();
        form.reset(); // saves both lists
        State.ResumeTiming();
    }
}
BENCHMARK(BM_WindowStart)->Unit(benchmark::kMillisecond);

// A header click: every click on the same header reverses the order.
void BM_SortColumn(benchmark::State& State) {
    Folder();
    TfrmMain form;
    const int column = int(State.range(0));
    for (auto _ : State)
        form.lvwItemsColumnClick(column);
    State.SetLabel(ColumnNames[column]);
}
BENCHMARK(BM_SortColumn)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Once per older file: every plain password enciphered on the first save.
void BM_FirstSaveOfPlainPasswords(benchmark::State& State) {
    Folder();
    for (auto _ : State) {
        State.PauseTiming();
        TDProjects projects;
        for (int i = 0; i < ProjectCount; ++i)
            projects.AddObject(QString("SITE %1").arg(i), Project(i, false));
        State.ResumeTiming();
        benchmark::DoNotOptimize(projects.SaveAll());
    }
}
BENCHMARK(BM_FirstSaveOfPlainPasswords)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    PrepareHeadlessStart();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
