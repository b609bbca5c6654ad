/*
 * Drives the main form through its widgets and handlers and reads the results back from its
 * fields, panes and word records. A fixture makes a fresh form for each test, with its timer
 * stopped, a temporary folder and a recorder for messages. Tests set the pane texts first, since a
 * change there splits the text and rewrites the counts, and only then type over fields or call a
 * handler. Derived fixtures add a table of density cases and a file dialog that returns a fixed
 * path.
 */
#include "FMain.h"

#include "MessageRecorder.h"
#include "PasteBoxes.h"
#include "TempProgramFolder.h"
#include "UDuplicates.h"
#include "URichPane.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class FormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Form = std::make_unique<TfrmMain>();
        Form->Timer1->stop(); // no news or update requests from tests
    }

    // Name must be the object name of a widget in the form: findChild gives null for an unknown
    // one, and callers use the result without a check.
    QLineEdit* Field(const QString& Name) const { return Form->findChild<QLineEdit*>(Name); }
    QString Text(const QString& Name) const { return Field(Name)->text(); }
    QPushButton* Button(const QString& Name) const { return Form->findChild<QPushButton*>(Name); }

    // The character format at a 0-based position of a pane.
    static QTextCharFormat FormatAt(QTextEdit* Pane, int Position) {
        QTextCursor Cursor(Pane->document());
        // QTextCursor::charFormat describes the character before the cursor, so the cursor goes
        // one place past the character asked for.
        Cursor.setPosition(Position + 1);
        return Cursor.charFormat();
    }
    static QColor BackgroundAt(QTextEdit* Pane, int Position) {
        const QTextCharFormat Format = FormatAt(Pane, Position);
        // Without the property, background() would return a default brush, whose colour is black,
        // so unpainted text is reported as white here.
        return Format.hasProperty(QTextFormat::BackgroundBrush) ? Format.background().color()
                                                                : QColor(Qt::white);
    }

    TempProgramFolder Folder;
    MessageRecorder Messages;
    // Declared last, so it is destroyed first, while the folder and the recorder still exist;
    // SetUp makes it after both.
    std::unique_ptr<TfrmMain> Form;
};

TEST_F(FormTest, EveryMultiLineBoxPastesPlainText) {
    EXPECT_EQ(BoxesWithQtPaste(Form.get()), QStringList());
}

TEST_F(FormTest, StartsWithEmptyListsAndZeroCounts) {
    EXPECT_EQ(Form->Words1.Count(), 0);
    EXPECT_EQ(Form->Paragraphs2.Count(), 0);
    for (const char* Name :
         {"edtWords1", "edtSenten2", "edtParag1", "edtDuplicate", "edtDensPerc1", "edtDensTotal2"})
        EXPECT_EQ(Text(Name), "0") << Name;
    EXPECT_EQ(Form->minNumWords->value(), 1);
    EXPECT_EQ(Form->cbxType->currentText(), "Word(s)");
}

TEST_F(FormTest, ChangeCleansSplitsAndCounts) {
    // Cleaning decides the word count: the no-break space becomes a separator, the en dash a
    // hyphen, which is none. That leaves It's, one-two, New and para. The full stop and the first
    // line break end a sentence each and para is the third; the second line break opens no empty
    // paragraph.
    Form->rchArticle1->setPlainText(QString::fromUtf8("It\u2019s\u00A0one\u2013two. New\n\npara"));
    EXPECT_EQ(Form->CleanText1, "It's one-two. New\n\npara");
    EXPECT_EQ(PaneText(Form->rchArticle1), Form->CleanText1);
    EXPECT_EQ(Text("edtWords1"), "4");
    EXPECT_EQ(Text("edtSenten1"), "3");
    EXPECT_EQ(Text("edtParag1"), "2");
    EXPECT_EQ(Text("edtWords2"), "0");
}

TEST_F(FormTest, NoChangeHandlingWhileComparing) {
    Form->rchArticle2->setPlainText("one two");
    // With the flag set, the pane takes the third word, but the clean text, the word records and
    // the count must stay at two.
    Form->Comparing = true;
    Form->rchArticle2->setPlainText("one two three");
    EXPECT_EQ(Form->CleanText2, "one two");
    EXPECT_EQ(Form->Words2.Count(), 2);
    EXPECT_EQ(Text("edtWords2"), "2");
}

