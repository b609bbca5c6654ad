// The main form of tovik-simvo: the shell's frame and the program's own pages.
#pragma once

#include "FShell.h"
#include "UWords.h"

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QTextEdit;
class TArticleEdit;

// The controls of one article group; their object names carry the article's digit.
struct TArticleControls {
    // The pointers are null until BuildArticleGroup has run. The struct does not own the controls;
    // their Qt parents delete them.
    QGroupBox* Group = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnClearH = nullptr;
    QPushButton* btnClear = nullptr;
    TArticleEdit* rchArticle = nullptr;
    QAction* mnuPaste = nullptr;
    QLineEdit* edtWords = nullptr;
    QLineEdit* edtSenten = nullptr;
    QLineEdit* edtParag = nullptr;
    QLineEdit* edtKw = nullptr;
    QPushButton* btnCalculateKwDensity = nullptr;
    QLineEdit* edtDensPerc = nullptr;
    QLineEdit* edtDensTotal = nullptr;
};

class TfrmMain : public TShellForm {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* Parent = nullptr);
    ~TfrmMain() override;

    // Called at the end of the constructor, when the controls exist and are connected.
    void FormCreate() override;
    void FormDestroy() override;

    TArticleControls Article1Controls, Article2Controls;
    QPushButton* btnCompareEx = nullptr;
    QLineEdit* edtDuplicate = nullptr;
    QSpinBox* minNumWords = nullptr;
    QComboBox* cbxType = nullptr;
    // Bound to the pointer member itself, not to its value at the time, so these names follow when
    // BuildArticleGroup sets the pane.
    TArticleEdit*& rchArticle1 = Article1Controls.rchArticle;
    TArticleEdit*& rchArticle2 = Article2Controls.rchArticle;

    TArticleUnits Article1Units, Article2Units;
    // Second names for the lists inside the units, not copies: a split through either name changes
    // the same list.
    TListWords& Words1 = Article1Units.Words;
    TListSentences& Sentences1 = Article1Units.Sentences;
    TListParagraphs& Paragraphs1 = Article1Units.Paragraphs;
    TListWords& Words2 = Article2Units.Words;
    TListSentences& Sentences2 = Article2Units.Sentences;
    TListParagraphs& Paragraphs2 = Article2Units.Paragraphs;
    // The text as CleanArticleText returned it. The comparison uses it only to see whether both
    // articles have content; it splits the text read from the panes.
    QString CleanText1, CleanText2;
    // True while a comparison runs; ArticleChange then ignores changes in both panes.
    bool Comparing = false;
    int MinUnits = 1;
    int UnitType = 0;

    // Gives the file to import, or an empty name when the user cancels; tests replace it.
    std::function<QString()> bsSkinOpenDialog1Execute;

    void SplitText(const QString& Text, TListWords& Words, TListSentences& Sentences,
                   TListParagraphs& Paragraphs);
    void ClearHighlighting(QTextEdit* Pane);
    bool Busy() const { return FBusy; }

  public slots:
    void btnCompareExClick();
    void minNumWordsChange(int Value);
    void rchArticle1Change();
    void rchArticle2Change();
    void btnImport1Click();
    void btnImport2Click();
    void btnClearH1Click();
    void btnClearH2Click();
    void btnClear1Click();
    void btnClear2Click();
    void btnCalculateKwDensity1Click();
    void btnCalculateKwDensity2Click();
    void mnuPasteClick();
    void MenuItem1Click();

  private:
    // Bundles references to one article's members, so it can be copied freely but must not outlive
    // the form.
    struct TArticle {
        TArticleControls& Controls;
        TArticleUnits& Units;
        QString& CleanText;
        std::optional<QString>& LastPaneText; // none: the next change recounts whatever it is
    };
    class TBusyGuard;

    TArticle Article(int Number);
    void BuildArticleGroup(TArticleControls& C, int Number, const QString& Caption);
    void BuildBottomBar(QBoxLayout* Page);
    void ArticleChange(int Number);
    void ImportArticle(int Number);
    void ClearArticleHighlighting(int Number);
    void CalculateKwDensity(int Number);
    void SetBusy(bool Busy);
    static int WordsFieldValue(const TArticleControls& C);

    // The pane text last handled by ArticleChange, kept to tell a change of text from a change of
    // highlighting. ImportArticle resets it to force a fresh count.
    std::optional<QString> FLastPaneText1, FLastPaneText2;
    // Changed only by SetBusy, which TBusyGuard calls on entry and exit.
    bool FBusy = false;
};
