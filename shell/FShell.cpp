#include "FShell.h"

#include "BrandSettings.h"
#include "FAbout.h"
#include "ShellSkin.h"
#include "UUtils.h"
#include "platform/ClickLabel.h"
#include "platform/HtmlBrowseView.h"
#include "platform/HttpClient.h"
#include "platform/MessageDialog.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

TShellForm* frmMain = nullptr;

namespace {
const int BannerDesignHeight = 65;
const int LinksHeight = 33;

// Brand files are made on Windows, so a picture's path may use either separator.
QString FileNamePart(const QString& Path) {
    return Path.mid(std::max(Path.lastIndexOf(u'/'), Path.lastIndexOf(u'\\')) + 1);
}

// A round badge with a sign: drawn, because the style's own icons are decoded
// from files at many sizes, which costs more than the whole button bar.
QIcon DrawGlyph(const QString& Sign) {
    const int size = 20;
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor("#ffffff"), 1.5));
    painter.setBrush(QColor("#5b80ad"));
    painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, Sign);
    return QIcon(pixmap);
}

QIcon Glyph(const QString& Sign) {
    static auto* glyphs = new QHash<QString, QIcon>;
    if (!glyphs->contains(Sign))
        glyphs->insert(Sign, DrawGlyph(Sign));
    return glyphs->value(Sign);
}

QToolButton* MakeSpeedButton(QWidget* Parent, const QString& Name, const QString& Hint,
                             const QString& Sign) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(Name);
    button->setToolTip(Hint);
    button->setIcon(Glyph(Sign));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    return button;
}
} // namespace

TShellForm::TShellForm(const TShellProgram& Program, QWidget* Parent)
    : QMainWindow(Parent), ShellProgram(Program), AppVersion(Program.AppVersion) {
    frmMain = this;
    BrandSettings = TBrandSettings();
    ApplyBuiltInSkin();
    setObjectName("frmMain");
    setWindowTitle(Program.Caption);
    ApplyBorderIcons();
    msgMain = new TSkinMessage(this);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setSingleShot(true);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TShellForm::Timer1Timer);
    pgcPrinc = new QStackedWidget(this);
    pgcPrinc->setObjectName("pgcPrinc");
    setCentralWidget(pgcPrinc);
    BuildWelcomePage();
    BuildMainPage();
    resize(Program.ClientWidth, Program.ClientHeight);
    CenterOnScreen();
}

TShellForm::~TShellForm() {
    FreeShell();
    delete msgMain;
    if (frmMain == this)
        frmMain = nullptr;
}

QBoxLayout* TShellForm::ButtonBarLayout() const {
    return FButtonBar;
}

