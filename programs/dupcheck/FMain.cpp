/*
 * Lets the user hold two articles side by side, compare them for matching parts and work out how
 * often a keyword phrase occurs in each. A change of text in a pane leads through textChanged to
 * ArticleChange, which cleans the text, splits it into words, sentences and paragraphs and shows
 * the counts. Comparison, import and density runs each hold a TBusyGuard while they work and
 * refuse to start when FBusy is set. Both articles share the same code: the numbered slots pass 1
 * or 2, and Article turns that number into references to the right members.
 */
#include "FMain.h"

#include "UDuplicates.h"
#include "UImport.h"
#include "URichPane.h"
#include "platform/MessageDialog.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <climits>

namespace {
// A free function, because its result goes to the TShellForm constructor, which runs before the
// members of TfrmMain exist.
TShellProgram ProgramData() {
    TShellProgram p;
    p.Name = "tovik-simvo";
    p.Caption = "Simvo Tovik";
    p.ClientWidth = 739;
    p.ClientHeight = 626;
    p.AppVersion = "2.01";
    p.UpdateWord = "simvo";
    p.DownloadStopsWhenClosing = true;
    p.UpdateName = "bsSkinSpeedButton1";
    p.HelpName = "bsSkinSpeedButton2";
    return p;
}

// TColor keeps red in the lowest byte, so this is red FF, green FF, blue 00. Read in the usual
// red-first order the same digits would give cyan.
constexpr TColor clYellow = 0x00FFFF;
// The bottom bar keeps the same distance from the window's edges as the link panel below it.
constexpr int BarMargin = 8;

// The button is made without a parent. Once its layout belongs to a window, Qt gives the button a
// parent there, and that parent deletes it.
QPushButton* HandButton(const QString& Name, const QString& Caption) {
    auto* Button = new QPushButton(Caption);
    Button->setObjectName(Name);
    Button->setCursor(Qt::PointingHandCursor);
    return Button;
}

// Results are read-only but stay enabled, so that they read as clearly as the rest.
QLineEdit* NumberField(const QString& Name, bool ReadOnly) {
    auto* Field = new QLineEdit("0");
    Field->setObjectName(Name);
    Field->setReadOnly(ReadOnly);
    Field->setMaximumWidth(70);
    return Field;
}

// Blanks and control characters only, or nothing at all.
bool HasVisibleCharacter(const QString& Text) {
    // The test is on the character code alone, so a non-breaking space, code 160, counts as
    // visible.
    for (QChar C : Text)
        if (C.unicode() > 32)
            return true;
    return false;
}

// Uses the same limit of 32 as HasVisibleCharacter, so unlike QString::trimmed it keeps a
// non-breaking space at the ends. For two blanks, "seo tips" and a tab, First stops at 2 and Last
// goes from 11 to 10, which leaves the 8 characters between. In a text of blanks alone First
// reaches Last, the second loop does not run and the result is empty.
QString TrimBlanksAndControls(const QString& Text) {
    qsizetype First = 0;
    qsizetype Last = Text.size();
    while (First < Last && Text[First].unicode() <= 32)
        ++First;
    while (Last > First && Text[Last - 1].unicode() <= 32)
        --Last;
    return Text.mid(First, Last - First);
}

QString ChooseFileToOpen() {
    return QFileDialog::getOpenFileName(frmMain, "Open file", QString(), "All files (*)");
}
} // namespace

// Keeps the comparison, density and import controls from starting a second operation,
// and the panes from changing under one, while an operation lets the window work.
// Disabling the focused button would pass the focus on to the next control, so the focus
// is taken away meanwhile and given back after.
class TfrmMain::TBusyGuard {
  public:
    // The focus widget is noted before SetBusy disables anything; afterwards it could already be a
    // different one.
    explicit TBusyGuard(TfrmMain& Form) : FForm(Form), FFocus(QApplication::focusWidget()) {
        if (FFocus)
            FFocus->clearFocus();
        FForm.SetBusy(true);
    }
    ~TBusyGuard() {
        // The controls must be enabled again before the focus goes back, as Qt ignores setFocus on
        // a disabled widget. Focus that has gone to another widget in the meantime is left there.
        FForm.SetBusy(false);
        if (FFocus && !QApplication::focusWidget())
            FFocus->setFocus();
    }
    TBusyGuard(const TBusyGuard&) = delete;
    TBusyGuard& operator=(const TBusyGuard&) = delete;