// The marks live in the word records only: the comparison clears the panes' highlighting
// (here a keyword's) and paints nothing, so the percentage is all it shows.
TEST_F(FormTest, CompareShowsThePercentageAndLeavesThePanesUnpainted) {
    Form->rchArticle1->setPlainText("one two three four");
    Form->rchArticle2->setPlainText("zero one two three five one two three four");
    Field("edtKw2")->setText("two");
    Form->btnCalculateKwDensity2Click();
    // Makes sure that there is yellow to clear, on the "two" at position 9; otherwise the white
    // expected below would prove nothing.
    ASSERT_EQ(BackgroundAt(Form->rchArticle2, 9), QColor(Qt::yellow));
    Form->minNumWords->setValue(2);
    Form->btnCompareExClick();
    EXPECT_EQ(Text("edtDuplicate"), "44");
    EXPECT_FALSE(Form->Comparing);
    for (QTextEdit* Pane :
         {static_cast<QTextEdit*>(Form->rchArticle1), static_cast<QTextEdit*>(Form->rchArticle2)})
        for (int P = 0; P < PaneText(Pane).size(); ++P)
            EXPECT_EQ(BackgroundAt(Pane, P), QColor(Qt::white)) << P;
    const std::vector<std::int32_t> Runs2 = {clWhite,       MatchColor(1), MatchColor(1),
                                             MatchColor(1), clWhite,       clWhite,
                                             clWhite,       clWhite,       MatchColor(2)};
    // The list does not check its index, so the counts must agree before the loop.
    ASSERT_EQ(Form->Words2.Count(), int(Runs2.size()));
    for (int i = 0; i < Form->Words2.Count(); ++i)
        EXPECT_EQ(Form->Words2[i].Color, Runs2[std::size_t(i)]) << i;
    EXPECT_EQ(Form->Words1[0].Color, MatchColor(1));
}

TEST_F(FormTest, CompareRefusesBlankArticlesAndDividesByTheWordsField) {
    Form->rchArticle1->setPlainText("a b c");
    Form->rchArticle2->setPlainText(" \n ");
    Form->edtDuplicate->setText("7");
    Form->btnCompareExClick();
    EXPECT_EQ(Text("edtDuplicate"), "7");
    Form->rchArticle2->setPlainText("x a b c");
    // Typed after the pane's text is set, because that change writes the count 4 here.
    Field("edtWords2")->setText("8"); // the user may overwrite the count
    Form->btnCompareExClick();
    EXPECT_EQ(Text("edtDuplicate"), "38"); // 3 / 8 = 37.5 goes to the even 38
    Form->cbxType->setCurrentIndex(utSentences);
    Field("edtWords2")->setText("0");
    Form->btnCompareExClick();
    EXPECT_EQ(Text("edtDuplicate"), "0");
}

TEST_F(FormTest, WindowLengthBelowOneBecomesOne) {
    for (int Value : {0, -3}) {
        Form->minNumWords->setValue(Value);
        EXPECT_EQ(Form->minNumWords->value(), 1);
    }
}

// Density is hits per hundred words, with two decimals. "Cat concatenate" has 2 hits in 2 words,
// 100.00; "aa" starts at 3 places in the single word "aaaa", 300.00. Without words the density is
// 0.00, even with 3 hits.
struct DensityCase {
    const char* Name;
    QString Text;
    QString Keyword;
    int Hits;
    QString Density;
};

