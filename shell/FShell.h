// The shell half of every program's main form: the branded frame with its
// welcome page, button bar, banner and links.
//
// How a program's TfrmMain derives from it:
//   TfrmMain::TfrmMain() : TShellForm(ProgramData) {
//       ...build the program's own widgets (into ProgramArea(), ButtonBarLayout())...
//       FormCreate(); // last line of the constructor
//   }
//   void TfrmMain::FormCreate() { TShellForm::FormCreate(); ...own set-up... }
//   TfrmMain::~TfrmMain() { FormDestroy(); }
//   void TfrmMain::FormDestroy() { TShellForm::FormDestroy(); ...free own lists... }
// The shell's constructor builds the shell widgets only; it never calls the
// handlers, because virtual calls do not reach the derived class there.
// TShellForm::FormCreate runs InitShell. The first showEvent runs FormShow,
// every resizeEvent FormResize, closeEvent FormClose. The other handlers
// (FormShow, FormResize, Timer1Timer) are overridden the same way: call the
// shell's version first, then add the program's steps.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TClickLabel;
class THtmlBrowseView;
class TLinkLabel;
class TSkinMessage;
class THttpClient;
class TMessageHint;

// What differs between the seven programs' frames.
struct TShellProgram {
    QString Name;    // "tovik-copy"
    QString Caption; // caption at design
    int ClientWidth = 800;
    int ClientHeight = 600;
    QString UserAgent = "Mozilla/4.0 (compatible; MSIE 5.5; Windows NT 4.0)";
    QString AppVersion;                    // "2.0"
    QString UpdateWord;                    // "copy" for the update folder "/liveupdate/copy_tovik/"
    bool DownloadStopsWhenClosing = false; // tovik-simvo: no download once FormClose ran
    bool CanMaximize = true;
    QString MakeMoneyName = "btnMakeMoney";
    QString UpdateName = "btnUpdate";
    QString HelpName = "btnHelp";
    QString ThanksName = "btnThanks";
};

class TShellForm : public QMainWindow {
    Q_OBJECT

  public:
    explicit TShellForm(const TShellProgram& Program, QWidget* Parent = nullptr);
    ~TShellForm() override;

    const TShellProgram ShellProgram;
    const QString AppVersion;

    TSkinMessage* msgMain = nullptr;
    QTimer* Timer1 = nullptr;
    QString AppPath;
    bool Closing = false;
    QStringList NewsList;
    // Declared after ShellProgram, whose user agent it takes.
    THttpClient* IdHTTP1 = MakeHttpClient();
    TMessageHint* LMDMessageHint1 = nullptr; // created for the first hint

    QStackedWidget* pgcPrinc = nullptr;
    QWidget* stsWelcome = nullptr; // gone after FormShow when there is no welcome text
    QWidget* stsMain = nullptr;
    THtmlBrowseView* prfWelcome = nullptr; // created only for a welcome text
    QPushButton* btnThanks = nullptr;
    QWidget* panButtons = nullptr;
    QPushButton* btnMakeMoney = nullptr;
    QPushButton* btnAbout = nullptr;
    QToolButton* btnNews = nullptr;
    QToolButton* btnUpdate = nullptr;
    QToolButton* btnHelp = nullptr;
    QFrame* panBanner = nullptr;
    TClickLabel* imgBanner = nullptr;
    TClickLabel* gifBanner = nullptr;
    QFrame* panLinks = nullptr;
    TLinkLabel* lblLink1URL = nullptr;
    TLinkLabel* lblLink2URL = nullptr;

    // The part of the main page between banner and links; the program puts its own layout there.
    QWidget* ProgramArea() const { return FProgramArea; }
    // The top button bar; programs may insert buttons of their own.
    QBoxLayout* ButtonBarLayout() const;

    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormResize();
    virtual void FormClose();
    virtual void Timer1Timer();
    virtual void FormDestroy();

    void InitShell();
    void ShowShellPages();
    void CenterBanner();
    virtual void RunStartupChecks();
    void FreeShell();

    void LoadBrandSettings();
    void SaveLastNewsId(const QString& Id);
    QString LoadLastNewsId();

    bool FetchNewsList(const QString& PublID, const QString& BranderCode, const QString& TierCode,
                       const QString& Target, QStringList& List);
    bool FetchLastNewsCode(const QString& PublID, const QString& BranderCode,
                           const QString& TierCode, const QString& Target, QString& Code,
                           QString& Title, bool Silent);
    void ShowNewsHint(const QString& Text);
    void CheckForUpdates(bool Silent);
    // FileError gets why FileName could not be written, when that was the failure.
    bool DownloadToFile(const QString& URL, const QString& FileName, QString* FileError = nullptr);
    QString UpdateBaseURL() const;

  public slots:
    void btnThanksClick();
    void btnMakeMoneyClick();
    void btnAboutClick();
    void btnHelpClick();
    void btnNewsClick();
    void btnUpdateClick();
    void imgBannerClick();
    void gifBannerClick();

  protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

  private:
    void BuildWelcomePage();
    void BuildMainPage();
    void BuildButtonBar(QVBoxLayout* Page);
    void OrderButtonBarTabs();
    void BuildBanner(QVBoxLayout* Page);
    void BuildLinks(QVBoxLayout* Page);
    void ApplyBorderIcons();
    void CenterOnScreen();
    void ShowBanner(int Index);
    bool ShowGifBanner(const QByteArray& Picture);
    bool ShowStillBanner(const QByteArray& Picture, const QString& Format);
    void ShowLinks();
    void LoadSkinFile();
    void LoadIconFile();
    void OpenBannerURL();

    QWidget* FProgramArea = nullptr;
    QHBoxLayout* FButtonBar = nullptr;
    bool FShown = false;

    THttpClient* MakeHttpClient();
};

// The one main form while it exists.
extern TShellForm* frmMain;