  private:
    TfrmMain& FForm;
    // A QPointer turns null if the widget is deleted during the operation, so the destructor does
    // not touch a dead widget.
    QPointer<QWidget> FFocus;
};

TfrmMain::TfrmMain(QWidget* Parent)
    : TShellForm(ProgramData(), Parent), bsSkinOpenDialog1Execute(ChooseFileToOpen) {
    btnCompareEx = HandButton("btnCompareEx", "Compare");
    ButtonBarLayout()->insertWidget(0, btnCompareEx);
    connect(btnCompareEx, &QPushButton::clicked, this, &TfrmMain::btnCompareExClick);

    auto* Page = new QVBoxLayout(ProgramArea());
    Page->setContentsMargins(0, 0, 0, 0);
    auto* Groups = new QHBoxLayout;
    Groups->setSpacing(5);
    // The groups must be built before the connections below, which read the panes and buttons out
    // of the two control records.
    BuildArticleGroup(Article1Controls, 1, "Article 1");
    BuildArticleGroup(Article2Controls, 2, "Article 2");
    Article1Controls.Group->setObjectName("panLeft");
    Article1Controls.Group->setFixedWidth(364);
    Article2Controls.Group->setObjectName("bsSkinGroupBox2");
    Groups->addWidget(Article1Controls.Group);
    // Article 1 has a fixed width, so the stretch factor gives all the remaining width to article
    // 2.
    Groups->addWidget(Article2Controls.Group, 1);
    Page->addLayout(Groups, 1);
    BuildBottomBar(Page);

    connect(rchArticle1, &QTextEdit::textChanged, this, &TfrmMain::rchArticle1Change);
    connect(rchArticle2, &QTextEdit::textChanged, this, &TfrmMain::rchArticle2Change);
    connect(Article1Controls.btnImport, &QPushButton::clicked, this, &TfrmMain::btnImport1Click);
    connect(Article2Controls.btnImport, &QPushButton::clicked, this, &TfrmMain::btnImport2Click);
    connect(Article1Controls.btnClearH, &QPushButton::clicked, this, &TfrmMain::btnClearH1Click);
    connect(Article2Controls.btnClearH, &QPushButton::clicked, this, &TfrmMain::btnClearH2Click);
    connect(Article1Controls.btnClear, &QPushButton::clicked, this, &TfrmMain::btnClear1Click);
    connect(Article2Controls.btnClear, &QPushButton::clicked, this, &TfrmMain::btnClear2Click);
    connect(Article1Controls.btnCalculateKwDensity, &QPushButton::clicked, this,
            &TfrmMain::btnCalculateKwDensity1Click);
    connect(Article2Controls.btnCalculateKwDensity, &QPushButton::clicked, this,
            &TfrmMain::btnCalculateKwDensity2Click);
    connect(Article1Controls.mnuPaste, &QAction::triggered, this, &TfrmMain::mnuPasteClick);
    connect(Article2Controls.mnuPaste, &QAction::triggered, this, &TfrmMain::MenuItem1Click);
    FormCreate();
}

// In a constructor or destructor a virtual call does not reach a derived class, so FormCreate and
// FormDestroy run there in this class's versions.
TfrmMain::~TfrmMain() {
    FormDestroy();
}

void TfrmMain::FormCreate() {
    // The six article lists are members, so they exist before the shell's set-up runs.
    TShellForm::FormCreate();
}

void TfrmMain::FormDestroy() {
    TShellForm::FormDestroy();
    // Assigning an empty value replaces the contents but not the objects, so references such as
    // Words1 stay valid.
    Article1Units = {};
    Article2Units = {};
}