void PrintTo(const DensityCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// FormTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DensityTest : public FormTest, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(DensityTest, CountsOverlappingHitsAndHighlightsThem) {
    const DensityCase& Case = GetParam();
    Form->rchArticle1->setPlainText(Case.Text);
    Field("edtKw1")->setText(Case.Keyword);
    Form->btnCalculateKwDensity1Click();
    EXPECT_EQ(Text("edtDensTotal1"), QString::number(Case.Hits));
    EXPECT_EQ(Text("edtDensPerc1"), Case.Density);
    const QString Keyword = Case.Keyword.trimmed();
    int Yellow = 0;
    for (int P = 0; P < Case.Text.size(); ++P)
        Yellow += BackgroundAt(Form->rchArticle1, P) == QColor(Qt::yellow);
    if (Case.Hits > 0) {
        // Only a lower bound, since overlapping hits share characters: the three hits of "aa"
        // cover 4 characters, not 6.
        EXPECT_GE(Yellow, int(Keyword.size()));
        // Position 0 lies inside a hit in each table row that has hits; a new row must keep to
        // that.
        EXPECT_EQ(FormatAt(Form->rchArticle1, 0).foreground().color(), QColor(Qt::black));
    } else {
        EXPECT_EQ(Yellow, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DensityTest,
    ::testing::Values(DensityCase{"CaseIgnoredInsideWords", "Cat concatenate", "cat", 2, "100.00"},
                      DensityCase{"SpacesAroundKeywordRemoved", "Cat concatenate", "  cat ", 2,
                                  "100.00"},
                      DensityCase{"Overlapping", "aaaa", "aa", 3, "300.00"},
                      DensityCase{"OnlyLineBreaks", "\n\n\n", "cat", 0, "0.00"},
                      DensityCase{"NoWordsGivesZero", "!!!", "!", 3, "0.00"},
                      DensityCase{"EmptyKeyword", "some text", "", 0, "0.00"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The form is shown and active, as the user has it, so that focus and selection behave.
TEST_F(FormTest, DensityLeavesTheFocusOnItsButtonAndTheLastHitYellow) {
    Form->show();
    Form->activateWindow();
    // The window system reports activation through events, so they are processed for up to 100
    // rounds until it arrives.
    for (int i = 0; i < 100 && !Form->isActiveWindow(); ++i)
        QApplication::processEvents();
    ASSERT_TRUE(Form->isActiveWindow());
    Form->rchArticle1->setPlainText("cat and cat");
    Field("edtKw1")->setText("cat");
    QPushButton* Calculate = Button("btnCalculateKwDensity1");
    // QPushButton::click() does not move the focus as a mouse click can, so the button gets it
    // beforehand.
    Calculate->setFocus();
    Calculate->click();
    EXPECT_EQ(QApplication::focusWidget(), Calculate);
    EXPECT_FALSE(Form->rchArticle1->textCursor().hasSelection());
    // The second "cat" starts at position 8.
    EXPECT_EQ(BackgroundAt(Form->rchArticle1, 8), QColor(Qt::yellow));
}

// Results are shown read-only, yet enabled so that they are drawn as clearly as the rest.
TEST_F(FormTest, ResultFieldsAreReadOnlyAndEnabled) {
    for (const char* Name :
         {"edtDuplicate", "edtDensPerc1", "edtDensTotal1", "edtDensPerc2", "edtDensTotal2"}) {
        EXPECT_TRUE(Field(Name)->isReadOnly()) << Name;
        EXPECT_TRUE(Field(Name)->isEnabled()) << Name;
    }
}

TEST_F(FormTest, Article2DensityUsesItsOwnWordCount) {
    Form->rchArticle1->setPlainText("key key key");
    // 5 hits in 200 words are 2.50; divided by article 1's 3 words they would be 166.67.
    Form->rchArticle2->setPlainText(QString("key ").repeated(5) + QString("filler ").repeated(195));
    ASSERT_EQ(Text("edtWords2"), "200");
    Field("edtKw2")->setText("key");
    Form->btnCalculateKwDensity2Click();
    EXPECT_EQ(Text("edtDensTotal2"), "5");
    EXPECT_EQ(Text("edtDensPerc2"), "2.50");
}

TEST_F(FormTest, ClearHighlightingKeepsCountsAndDeleteAllKeepsDensity) {
    Form->rchArticle1->setHtml("<b>Bold</b> <span style='background:red;color:blue'>red</span>"
                               " word word");
    Field("edtKw1")->setText("word");
    Form->btnCalculateKwDensity1Click();
    ASSERT_EQ(Text("edtDensTotal1"), "2");
    // A typed value that no count of this text would give, so a recount by the clearing would
    // show.
    Field("edtSenten1")->setText("9");
    Form->btnClearH1Click();
    // One place in each kind of formatting: the bold word, the span with its own colours, and the
    // first keyword hit.
    for (int P : {0, 5, 9})
        EXPECT_EQ(BackgroundAt(Form->rchArticle1, P), QColor(Qt::white)) << P;
    EXPECT_EQ(FormatAt(Form->rchArticle1, 0).fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatAt(Form->rchArticle1, 5).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(Text("edtSenten1"), "9");
    EXPECT_EQ(Text("edtWords1"), "4");

    Form->btnClear1Click();
    EXPECT_TRUE(PaneText(Form->rchArticle1).isEmpty());
    EXPECT_EQ(Text("edtWords1"), "0");
    EXPECT_EQ(Text("edtSenten1"), "0");
    EXPECT_EQ(Form->Words1.Count(), 0);
    EXPECT_EQ(Text("edtDensTotal1"), "2");
    EXPECT_EQ(Text("edtDensPerc1"), "50.00");
}

TEST_F(FormTest, PasteInsertsPlainTextOnly) {
    // Offers the same words as HTML and as plain text, so the paste has a formatted version to
    // pass over. The clipboard takes ownership of the object.
    auto* Data = new QMimeData;
    Data->setHtml("<b>Bold</b> <i>words</i>");
    Data->setText("Bold words");
    QApplication::clipboard()->setMimeData(Data);
    Form->mnuPasteClick();
    EXPECT_EQ(PaneText(Form->rchArticle1), "Bold words");
    EXPECT_EQ(FormatAt(Form->rchArticle1, 0).fontWeight(), QFont::Normal);
    EXPECT_EQ(Text("edtWords1"), "2");
    Form->MenuItem1Click();
    EXPECT_EQ(PaneText(Form->rchArticle2), "Bold words");
}

TEST_F(FormTest, NoSecondOperationWhileTheDensityRuns) {
    Form->rchArticle1->setPlainText("key key key");
    Form->rchArticle2->setPlainText("key key key");
    Field("edtKw1")->setText("key");
    bool BusyInside = false;
    // A timer of 0 ms fires only when events are processed, and nothing does that before the
    // density call. BusyInside therefore turns true only if the density handler lets events
    // through while it works. The capture by reference holds because the callback runs inside that
    // call.
    QTimer::singleShot(0, Form.get(), [&] {
        BusyInside = Form->Busy() && !Button("btnCompareEx")->isEnabled();
        // A direct call gets past the disabled button, so the handlers must refuse by themselves.
        // Comparing these equal articles would have shown 100, and clearing would have emptied the
        // pane.
        Form->btnCompareExClick();
        Form->btnClear1Click();
    });
    Form->btnCalculateKwDensity1Click();
    EXPECT_TRUE(BusyInside);
    EXPECT_EQ(Text("edtDuplicate"), "0");
    EXPECT_EQ(PaneText(Form->rchArticle1), "key key key");
    EXPECT_FALSE(Form->Busy());
    EXPECT_TRUE(Button("btnCompareEx")->isEnabled());
}

class ImportTest : public FormTest {
  protected:
    void Import(const QString& Path) {
        // Stands in for the file dialog; an empty path means that the user cancelled. Path is
        // captured by value, as the form keeps the function after Import returns.
        Form->bsSkinOpenDialog1Execute = [Path] { return Path; };
        Form->btnImport2Click();
    }
    static QString Fixture(const QString& Name) {
        return SourceFile("programs/dupcheck/tests/fixtures/" + Name);
    }
};

TEST_F(ImportTest, RichTextKeepsItsFormattingAndIsCounted) {
    Import(Fixture("article.rtf"));
    EXPECT_TRUE(PaneText(Form->rchArticle2).startsWith("Bold start plain red words"));
    // Unlike a paste, an import keeps bold text bold.
    EXPECT_EQ(FormatAt(Form->rchArticle2, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(Text("edtParag2"), "2");
    EXPECT_TRUE(Messages.Messages().isEmpty());
}

TEST_F(ImportTest, WordDocumentAndTextFilesGiveTheirWords) {
    Import(Fixture("article.doc"));
    EXPECT_TRUE(PaneText(Form->rchArticle2).contains(QString::fromUtf8("caf\u00E9 au lait")));
    EXPECT_EQ(Text("edtWords2"), "13");
    Import(Fixture("article-1252.txt"));
    EXPECT_EQ(Form->CleanText2, QString::fromUtf8("Caf\u00E9 cr\u00E8me, it's na\u00EFve.\nSecond "
                                                  "line here.\n"));
    // Four words in the first line and three in the second; the line break at the end adds
    // nothing.
    EXPECT_EQ(Text("edtWords2"), "7");
}

// Importing the pane's own text again splits and counts it afresh: the count the user
// typed over and the marks of the last comparison go.
TEST_F(ImportTest, TheSameTextAsThePanesIsCountedAgain) {
    Folder.Write("same.txt", "one two three");
    Form->rchArticle1->setPlainText("one two three");
    Form->rchArticle2->setPlainText("one two three");
    // The window length is still 1 and the articles are equal, so the words get marked and there
    // is something for the import to reset.
    Form->btnCompareExClick();
    ASSERT_EQ(Form->Words2[0].Color, MatchColor(1));
    Field("edtWords2")->setText("9");
    Import(Folder.File("same.txt"));
    EXPECT_EQ(Text("edtWords2"), "3");
    for (int i = 0; i < Form->Words2.Count(); ++i)
        EXPECT_EQ(Form->Words2[i].Color, clWhite) << i;
}

TEST_F(ImportTest, AFailedImportKeepsThePaneAndSaysWhy) {
    Form->rchArticle2->setPlainText("my own words");
    // No test file of this name is written to the folder, so the import has nothing to read.
    Import(Folder.File("missing.doc"));
    EXPECT_EQ(PaneText(Form->rchArticle2), "my own words");
    EXPECT_EQ(Text("edtWords2"), "3");
    // Must hold before the first message is read by index.
    ASSERT_EQ(Messages.Messages().size(), 1);
    EXPECT_EQ(Messages.Messages()[0].Type, mtError);
}

TEST_F(ImportTest, CancelledDialogChangesNothing) {
    Form->rchArticle2->setPlainText("kept");
    Import(QString());
    EXPECT_EQ(PaneText(Form->rchArticle2), "kept");
    EXPECT_TRUE(Messages.Messages().isEmpty());
}

} // namespace