void TShellForm::ApplyBorderIcons() {
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    if (ShellProgram.CanMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
}

void TShellForm::CenterOnScreen() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TShellForm::BuildWelcomePage() {
    stsWelcome = new QWidget(pgcPrinc);
    stsWelcome->setObjectName("stsWelcome");
    auto* page = new QVBoxLayout(stsWelcome);
    page->setContentsMargins(0, 0, 0, 0);
    auto* bottom = new QFrame(stsWelcome);
    bottom->setObjectName("panWelcomeBottom");
    auto* row = new QHBoxLayout(bottom);
    btnThanks = new QPushButton("Thanks, just show me the main application", bottom);
    btnThanks->setObjectName(ShellProgram.ThanksName);
    btnThanks->setDefault(true);
    connect(btnThanks, &QPushButton::clicked, this, &TShellForm::btnThanksClick);
    row->addStretch();
    row->addWidget(btnThanks);
    row->addStretch();
    page->addStretch();
    page->addWidget(bottom);
    pgcPrinc->addWidget(stsWelcome);
}

void TShellForm::BuildMainPage() {
    stsMain = new QWidget(pgcPrinc);
    stsMain->setObjectName("stsMain");
    auto* page = new QVBoxLayout(stsMain);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    BuildButtonBar(page);
    BuildBanner(page);
    FProgramArea = new QWidget(stsMain);
    FProgramArea->setObjectName("panProgram");
    page->addWidget(FProgramArea, 1);
    BuildLinks(page);
    pgcPrinc->addWidget(stsMain);
}

void TShellForm::BuildButtonBar(QVBoxLayout* Page) {
    panButtons = new QWidget(stsMain);
    panButtons->setObjectName("panButtons");
    FButtonBar = new QHBoxLayout(panButtons);
    FButtonBar->setContentsMargins(6, 4, 6, 4);
    btnMakeMoney = new QPushButton("Make Money", panButtons);
    btnMakeMoney->setObjectName(ShellProgram.MakeMoneyName);
    btnAbout = new QPushButton("About", panButtons);
    btnAbout->setObjectName("btnAbout");
    btnNews = MakeSpeedButton(panButtons, "btnNews", "Check News", "i");
    btnUpdate = MakeSpeedButton(panButtons, ShellProgram.UpdateName, "Check Updates",
                                QString(QChar(0x21BB)));
    btnHelp = MakeSpeedButton(panButtons, ShellProgram.HelpName, "Help", "?");
    FButtonBar->addWidget(btnMakeMoney);
    FButtonBar->addWidget(btnAbout);
    FButtonBar->addStretch();
    FButtonBar->addWidget(btnNews);
    FButtonBar->addWidget(btnUpdate);
    FButtonBar->addWidget(btnHelp);
    connect(btnMakeMoney, &QPushButton::clicked, this, &TShellForm::btnMakeMoneyClick);
    connect(btnAbout, &QPushButton::clicked, this, &TShellForm::btnAboutClick);
    connect(btnNews, &QToolButton::clicked, this, &TShellForm::btnNewsClick);
    connect(btnUpdate, &QToolButton::clicked, this, &TShellForm::btnUpdateClick);
    connect(btnHelp, &QToolButton::clicked, this, &TShellForm::btnHelpClick);
    Page->addWidget(panButtons);
}

void TShellForm::BuildBanner(QVBoxLayout* Page) {
    panBanner = new QFrame(stsMain);
    panBanner->setObjectName("panBanner");
    panBanner->setFrameShape(QFrame::StyledPanel);
    panBanner->setFixedHeight(BannerDesignHeight);
    imgBanner = new TClickLabel(panBanner);
    imgBanner->setObjectName("imgBanner");
    imgBanner->setGeometry(8, 2, 468, 60);
    gifBanner = new TClickLabel(panBanner);
    gifBanner->setObjectName("gifBanner");
    connect(imgBanner, &TClickLabel::clicked, this, &TShellForm::imgBannerClick);
    connect(gifBanner, &TClickLabel::clicked, this, &TShellForm::gifBannerClick);
    Page->addWidget(panBanner);
}

void TShellForm::BuildLinks(QVBoxLayout* Page) {
    panLinks = new QFrame(stsMain);
    panLinks->setObjectName("panLinks");
    panLinks->setFrameShape(QFrame::StyledPanel);
    panLinks->setFixedHeight(LinksHeight);
    auto* row = new QHBoxLayout(panLinks);
    row->setContentsMargins(8, 0, 8, 0);
    lblLink1URL = new TLinkLabel(panLinks);
    lblLink1URL->setObjectName("lblLink1URL");
    lblLink1URL->SetLink("Link 1", "http://www.example.com/");
    lblLink2URL = new TLinkLabel(panLinks);
    lblLink2URL->setObjectName("lblLink2URL");
    lblLink2URL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLink2URL->SetLink("Link 2", "http://www.example.com/");
    row->addWidget(lblLink1URL);
    row->addStretch();
    row->addWidget(lblLink2URL);
    Page->addWidget(panLinks);
}

void TShellForm::FormCreate() {
    InitShell();
}

void TShellForm::FormShow() {
    ShowShellPages();
}

void TShellForm::FormResize() {
    CenterBanner();
}

void TShellForm::FormClose() {
    IdHTTP1->Disconnect();
    Closing = true;
    QCoreApplication::processEvents();
}

void TShellForm::Timer1Timer() {
    Timer1->stop();
    RunStartupChecks();
}

void TShellForm::FormDestroy() {
    FreeShell();
}

void TShellForm::InitShell() {
    gifBanner->setGeometry(imgBanner->geometry());
    QString settingsProblem = SettingsFileProblem();
    if (!settingsProblem.isEmpty())
        msgMain->MessageDlg(SettingsUnreadableMessage(settingsProblem), mtWarning, mbOK);
    LoadBrandSettings();
    AppPath = ::AppPath();
    if (BrandSettings.WelcomeText.isEmpty())
        Timer1->start();
    NewsList.clear();
}

void TShellForm::ShowShellPages() {
    for (int i = 0; i < pgcPrinc->count(); ++i)
        pgcPrinc->setCurrentIndex(i);
    if (!BrandSettings.WelcomeText.isEmpty() && stsWelcome) {
        if (!prfWelcome) {
            prfWelcome = new THtmlBrowseView(stsWelcome);
            prfWelcome->setObjectName("prfWelcome");
            static_cast<QVBoxLayout*>(stsWelcome->layout())->insertWidget(0, prfWelcome, 1);
        }
        // Pictures the welcome text names by file name come from the program folder.
        prfWelcome->SetHtmlSource(BrandSettings.WelcomeText, QUrl::fromLocalFile(::AppPath()));
    } else if (stsWelcome) {
        pgcPrinc->removeWidget(stsWelcome);
        delete stsWelcome;
        stsWelcome = nullptr;
        btnThanks = nullptr;
    }
    pgcPrinc->setCurrentIndex(0);
    CenterBanner();
}

void TShellForm::CenterBanner() {
    for (QLabel* banner : {static_cast<QLabel*>(imgBanner), static_cast<QLabel*>(gifBanner)})
        banner->move(panBanner->width() / 2 - banner->width() / 2,
                     panBanner->height() / 2 - banner->height() / 2);
}

void TShellForm::FreeShell() {
    NewsList.clear();
}

void TShellForm::btnThanksClick() {
    pgcPrinc->setCurrentWidget(stsMain);
    if (!BrandSettings.WelcomeText.isEmpty())
        Timer1->start();
}

void TShellForm::btnMakeMoneyClick() {
    OpenURLInBrowser(BrandSettings.AffiliateURL);
}

void TShellForm::btnAboutClick() {
    TfrmAbout about(this);
    frmAbout = &about;
    about.exec();
    frmAbout = nullptr;
}

void TShellForm::btnHelpClick() {
    OpenURLInBrowser(BrandSettings.AppHelpURL);
}

void TShellForm::OpenBannerURL() {
    if (!BrandSettings.BannerURL.isEmpty())
        OpenURLInBrowser(BrandSettings.BannerURL);
}

void TShellForm::imgBannerClick() {
    OpenBannerURL();
}

void TShellForm::gifBannerClick() {
    OpenBannerURL();
}

// Programs put their own buttons in front of the shell's, after the shell made
// its own: Tab walks the bar in the order it is shown.
void TShellForm::OrderButtonBarTabs() {
    QWidget* previous = nullptr;
    for (int i = 0; i < FButtonBar->count(); ++i) {
        QWidget* button = FButtonBar->itemAt(i)->widget();
        if (!button || !(button->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
}

void TShellForm::showEvent(QShowEvent* Event) {
    QMainWindow::showEvent(Event);
    if (!FShown) {
        FShown = true;
        OrderButtonBarTabs();
        FormShow();
    }
}

void TShellForm::resizeEvent(QResizeEvent* Event) {
    QMainWindow::resizeEvent(Event);
    FormResize();
}

void TShellForm::closeEvent(QCloseEvent* Event) {
    FormClose();
    Event->accept();
}

void TShellForm::LoadBrandSettings() {
    QString text, error;
    if (!ReadBrandText(::AppPath(), text, &error)) {
        if (!error.isEmpty())
            msgMain->MessageDlg(BrandUnreadableMessage(error), mtWarning, mbOK);
        return;
    }
    TBrandFile file = ParseBrandText(text);
    TBrandPicks picks = PickBrandValues(file);
    BrandSettings = picks.Values;
    setWindowTitle(BrandSettings.ApplicationName + " v" + AppVersion);
    btnNews->setVisible(NewsButtonWanted(BrandSettings));
    btnMakeMoney->setText(file.MakeMoneyButton.isEmpty() ? QStringLiteral("Make Money")
                                                         : file.MakeMoneyButton);
    if (!BrandSettings.BannerURL.isEmpty()) {
        imgBanner->setCursor(Qt::PointingHandCursor);
        gifBanner->setCursor(Qt::PointingHandCursor);
    }
    ShowBanner(picks.BannerIndex);
    ShowLinks();
    LoadSkinFile();
    LoadIconFile();
}

// The picture is read straight from its store: renaming it to its real name
// would overwrite a file of that name on Linux.
void TShellForm::ShowBanner(int Index) {
    QString store = ::AppPath() + BannerStoreName(Index);
    QByteArray picture;
    if (Index >= 0)
        ReadFileBytes(store, picture);
    QString name = FileNamePart(BrandSettings.BannerImage).toLower();
    bool shown = false;
    if (!BrandSettings.BannerImage.isEmpty() && !picture.isEmpty())
        shown = name.contains(".gif") ? ShowGifBanner(picture)
                                      : ShowStillBanner(picture, QFileInfo(name).suffix());
    panBanner->setVisible(shown);
}

bool TShellForm::ShowGifBanner(const QByteArray& Picture) {
    auto* movie = new QMovie(gifBanner);
    auto* buffer = new QBuffer(movie);
    buffer->setData(Picture);
    movie->setDevice(buffer);
    movie->setFormat("gif");
    // A damaged picture may pass the header check and still give no frame.
    if (!movie->isValid() || !movie->jumpToFrame(0) || movie->currentPixmap().isNull()) {
        delete movie;
        return false;
    }
    delete gifBanner->movie();
    gifBanner->setMovie(movie);
    gifBanner->resize(movie->currentPixmap().size());
    movie->start();
    imgBanner->hide();
    gifBanner->show();
    panBanner->setFixedHeight(gifBanner->height() + 10);
    return true;
}

bool TShellForm::ShowStillBanner(const QByteArray& Picture, const QString& Format) {
    QBuffer buffer;
    buffer.setData(Picture);
    QImageReader reader(&buffer, Format.toLatin1());
    QImage image = reader.read();
    if (image.isNull())
        return false;
    imgBanner->setPixmap(QPixmap::fromImage(image));
    imgBanner->resize(image.size());
    gifBanner->hide();
    imgBanner->show();
    panBanner->setFixedHeight(imgBanner->height() + 10);
    return true;
}

void TShellForm::ShowLinks() {
    panLinks->setVisible(!BrandSettings.Link1Text.isEmpty());
    lblLink1URL->SetLink(BrandSettings.Link1Text, BrandSettings.Link1URL);
    lblLink2URL->SetLink(BrandSettings.Link2Text, BrandSettings.Link2URL);
}

// A skin that cannot be read keeps the built-in look.
void TShellForm::LoadSkinFile() {
    QByteArray skin;
    if (ReadFileBytes(::AppPath() + "mainskin.dat", skin, MaxSkinFileSize))
        ApplySkinFile(skin);
}

void TShellForm::LoadIconFile() {
    BrandSettings.IconFile = "main.ico";
    QString path = ::AppPath() + BrandSettings.IconFile;
    if (!QFileInfo::exists(path))
        return;
    QIcon icon(path);
    if (!icon.availableSizes().isEmpty())
        QApplication::setWindowIcon(icon);
}

void TShellForm::SaveLastNewsId(const QString& Id) {
    QString error;
    if (!WriteLastNewsId(::AppPath(), Id, &error) && !error.isEmpty())
        msgMain->MessageDlg(NewsIdNotSavedMessage(error), mtWarning, mbOK);
}

QString TShellForm::LoadLastNewsId() {
    return ReadLastNewsId(::AppPath());
}