void TfrmMain::BuildArticleGroup(TArticleControls& C, int Number, const QString& Caption) {
    const QString N = QString::number(Number);
    C.Group = new QGroupBox(Caption);
    auto* Box = new QVBoxLayout(C.Group);
    auto* Buttons = new QHBoxLayout;
    C.btnImport = HandButton("btnImport" + N, "Import");
    C.btnClearH = HandButton("btnClearH" + N, "Clear Highlighting");
    C.btnClear = HandButton("btnClear" + N, "Delete All");
    Buttons->addWidget(C.btnImport);
    Buttons->addWidget(C.btnClearH);
    Buttons->addWidget(C.btnClear);
    Box->addLayout(Buttons);

    C.rchArticle = new TArticleEdit;
    C.rchArticle->setObjectName("rchArticle" + N);
    C.rchArticle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    C.mnuPaste = new QAction(C.rchArticle);
    C.mnuPaste->setObjectName(Number == 1 ? "mnuPaste" : "MenuItem1");
    C.mnuPaste->setShortcut(QKeySequence::Paste);
    C.mnuPaste->setShortcutContext(Qt::WidgetShortcut);
    C.mnuPaste->setVisible(false);
    C.rchArticle->addAction(C.mnuPaste);
    Box->addWidget(C.rchArticle, 1);

    auto* Contains = new QHBoxLayout;
    auto* Rule = new QFrame;
    Rule->setFrameShape(QFrame::HLine);
    Contains->addWidget(new QLabel("Contains"));
    Contains->addWidget(Rule, 1);
    Box->addLayout(Contains);

    auto* Counts = new QHBoxLayout;
    // The three count fields can be edited. A number typed into edtWords is what WordsFieldValue
    // reads until the next change of text overwrites it.
    C.edtWords = NumberField("edtWords" + N, false);
    C.edtSenten = NumberField("edtSenten" + N, false);
    C.edtParag = NumberField("edtParag" + N, false);
    Counts->addWidget(C.edtWords);
    Counts->addWidget(new QLabel(" Words,"));
    Counts->addWidget(C.edtSenten);
    Counts->addWidget(new QLabel("Sentences,"));
    Counts->addWidget(C.edtParag);
    Counts->addWidget(new QLabel("Paragraphs"));
    Counts->addStretch(1);
    Box->addLayout(Counts);

    auto* Keyword = new QHBoxLayout;
    C.edtKw = new QLineEdit;
    C.edtKw->setObjectName("edtKw" + N);
    Keyword->addWidget(new QLabel("Keyword phrase:"));
    Keyword->addWidget(C.edtKw, 1);
    Box->addLayout(Keyword);

    auto* Density = new QHBoxLayout;
    C.btnCalculateKwDensity = HandButton("btnCalculateKwDensity" + N, "Calculate Keyword Density");
    C.edtDensPerc = NumberField("edtDensPerc" + N, true);
    C.edtDensTotal = NumberField("edtDensTotal" + N, true);
    Density->addWidget(C.btnCalculateKwDensity);
    Density->addWidget(C.edtDensPerc);
    Density->addWidget(new QLabel("%"));
    Density->addWidget(new QLabel("No:"));
    Density->addWidget(C.edtDensTotal);
    Density->addStretch(1);
    Box->addLayout(Density);
}

void TfrmMain::BuildBottomBar(QBoxLayout* Page) {
    auto* Bar = new QHBoxLayout;
    Bar->setContentsMargins(BarMargin, 4, BarMargin, 4);
    edtDuplicate = NumberField("edtDuplicate", true);
    minNumWords = new QSpinBox;
    minNumWords->setObjectName("minNumWords");
    // The full int range lets 0 and negative numbers through to minNumWordsChange, which turns
    // them into 1.
    minNumWords->setRange(INT_MIN, INT_MAX);
    minNumWords->setValue(1);
    cbxType = new QComboBox;
    cbxType->setObjectName("cbxType");
    // The position in this list is the UnitType given to CompareArticles: 0 for words, 1 for
    // sentences, 2 for paragraphs. Reordering the items would change what each choice compares.
    cbxType->addItems({"Word(s)", "Sentence(s)", "Paragraph(s)"});
    Bar->addWidget(new QLabel("Duplicate Content"));
    Bar->addWidget(edtDuplicate);
    Bar->addWidget(new QLabel("%"));
    Bar->addStretch(1);
    Bar->addWidget(new QLabel("Minimun Length Of the Matching Parts = "));
    Bar->addWidget(minNumWords);
    Bar->addWidget(cbxType);
    Page->addLayout(Bar);
    connect(minNumWords, &QSpinBox::valueChanged, this, &TfrmMain::minNumWordsChange);
}

// Returns references to the form's own members, so writing through the result changes the form.
// Any number other than 1 selects article 2.
TfrmMain::TArticle TfrmMain::Article(int Number) {
    if (Number == 1)
        return {Article1Controls, Article1Units, CleanText1, FLastPaneText1};
    return {Article2Controls, Article2Units, CleanText2, FLastPaneText2};
}

