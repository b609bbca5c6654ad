// 10 000 coupons and 100 000 recorded uses served by "couponsactions.php"
// under PHP's web server from a private MariaDB: the whole list actions, and
// the reading and filling of the lists alone.
#include "FMain.h"
#include "FSettings.h"
#include "FStatistics.h"
#include "MariaDbServer.h"
#include "PhpServer.h"
#include "ProgramStart.h"
#include "UUtils.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <iostream>
#include <memory>

namespace {

// Measures the coupon list and the statistics window against a real server, and then with the
// network left out. Prepare starts the database, fills it, serves the PHP script from a temporary
// folder and points a main form at it, keeping one reply of each list. The benchmarks reach all
// this through the global Site, which main sets before running them. Two of them go through the
// server on every pass; the other two parse the kept replies, so the difference shows the cost of
// fetching.
const int CouponCount = 10000;
const int UseCount = 100000;

// The seq_1_to_N tables come from MariaDB's Sequence engine. Names and comments hold commas and
// quotes, so the reply needs its quoting. The uses are spread evenly: 1 + seq % 10000 gives coupon
// 10000 for seq 9999 and coupon 1 for seq 10000, so each coupon gets 10.
const QString FillSql = QString(R"(
INSERT INTO coupons (id, code, name, expired, expirytype, expirydays, expirydate, orderurl,
                     comments, createdate)
  SELECT seq, CONCAT('CODE', seq), CONCAT('Coupon, "', seq, '"'), seq % 2, '3', 0, '2030-01-01',
         'http://shop.example/order', 'a comment, with "quotes"', '2026-01-01'
  FROM seq_1_to_%1;
INSERT INTO couponuses (couponid, code, usedat, clientip)
  SELECT 1 + seq % %1, CONCAT('CODE', 1 + seq % %1), '2026-06-01 12:00:00' + INTERVAL seq MINUTE,
         '192.168.1.1'
  FROM seq_1_to_%2;
)")
                            .arg(CouponCount)
                            .arg(UseCount);

// Members are destroyed in reverse order: the form goes before the PHP server, and the server
// before the folder it serves and the database it reads.
struct TBenchSite {
    TMariaDbServer Db{"coupons"};
    QTemporaryDir ProgramFolder;
    QTemporaryDir Site;
    std::unique_ptr<TPhpServer> Php;
    std::unique_ptr<TfrmMain> Form;
    QString CouponReply;
    QString UseReply;
};

bool Prepare(TBenchSite& S) {
    SetAppPath(S.ProgramFolder.path());
    // Stops at the first step that fails; the schema has to be loaded before FillSql can insert
    // into its tables.
    if (!S.Db.Running() || !S.Db.CreateUser("bench", "bench") ||
        !S.Db.LoadSchema(QString(TOVIK_SOURCE_DIR) + "/programs/coupon/files/server/coupons.sql") ||
        !S.Db.RunSql(FillSql)) {
        std::cerr << S.Db.Error().toStdString() << S.Db.SqlError().toStdString() << "\n";
        return false;
    }
    QFile::copy(QString(TOVIK_SOURCE_DIR) + "/programs/coupon/files/server/couponsactions.php",
                S.Site.filePath("couponsactions.php"));
    S.Php = std::make_unique<TPhpServer>(S.Site.path(), QString(), S.Db.PhpIniSettings());
    if (!S.Php->Running()) {
        std::cerr << S.Php->Error().toStdString() << "\n";
        return false;
    }
    S.Form = std::make_unique<TfrmMain>();
    // Keeps the form's timer from adding work of its own to the measurements.
    S.Form->Timer1->stop();
    // Filled in only now because the address is known once the PHP server runs. The server's
    // settings file is written from this same object, so both sides get the one action key, and it
    // must be in place before the first Send.
    S.Form->Settings = {.SiteURL = S.Php->Url(""),
                        .ActionsScript = "couponsactions.php",
                        .DbHost = "localhost",
                        .DbName = "coupons",
                        .DbUser = "bench",
                        .DbPassword = "bench",
                        .InvalidPage = "",
                        .ActionKey = NewActionKey()};
    WriteTextLines(S.Site.filePath("coupsettings.php"), ServerSettingsLines(S.Form->Settings));
    S.CouponReply = S.Form->Actions.Send(caListCoupons);
    S.UseReply = S.Form->Actions.Send(caListTraces);
    return S.CouponReply.endsWith("^OK") && S.UseReply.endsWith("^OK");
}

TBenchSite* Site = nullptr;

void BM_RefreshCoupons(benchmark::State& State) {
    for (auto _ : State)
        if (!Site->Form->RefreshCoupons())
            State.SkipWithError("the list did not load");
    // Shows in the output that the full list of 10000 was loaded and not a shorter one.
    State.counters["rows"] = Site->Form->lvwItems->topLevelItemCount();
}

void BM_ReadAndFillCoupons(benchmark::State& State) {
    for (auto _ : State)
        Site->Form->ParseCouponList(Site->CouponReply);
    State.counters["rows"] = Site->Form->lvwItems->topLevelItemCount();
}

// Opening the statistics fetches and reads every use; "Show" with no filter lists them all.
void BM_OpenStatisticsAndShowAll(benchmark::State& State) {
    for (auto _ : State) {
        // Building and destroying the window are both inside the timed loop.
        TfrmStats stats(*Site->Form);
        stats.ShowTraces();
        State.counters["rows"] = stats.Rows->rowCount();
    }
}

void BM_ReadAndShowUses(benchmark::State& State) {
    Site->Form->SiteURL = "http://127.0.0.1:9"; // the dialog's own fetch fails at once
    for (auto _ : State) {
        TfrmStats stats(*Site->Form);
        stats.ParseTraces(Site->UseReply);
        stats.ShowTraces();
        State.counters["rows"] = stats.Rows->rowCount();
    }
    // Puts the real address back for benchmarks that still need the server, as the form is shared.
    Site->Form->SiteURL = Site->Php->Url("");
}

BENCHMARK(BM_RefreshCoupons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndFillCoupons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenStatisticsAndShowAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndShowUses)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication is created, and the form in turn needs the application to
    // exist.
    PrepareHeadlessStart();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TBenchSite site;
    if (!Prepare(site))
        return 1;
    Site = &site;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroys the form while the server, the folders and the application are still there.
    site.Form.reset();
    return 0;
}
