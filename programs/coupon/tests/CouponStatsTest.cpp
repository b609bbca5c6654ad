/*
 * Checks the statistics dialog from the server's reply to the rows on screen. The dialog posts one
 * request while it is built, parses the reply into Traces and fills the list of codes; the Show
 * button then filters those traces without asking the server again. The tests therefore set the
 * reply first, build the dialog, set filters and press Show. Separate tests cover the reading of
 * server times and their display, which depends on the default locale.
 */
#include "CouponFormFixture.h"
#include "FStatistics.h"
#include "QtPrinters.h"
#include "UUtils.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

struct DateTimeCase {
    const char* Name;
    QString Text;
    // A case that leaves this as {} holds an invalid QDateTime, which the test takes as an
    // expected exception.
    QDateTime Expected; // invalid: the reading fails
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const DateTimeCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class SqlDateTimeTest : public ::testing::TestWithParam<DateTimeCase> {};

// The year is read at position 0, the month at 5, the day at 8, the hour at 11, the minute at 14
// and the second at 17. In "2008-7-9 14:05:30" the month field is therefore "7-", and the reading
// fails instead of guessing. The "Signed" case matters because ordinary number conversion would
// accept "+7" as 7.
TEST_P(SqlDateTimeTest, ReadsByFixedPositions) {
    const DateTimeCase& c = GetParam();
    if (c.Expected.isValid()) {
        EXPECT_EQ(ParseSqlDateTime(c.Text), c.Expected);
    } else {
        EXPECT_THROW(ParseSqlDateTime(c.Text), EConvertError);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Times, SqlDateTimeTest,
    ::testing::Values(DateTimeCase{"AsTheServerWrites", "2008-07-09 14:05:30",
                                   QDateTime(QDate(2008, 7, 9), QTime(14, 5, 30), Qt::UTC)},
                      DateTimeCase{"SeparatorsNotLookedAt", "2008/07/09T14.05.30",
                                   QDateTime(QDate(2008, 7, 9), QTime(14, 5, 30), Qt::UTC)},
                      DateTimeCase{"Midnight", "2026-12-31 00:00:00",
                                   QDateTime(QDate(2026, 12, 31), QTime(0, 0), Qt::UTC)},
                      DateTimeCase{"LeapDay", "2024-02-29 23:59:59",
                                   QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC)},
                      DateTimeCase{"OneDigitMonth", "2008-7-9 14:05:30", {}},
                      DateTimeCase{"NoSuchDay", "2023-02-29 10:00:00", {}},
                      DateTimeCase{"NoSuchHour", "2008-07-09 24:00:00", {}},
                      DateTimeCase{"Letters", "2008-07-0x 14:05:30", {}},
                      DateTimeCase{"Signed", "2008-+7-09 14:05:30", {}},
                      DateTimeCase{"Short", "2008-07-09 14:05", {}}, DateTimeCase{"Empty", "", {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(UsedAtTextTest, ShortDateAndLongTimeOrTheDateAloneAtMidnight) {
    // The text follows the default locale, so it is fixed here and set back to the system's at the
    // end. The checks between do not abort, so that last line is reached even when one fails.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(UsedAtText(QDateTime(QDate(2008, 7, 9), QTime(14, 5, 30), Qt::UTC)),
              "7/9/08 2:05:30 PM");
    // Midnight drops the time, so a use at exactly 00:00:00 looks like a date alone.
    EXPECT_EQ(UsedAtText(QDateTime(QDate(2008, 7, 9), QTime(0, 0), Qt::UTC)), "7/9/08");
    QLocale::setDefault(QLocale::system());
}

// Each record is four quoted fields ended by ^, and OK closes the reply. The data serve the filter
// tests: KQWEBT occurs twice, one use falls on midnight and one on the last second of 9 July, and
// the third record is earlier than the second.
const QByteArray ThreeUses = R"("1","KQWEBT","2008-07-09 14:05:30","10.0.0.1"^)"
                             R"("2","LMNOPA","2008-07-10 00:00:00","10.0.0.2"^)"
                             R"("3","KQWEBT","2008-07-09 23:59:59","10.0.0.3"^OK)";

class StatsDialogTest : public CouponForm {
  protected:
    // The reply has to be in place before the dialog is made, because the constructor already
    // fetches.
    std::unique_ptr<TfrmStats> Open(const QByteArray& Reply) {
        Server.SetReply(ScriptPath, Reply);
        return std::make_unique<TfrmStats>(*Form);
    }
    static QStringList Listed(const TfrmStats& Stats) {
        QStringList rows;
        for (int i = 0; i < Stats.Rows->rowCount(); ++i)
            rows << Cell(Stats, i, 0) + "|" + Cell(Stats, i, 2);
        return rows;
    }
    static QString Cell(const TfrmStats& Stats, int Row, int Column) {
        return Stats.Rows->data(Stats.Rows->index(Row, Column)).toString();
    }
    static QStringList Codes(const TfrmStats& Stats) {
        QStringList codes;
        for (int i = 0; i < Stats.cbxCodes->count(); ++i)
            codes << Stats.cbxCodes->itemText(i);
        return codes;
    }
};

TEST_F(StatsDialogTest, FetchesTheUsesOnceAndListsEachCodeOnce) {
    auto stats = Open(ThreeUses);
    EXPECT_EQ(Posts(), QList<TFields>({{{"action", "6"}, {"end", ""}}}));
    EXPECT_EQ(Codes(*stats), QStringList({"KQWEBT", "LMNOPA"}));
    // The box is filled but nothing is chosen in it.
    EXPECT_EQ(stats->cbxCodes->currentIndex(), -1);
    // Rows appear with the first press of Show, although the traces are already loaded.
    EXPECT_TRUE(Listed(*stats).isEmpty());
    stats->btnShow->click();
    EXPECT_EQ(Listed(*stats),
              QStringList({"KQWEBT|10.0.0.1", "LMNOPA|10.0.0.2", "KQWEBT|10.0.0.3"}));
    EXPECT_EQ(Cell(*stats, 0, 1), "7/9/08 2:05:30 PM");
    EXPECT_EQ(Cell(*stats, 1, 1), "7/10/08");
    EXPECT_EQ(stats->lvwItems->model()->headerData(1, Qt::Horizontal).toString(), "Date Used");
    // An answer for this role is what gives the row a check box; it starts unticked.
    EXPECT_EQ(stats->Rows->data(stats->Rows->index(0, 0), Qt::CheckStateRole), Qt::Unchecked);
    // Still the one request from the constructor: Show works on the loaded traces.
    EXPECT_EQ(Posts().size(), 1);
}

TEST_F(StatsDialogTest, ListShowsGridLinesAndAReadableHighlightedRow) {
    auto stats = Open(ThreeUses);
    stats->btnShow->click();
    // Highlights row 0, so the loop compares a highlighted row with an ordinary one.
    stats->lvwItems->setCurrentIndex(stats->Rows->index(0, 0));
    for (int row : {0, 1}) {
        // Counts the cell's pixels by colour. Text drawn in the background's colour would leave
        // too few text pixels.
        const QHash<QRgb, int> cell = CellColours(stats->lvwItems, stats->Rows->index(row, 2));
        EXPECT_GT(TextPixels(cell), 20) << "row " << row;
        EXPECT_GT(cell.value(GridColour), 0) << "row " << row;
    }
}

struct DateFieldCase {
    QLocale::Language Language;
    QLocale::Country Country;
    QString Shown; // 9 July 2008
};

void PrintTo(const DateFieldCase& Case, std::ostream* Out) {
    *Out << Case.Shown.toStdString();
}

// The base is already a GoogleTest fixture, so just the parameter interface is added.
class StatsDateFieldTest : public StatsDialogTest,
                           public ::testing::WithParamInterface<DateFieldCase> {};

// The filter dates read as the coupon's expiry date does, with the whole year.
TEST_P(StatsDateFieldTest, ShowTheUsersDateOrderWithAFourDigitYear) {
    // Set before the dialog is built, so that its date fields are created under this locale.
    QLocale::setDefault(QLocale(GetParam().Language, GetParam().Country));
    // A bare OK is a complete reply without any uses.
    auto stats = Open("OK");
    for (QDateEdit* field : {stats->edtDateFixed, stats->edtDateIni, stats->edtDateEnd}) {
        field->setDate(QDate(2008, 7, 9));
        EXPECT_EQ(field->text(), GetParam().Shown) << field->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, StatsDateFieldTest,
    ::testing::Values(DateFieldCase{QLocale::English, QLocale::UnitedStates, "07/09/2008"},
                      DateFieldCase{QLocale::German, QLocale::Germany, "09.07.2008"}));

TEST_F(StatsDialogTest, CodesDifferingInCaseAreListedOnceAsTheyCameFirst) {
    auto stats =
        Open(R"("1","abc","2008-07-09 14:05:30","a"^"2","ABC","2008-07-09 14:05:30","b"^OK)");
    // The spelling that came first stays in the list. Both uses remain in Traces; only the choice
    // of codes is merged.
    EXPECT_EQ(Codes(*stats), QStringList({"abc"}));
    EXPECT_EQ(stats->Traces.size(), 2);
}

TEST_F(StatsDialogTest, UnreadableTimeStopsTheReadingThere) {
    // The second record has a one-digit month. The third is well formed but is not reached.
    auto stats = Open(R"("1","A","2008-07-09 14:05:30","a"^"2","B","2008-7-9 14:05:30","b"^)"
                      R"("3","C","2008-07-09 14:05:30","c"^OK)");
    ASSERT_EQ(stats->Traces.size(), 1);
    EXPECT_EQ(Codes(*stats), QStringList({"A"}));
    // Loading again meets the same bad time and returns false, while the constructor kept the use
    // read before it.
    EXPECT_FALSE(stats->LoadTraces());
}

TEST_F(StatsDialogTest, ServerAwayOpensEmptyAndSilent) {
    // Nothing is expected to answer at this local address, so the request fails without leaving
    // the machine.
    Form->SiteURL = "http://127.0.0.1:9/shop";
    TfrmStats stats(*Form);
    EXPECT_TRUE(stats.Traces.isEmpty());
    EXPECT_EQ(stats.cbxCodes->count(), 0);
    EXPECT_TRUE(Messages.Texts().isEmpty());
    EXPECT_TRUE(stats.rbtCodeAll->isChecked());
    EXPECT_TRUE(stats.rbtDateAll->isChecked());
}

TEST_F(StatsDialogTest, ChangingAFilterSelectsItsButtonButOnlyShowRedraws) {
    auto stats = Open(ThreeUses);
    stats->btnShow->click();
    stats->cbxCodes->setCurrentIndex(1);
    // Qt sends activated() for a user's choice, not for setCurrentIndex(), so the test sends it
    // itself.
    emit stats->cbxCodes->activated(1);
    EXPECT_TRUE(stats->rbtCodeSel->isChecked());
    // The filter has changed, but the three rows stay until Show is pressed.
    EXPECT_EQ(Listed(*stats).size(), 3);
    stats->btnShow->click();
    EXPECT_EQ(Listed(*stats), QStringList{"LMNOPA|10.0.0.2"});
    stats->edtCode->setText("KQWEBT");
    EXPECT_TRUE(stats->rbtCodeType->isChecked());
    stats->edtDateFixed->setDate(QDate(2008, 7, 9));
    EXPECT_TRUE(stats->rbtDateSel->isChecked());
    stats->edtDateEnd->setDate(QDate(2008, 7, 9));
    EXPECT_TRUE(stats->rbtDateRange->isChecked());
}

struct FilterCase {
    const char* Name;
    // Member pointers, because the cases are made before any dialog exists.
    QRadioButton* TfrmStats::*CodeButton;
    QString Code;
    QRadioButton* TfrmStats::*DateButton;
    // From serves both as the single day and as the start of the range.
    QDate From, To;
    QStringList Rows;
};

void PrintTo(const FilterCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class StatsFilterTest : public StatsDialogTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(StatsFilterTest, KeepsTheUsesBothFiltersPass) {
    const FilterCase& c = GetParam();
    auto stats = Open(ThreeUses);
    // findText() gives -1 for an empty code and, as it minds case, for "kqwebt" too, which leaves
    // nothing chosen.
    stats->cbxCodes->setCurrentIndex(stats->cbxCodes->findText(c.Code));
    // Editing a filter field selects its own radio button, so the wanted buttons are checked last,
    // after all the fields are set.
    stats->edtCode->setText(c.Code);
    stats->edtDateFixed->setDate(c.From);
    stats->edtDateIni->setDate(c.From);
    stats->edtDateEnd->setDate(c.To);
    ((*stats).*c.CodeButton)->setChecked(true);
    ((*stats).*c.DateButton)->setChecked(true);
    stats->btnShow->click();
    EXPECT_EQ(Listed(*stats), c.Rows);
}

const QDate July9(2008, 7, 9);
const QDate July10(2008, 7, 10);

// Both ends of a range count as whole days: 9 July includes the use at 23:59:59 but not the one at
// 00:00:00 on 10 July, which belongs to the next day's range. A range that ends before it starts
// gives no rows and is not swapped. In the last case KQWEBT was used on 9 July only, so asking for
// it on 10 July leaves nothing, which shows that both filters must pass.
INSTANTIATE_TEST_SUITE_P(
    Filters, StatsFilterTest,
    ::testing::Values(
        FilterCase{"ChosenCode",
                   &TfrmStats::rbtCodeSel,
                   "KQWEBT",
                   &TfrmStats::rbtDateAll,
                   July9,
                   July9,
                   {"KQWEBT|10.0.0.1", "KQWEBT|10.0.0.3"}},
        FilterCase{
            "NothingChosen", &TfrmStats::rbtCodeSel, "", &TfrmStats::rbtDateAll, July9, July9, {}},
        FilterCase{"TypedCodeCaseCounts",
                   &TfrmStats::rbtCodeType,
                   "kqwebt",
                   &TfrmStats::rbtDateAll,
                   July9,
                   July9,
                   {}},
        FilterCase{"TypedCode",
                   &TfrmStats::rbtCodeType,
                   "LMNOPA",
                   &TfrmStats::rbtDateAll,
                   July9,
                   July9,
                   {"LMNOPA|10.0.0.2"}},
        FilterCase{"OneDayToItsLastSecond",
                   &TfrmStats::rbtCodeAll,
                   "",
                   &TfrmStats::rbtDateSel,
                   July9,
                   July9,
                   {"KQWEBT|10.0.0.1", "KQWEBT|10.0.0.3"}},
        FilterCase{"RangeOfOneDay",
                   &TfrmStats::rbtCodeAll,
                   "",
                   &TfrmStats::rbtDateRange,
                   July10,
                   July10,
                   {"LMNOPA|10.0.0.2"}},
        FilterCase{"RangeOfTwoDays",
                   &TfrmStats::rbtCodeAll,
                   "",
                   &TfrmStats::rbtDateRange,
                   July9,
                   July10,
                   {"KQWEBT|10.0.0.1", "LMNOPA|10.0.0.2", "KQWEBT|10.0.0.3"}},
        FilterCase{"RangeEndingBeforeItStarts",
                   &TfrmStats::rbtCodeAll,
                   "",
                   &TfrmStats::rbtDateRange,
                   July10,
                   July9,
                   {}},
        FilterCase{"BothGroups",
                   &TfrmStats::rbtCodeSel,
                   "KQWEBT",
                   &TfrmStats::rbtDateRange,
                   July10,
                   July10,
                   {}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