void TfrmMain::SplitText(const QString& Text, TListWords& Words, TListSentences& Sentences,
                         TListParagraphs& Paragraphs) {
    ::SplitText(Text, Words, Sentences, Paragraphs);
}

void TfrmMain::ClearHighlighting(QTextEdit* Pane) {
    ClearPaneHighlighting(Pane);
}

// Takes what stands in the field rather than the size of the word list. toInt gives 0 for text
// that is not a plain integer, such as "12a" or an empty field.
int TfrmMain::WordsFieldValue(const TArticleControls& C) {
    return C.edtWords->text().toInt();
}

// Sets a plain flag and does not count calls, so a nested guard would release the controls too
// early. The operations avoid this by testing FBusy before they create one. Read-only stops typing
// in the pane, but not the program's own setPlainText or setHtml, which ImportArticle needs while
// busy.
void TfrmMain::SetBusy(bool Busy) {
    FBusy = Busy;
    btnCompareEx->setEnabled(!Busy);
    for (TArticleControls* C : {&Article1Controls, &Article2Controls}) {
        for (QPushButton* B : {C->btnImport, C->btnClearH, C->btnClear, C->btnCalculateKwDensity})
            B->setEnabled(!Busy);
        C->rchArticle->setReadOnly(Busy);
    }
}

// Highlighting changes the document too; only a change of the text itself is handled.
void TfrmMain::ArticleChange(int Number) {
    // CompareArticles works on the unit lists, so they must not be split again in the middle of a
    // comparison.
    if (Comparing)
        return;
    TArticle A = Article(Number);
    const QString Text = PaneText(A.Controls.rchArticle);
    // An empty optional equals no string, not even an empty one, so after a reset the text is
    // always handled. Yellow marks set by CalculateKwDensity end here, because they leave the text
    // the same.
    if (A.LastPaneText == Text)
        return;
    // Stored before the pane is written to below. The nested call then compares the cleaned text
    // with this raw one, finds them different and goes on to the counting.
    A.LastPaneText = Text;
    A.CleanText = CleanArticleText(Text);
    if (A.CleanText != Text) {
        // Putting the cleaned text back runs this handler again, which splits and counts it.
        A.Controls.rchArticle->setPlainText(A.CleanText);
        return;
    }
    SplitText(A.CleanText, A.Units.Words, A.Units.Sentences, A.Units.Paragraphs);
    A.Controls.edtWords->setText(QString::number(A.Units.Words.Count()));
    A.Controls.edtSenten->setText(QString::number(A.Units.Sentences.Count()));
    A.Controls.edtParag->setText(QString::number(A.Units.Paragraphs.Count()));
}

void TfrmMain::rchArticle1Change() {
    ArticleChange(1);
}
void TfrmMain::rchArticle2Change() {
    ArticleChange(2);
}

// Setting the value raises valueChanged again; that second call arrives with 1 and does nothing,
// so the correction ends there.
void TfrmMain::minNumWordsChange(int Value) {
    // A window needs at least one unit; negative entries are corrected the same way as 0.
    if (Value < 1)
        minNumWords->setValue(1);
}

void TfrmMain::btnCompareExClick() {
    if (FBusy || !HasVisibleCharacter(CleanText1) || !HasVisibleCharacter(CleanText2))
        return;
    TBusyGuard Guard(*this);
    // Must be set before the highlighting is cleared, since that changes the documents and would
    // call ArticleChange.
    Comparing = true;
    // SetBusy leaves the spin box and the type list enabled, so their values are copied once. A
    // later change there counts for the next comparison.
    MinUnits = minNumWords->value();
    UnitType = cbxType->currentIndex();
    const QString Text1 = PaneText(rchArticle1);
    const QString Text2 = PaneText(rchArticle2);
    SplitText(Text1, Words1, Sentences1, Paragraphs1);
    SplitText(Text2, Words2, Sentences2, Paragraphs2);
    ClearHighlighting(rchArticle1);
    ClearHighlighting(rchArticle2);
    const int Marked =
        CompareArticles(Text1, Article1Units, Text2, Article2Units, MinUnits, UnitType);
    // The percentage is based on the word field of article 2, not of article 1.
    edtDuplicate->setText(QString::number(ShownPercent(Marked, WordsFieldValue(Article2Controls))));
    // The marks stay in the word records; the panes are left without highlighting.
    Comparing = false;
}

void TfrmMain::ImportArticle(int Number) {
    if (FBusy)
        return;
    const QString Path = bsSkinOpenDialog1Execute();
    if (Path.isEmpty())
        return;
    // Taken only after a file has been chosen, so a cancelled dialog leaves the controls alone.
    TBusyGuard Guard(*this);
    const TImportedText Imported = ReadArticleFile(Path);
    TArticle A = Article(Number);
    TArticleEdit* Pane = A.Controls.rchArticle;
    // A file that cannot be read leaves the pane's text as it was.
    if (!Imported.Ok) {
        msgMain->MessageDlg(Imported.Error, mtError, mbOK);
        return;
    }
    // The same text as before is counted and split afresh too, as a new text would be.
    A.LastPaneText.reset();
    // The pane turns the markup into text. Setting it raises textChanged, and ArticleChange then
    // cleans and counts what the pane shows; if cleaning alters it, the formatting is lost with
    // the switch to plain text.
    if (Imported.IsHtml)
        Pane->setHtml(Imported.Text);
    else
        Pane->setPlainText(Imported.Text);
}

void TfrmMain::btnImport1Click() {
    ImportArticle(1);
}
void TfrmMain::btnImport2Click() {
    ImportArticle(2);
}

void TfrmMain::ClearArticleHighlighting(int Number) {
    if (FBusy)
        return;
    TArticle A = Article(Number);
    // The lists are filled again as well, because a comparison leaves its marks in the word
    // records and not in the pane.
    SplitText(PaneText(A.Controls.rchArticle), A.Units.Words, A.Units.Sentences,
              A.Units.Paragraphs);
    ClearHighlighting(A.Controls.rchArticle);
}

void TfrmMain::btnClearH1Click() {
    ClearArticleHighlighting(1);
}
void TfrmMain::btnClearH2Click() {
    ClearArticleHighlighting(2);
}

// Only the pane is cleared here; lists and counts follow through textChanged. The keyword, density
// and duplicate fields keep their values.
void TfrmMain::btnClear1Click() {
    if (!FBusy)
        rchArticle1->clear();
}

void TfrmMain::btnClear2Click() {
    if (!FBusy)
        rchArticle2->clear();
}

void TfrmMain::CalculateKwDensity(int Number) {
    if (FBusy)
        return;
    TBusyGuard Guard(*this);
    // The record returned by Article is a temporary, but its Controls member refers to the form's
    // own struct, so C stays valid.
    TArticleControls& C = Article(Number).Controls;
    // Removes the marks of an earlier run, so that only hits of the present phrase are yellow.
    ClearHighlighting(C.rchArticle);
    const QString Keyword = TrimBlanksAndControls(C.edtKw->text());
    int Hits = 0;
    // Each search starts one position after the start of the last hit, not after its end: a hit at
    // 4 continues from 5, whatever the length of the phrase. Hits that overlap can therefore each
    // be counted.
    for (int P = FindInPane(C.rchArticle, Keyword, 0); P != -1 && !Closing;
         P = FindInPane(C.rchArticle, Keyword, P + 1)) {
        ++Hits;
        HighlightRange(C.rchArticle, P, int(Keyword.size()), clYellow);
        // Keeps the window alive during a long run and lets a close request in. Closing then ends
        // the loop, and the fields below show the hits found so far.
        QApplication::processEvents();
    }
    // A selection would show in the selection colour instead of the last hit's yellow.
    QTextCursor Caret = C.rchArticle->textCursor();
    Caret.clearSelection();
    C.rchArticle->setTextCursor(Caret);
    C.edtDensTotal->setText(QString::number(Hits));
    const double Density = KeywordDensity(Hits, WordsFieldValue(C), PaneText(C.rchArticle));
    // Always two decimals, so 2.5 is shown as 2.50.
    C.edtDensPerc->setText(QString::number(Density, 'f', 2));
}

void TfrmMain::btnCalculateKwDensity1Click() {
    CalculateKwDensity(1);
}
void TfrmMain::btnCalculateKwDensity2Click() {
    CalculateKwDensity(2);
}

// Pasted text reaches ArticleChange through textChanged and is cleaned and counted like typed
// text.
void TfrmMain::mnuPasteClick() {
    rchArticle1->paste();
}
void TfrmMain::MenuItem1Click() {
    rchArticle2->paste();
}
