/*
 * Builds the main form on a temporary program folder and checks what the brand, skin, icon and
 * settings files there make of it. The files must be written before the form is made, because its
 * constructor runs FormCreate(), which reads them. The fixture's recorders collect the messages
 * and the opened addresses for the test to compare. Style sheet and window icon belong to the
 * application and not to a form, so they outlast it, and some tests have to put them back or make
 * a further form. What depends on layout, pages or web content is checked after show() and, where
 * needed, after events were handled.
 */
#include "BrandFixture.h"
#include "BrandSettings.h"
#include "EventWait.h"
#include "FAbout.h"
#include "FShell.h"
#include "MessageRecorder.h"
#include "PasteBoxes.h"
#include "QtPrinters.h"
#include "ReducedAccess.h"
#include "ShellSkin.h"
#include "TempProgramFolder.h"
#include "UUtils.h"
#include "platform/ClickLabel.h"
#include "platform/HtmlBrowseView.h"
#include "platform/MessageDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace {

// The expectations below rest on these values: the caption is the title without a brand, "2.0"
// follows the brand name in the title, and 700 by 500 is the size of the new form.
TShellProgram TestProgram() {
    return {.Name = "tovik-test",
            .Caption = "Test Tovik",
            .ClientWidth = 700,
            .ClientHeight = 500,
            .AppVersion = "2.0",
            .UpdateWord = "test"};
}

// A program's main form as the programs derive it, without the network checks.
class TestForm : public TShellForm {
  public:
    // FormCreate() is called here and not in a base constructor, where a virtual call would not
    // yet reach the overrides of this class. For the same reason FormDestroy() is called in this
    // class's destructor.
    explicit TestForm(const TShellProgram& Program = TestProgram()) : TShellForm(Program) {
        FormCreate();
    }
    ~TestForm() override { FormDestroy(); }

    // Counting in place of the checks lets a test see that the timer led to them, and how often.
    void RunStartupChecks() override { ++StartupChecks; }

    int StartupChecks = 0;
};

class ShellFormTest : public ::testing::Test {
  protected:
    // Without lines no brand file is written, which is the unbranded program. A brand file that a
    // test wrote itself is left as it is, so MakeForm() can also be called on a damaged one.
    std::unique_ptr<TestForm> MakeForm(const QStringList& BrandLines = {}) {
        if (!BrandLines.isEmpty())
            WriteBrandFile(Folder, BrandLines);
        return std::make_unique<TestForm>();
    }

    // Declared first and so destroyed last, after the recorders. The forms are local to the tests
    // and are gone before any of the three.
    TempProgramFolder Folder;
    MessageRecorder Messages;
    UrlRecorder Urls;
};

TEST_F(ShellFormTest, WithoutBrandFileKeepsTheDesignState) {
    auto form = MakeForm();
    EXPECT_EQ(form->windowTitle(), "Test Tovik");
    // isHidden() tells whether the widget itself was hidden, so it can be asked before the form is
    // shown. isVisible() would be false for everything until then.
    EXPECT_FALSE(form->btnNews->isHidden());
    EXPECT_FALSE(form->panBanner->isHidden());
    EXPECT_EQ(form->panBanner->height(), 65);
    EXPECT_TRUE(form->imgBanner->pixmap().isNull());
    EXPECT_EQ(form->lblLink1URL->text(), "Link 1");
    EXPECT_EQ(form->AppPath, Folder.Path());
    EXPECT_TRUE(form->Timer1->isActive());
    form->show();
    EXPECT_EQ(form->stsWelcome, nullptr);
    EXPECT_EQ(form->pgcPrinc->count(), 1);
    EXPECT_EQ(form->pgcPrinc->currentWidget(), form->stsMain);
    EXPECT_EQ(form->prfWelcome, nullptr);
    // The timer runs from creation on when there is no welcome page. It must be stopped after the
    // first round, or the checks would start again with each tick.
    EXPECT_TRUE(WaitFor([&] { return form->StartupChecks == 1; }, 5000));
    EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(ShellFormTest, WelcomePageComesFirstAndThanksShowsTheMainPage) {
    auto form = MakeForm(
        {TagField("ApplicationName", "Brand"), TagField("Welcome1", "<h1>Welcome aboard</h1>")});
    // With a welcome page the startup checks wait: the timer starts only when the button leads to
    // the main page.
    EXPECT_FALSE(form->Timer1->isActive());
    form->show();
    EXPECT_EQ(form->pgcPrinc->currentWidget(), form->stsWelcome);
    ASSERT_NE(form->prfWelcome, nullptr);
    EXPECT_EQ(form->prfWelcome->HtmlSource(), "<h1>Welcome aboard</h1>");
    EXPECT_EQ(form->btnThanks->text(), "Thanks, just show me the main application");
    form->btnThanks->click();
    EXPECT_EQ(form->pgcPrinc->currentWidget(), form->stsMain);
    EXPECT_TRUE(form->Timer1->isActive());
}

struct CaptionCase {
    const char* Name;
    const char* Caption;
};

// The quotes keep the case with the empty name visible in the test output.
void PrintTo(const CaptionCase& Case, std::ostream* Out) {
    *Out << '"' << Case.Name << '"';
}

class CaptionTest : public ShellFormTest, public ::testing::WithParamInterface<CaptionCase> {};

// An empty brand name does not bring back the program's own caption. The title is the name, a
// blank, "v" and the version, so that case gives " v2.0" with the blank in front.
TEST_P(CaptionTest, IsTheBrandNameAndTheVersion) {
    auto form =
        MakeForm({TagField("ApplicationName", GetParam().Name), TagField("AboutText", "x")});
    EXPECT_EQ(form->windowTitle(), GetParam().Caption);
}

INSTANTIATE_TEST_SUITE_P(Names, CaptionTest,
                         ::testing::Values(CaptionCase{"Super Seller", "Super Seller v2.0"},
                                           CaptionCase{"", " v2.0"}));

// A file that cannot be read as a brand is not the same as no file. The form counts as branded
// with every field empty: the title is " v2.0" and not "Test Tovik", and the news button, the
// banner and the links are hidden.
TEST_F(ShellFormTest, FileThatDoesNotDecipherGivesTheEmptyState) {
    Folder.Write(BrandFileName, "\x01\x02 garbage, not a brand file");
    auto form = MakeForm();
    EXPECT_EQ(form->windowTitle(), " v2.0");
    EXPECT_TRUE(form->btnNews->isHidden());
    EXPECT_EQ(form->btnMakeMoney->text(), "Make Money");
    EXPECT_TRUE(form->panBanner->isHidden());
    EXPECT_TRUE(form->panLinks->isHidden());
    EXPECT_TRUE(form->Timer1->isActive());
    form->show();
    EXPECT_EQ(form->prfWelcome, nullptr);
    EXPECT_EQ(form->pgcPrinc->currentWidget(), form->stsMain);
    // The damaged file stays, and nothing new such as a fresh brand file or a backup appears
    // beside it.
    EXPECT_EQ(Folder.Entries(), QStringList{BrandFileName});
}

TEST_F(ShellFormTest, BrandsTheButtonsAndOpensTheirLinks) {
    auto form = MakeForm(
        {TagField("BranderType", "Free"), TagField("AffiliateURL", "http://aff/%%AFFILIATEID%%"),
         TagField("AffiliateID", "7"), TagField("MasterNewsBaseURL", "http://news/"),
         TagField("MasterPublID", "M"), TagField("MakeMoneyButton", "Earn Now"),
         TagField("AppHelpURL", "http://help/")});
    EXPECT_FALSE(form->btnNews->isHidden());
    EXPECT_EQ(form->btnMakeMoney->text(), "Earn Now");
    form->btnMakeMoney->click();
    form->btnHelp->click();
    EXPECT_EQ(Urls.Urls(), QStringList({"http://aff/7", "http://help/"}));
}

TEST_F(ShellFormTest, HelpWithoutAddressStillOpensTheBrowser) {
    auto form = MakeForm({TagField("ApplicationName", "Brand")});
    form->btnHelp->click();
    // The list holds one empty address. An empty list would mean that the click did nothing.
    EXPECT_EQ(Urls.Urls(), QStringList{""});
}

TEST_F(ShellFormTest, OneLinkShowsThePanelWithAnEmptyRightLabel) {
    auto form = MakeForm({TagField("Link1", "Visit us^http://visit/")});
    EXPECT_FALSE(form->panLinks->isHidden());
    EXPECT_EQ(form->lblLink1URL->text(), "Visit us");
    EXPECT_EQ(form->lblLink2URL->text(), "");
    EXPECT_EQ(form->lblLink2URL->URL(), "");
    emit form->lblLink1URL->clicked();
    EXPECT_EQ(Urls.Urls(), QStringList{"http://visit/"});
}

TEST_F(ShellFormTest, NoLinksHideTheLinkPanel) {
    auto form = MakeForm({TagField("ApplicationName", "Brand")});
    EXPECT_TRUE(form->panLinks->isHidden());
}

struct BannerCase {
    const char* Field; // the Banner1 value
    const char* Store; // "png", "gif", "cut gif", "junk" or "" for no store file
    // Animated tells which of the two labels shows the picture and is looked at only when Shown is
    // true.
    bool Animated, Shown;
};

void PrintTo(const BannerCase& Case, std::ostream* Out) {
    *Out << Case.Field << " from " << (*Case.Store ? Case.Store : "no store");
}

class BannerTest : public ShellFormTest, public ::testing::WithParamInterface<BannerCase> {
  protected:
    QByteArray StoreBytes() const {
        // QByteArray compares the characters, where two const char pointers would be compared by
        // address.
        QByteArray kind = GetParam().Store;
        if (kind == "png")
            return MakePng(120, 30);
        if (kind == "gif")
            return MakeAnimatedGif(120, 30);
        // The header of a real picture with the frames cut off.
        if (kind == "cut gif")
            return MakeAnimatedGif(120, 30).left(40);
        return kind == "junk" ? QByteArray("definitely not a picture") : QByteArray();
    }
};

TEST_P(BannerTest, ShowsThePictureFromItsStore) {
    const BannerCase& c = GetParam();
    QByteArray store = StoreBytes();
    // Without a store no file is written. Reading it at the end must then give empty bytes, so the
    // form may not create one either.
    if (!store.isEmpty())
        Folder.Write("banner1.dat", store);
    QString realName = QFileInfo(QString(c.Field).section(u'^', 0, 0)).fileName();
    Folder.Write(realName, "a file of the user's that must survive");
    auto form = MakeForm({TagField("Banner1", c.Field)});
    EXPECT_EQ(!form->panBanner->isHidden(), c.Shown);
    if (c.Shown) {
        // The two labels have different classes, so one side is cast to give the conditional
        // expression a common type.
        QLabel* shown = c.Animated ? static_cast<QLabel*>(form->gifBanner) : form->imgBanner;
        QLabel* other = c.Animated ? static_cast<QLabel*>(form->imgBanner) : form->gifBanner;
        EXPECT_FALSE(shown->isHidden());
        EXPECT_TRUE(other->isHidden());
        EXPECT_EQ(shown->size(), QSize(120, 30));
        // The panel is ten pixels higher than the picture, 40 for 30, in place of the 65 it has by
        // design.
        EXPECT_EQ(form->panBanner->height(), 40);
        EXPECT_EQ(form->gifBanner->movie() != nullptr, c.Animated);
    }
    EXPECT_EQ(Folder.Read("banner1.dat"), store);
    EXPECT_EQ(Folder.Read(realName), "a file of the user's that must survive");
}

// The name in the field chooses the label and the store gives the bytes. ".gif" counts in any case
// and also inside the name, as in "anim.gif.bak", but not in a folder name:
// "C:\\pics.gif\\top.png" is a still picture. When the bytes do not fit the kind, as with a PNG
// under "top.gif", the banner is hidden.
INSTANTIATE_TEST_SUITE_P(Pictures, BannerTest,
                         ::testing::Values(BannerCase{"top.png^http://b/", "png", false, true},
                                           BannerCase{"pics/ANIM.GIF^http://b/", "gif", true, true},
                                           BannerCase{"anim.gif.bak", "gif", true, true},
                                           BannerCase{"top.png^http://b/", "", false, false},
                                           BannerCase{"top.png", "junk", false, false},
                                           BannerCase{"top.gif", "junk", true, false},
                                           BannerCase{"top.gif", "cut gif", true, false},
                                           BannerCase{"top.gif", "png", true, false},
                                           BannerCase{"C:\\pics.gif\\top.png", "png", false,
                                                      true}));

TEST_F(ShellFormTest, BannerClickOpensItsLinkOnlyWhenThereIsOne) {
    Folder.Write("banner1.dat", MakePng(50, 20));
    auto linked = MakeForm({TagField("Banner1", "b.png^http://banner/")});
    EXPECT_EQ(linked->imgBanner->cursor().shape(), Qt::PointingHandCursor);
    // Clicked before the second form is made, because making that one writes a new brand file over
    // this one's.
    emit linked->imgBanner->clicked();
    auto plain = MakeForm({TagField("Banner1", "b.png")});
    EXPECT_NE(plain->imgBanner->cursor().shape(), Qt::PointingHandCursor);
    emit plain->imgBanner->clicked();
    // Both labels are tried. Unlike the help button, a banner without a link opens nothing, not
    // even an empty address.
    emit plain->gifBanner->clicked();
    EXPECT_EQ(Urls.Urls(), QStringList{"http://banner/"});
}

struct CentreCase {
    int PictureWidth;
    int WindowWidth;
};

void PrintTo(const CentreCase& Case, std::ostream* Out) {
    *Out << Case.PictureWidth << " in " << Case.WindowWidth;
}

class BannerCentreTest : public ShellFormTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(BannerCentreTest, ResizingKeepsBothBannersCentred) {
    Folder.Write("banner1.dat", MakePng(GetParam().PictureWidth, 40));
    auto form = MakeForm({TagField("Banner1", "b.png")});
    form->show();
    form->resize(GetParam().WindowWidth, 600);
    // The banners are placed when the resize is handled, so the events must run before positions
    // are read.
    QApplication::processEvents();
    int panelWidth = form->panBanner->width();
    // Both halves are rounded down on their own. In a panel 900 wide, a picture of 201 stands at
    // 450 - 100 = 350, while (900 - 201) / 2 would give 349.
    EXPECT_EQ(form->imgBanner->x(), panelWidth / 2 - GetParam().PictureWidth / 2);
    EXPECT_EQ(form->imgBanner->y(), form->panBanner->height() / 2 - 40 / 2);
    // The label that is not in use is centred too, by its own width.
    EXPECT_EQ(form->gifBanner->x(), panelWidth / 2 - form->gifBanner->width() / 2);
}

INSTANTIATE_TEST_SUITE_P(Widths, BannerCentreTest,
                         ::testing::Values(CentreCase{201, 900}, CentreCase{300, 611},
                                           CentreCase{2000, 700}));

// A picture wider than the panel stays centred and loses the same amount on both sides. Held at 0,
// it would lose only its right side.
TEST_F(ShellFormTest, WidePictureGetsANegativeLeft) {
    Folder.Write("banner1.dat", MakePng(2000, 40));
    auto form = MakeForm({TagField("Banner1", "b.png")});
    form->show();
    EXPECT_LT(form->imgBanner->x(), 0);
}

TEST_F(ShellFormTest, AboutBoxShowsTheBrandTexts) {
    auto form =
        MakeForm({TagField("ApplicationName", "Super Seller"), TagField("CopyrightYears", "2005"),
                  TagField("CopyrightCompany", "Seller Ltd"),
                  TagField("AboutText", "Line one\r\nLine two")});
    // The box takes its texts from the form when it is built, so it can be checked without being
    // run as a dialog. It is declared after the form and so goes first.
    TfrmAbout about(form.get());
    EXPECT_EQ(about.windowTitle(), "About Super Seller...");
    EXPECT_EQ(about.lblProductName->text(), "Super Seller");
    EXPECT_EQ(about.lblProductVersion->text(), "Product Version: 2.0");
    EXPECT_EQ(about.lblCopyright1->text(), "Copyright (c) 2005 Seller Ltd");
    // The line break of the file, CR and LF, arrives in the box as one line end, not as an
    // additional empty line.
    EXPECT_EQ(about.memAbout->toPlainText(), "Line one\nLine two");
    EXPECT_TRUE(about.memAbout->isReadOnly());
}

TEST_F(ShellFormTest, AboutBoxEveryMultiLineBoxPastesPlainText) {
    auto form = MakeForm({TagField("AboutText", "x")});
    TfrmAbout about(form.get());
    EXPECT_EQ(BoxesWithQtPaste(&about), QStringList());
}

// The caption is put together around the name, so an empty one leaves "About " and "..." next to
// each other.
TEST_F(ShellFormTest, AboutBoxWithEmptyNameHasTheBareCaption) {
    auto form = MakeForm({TagField("AboutText", "x")});
    TfrmAbout about(form.get());
    EXPECT_EQ(about.windowTitle(), "About ...");
}

TEST_F(ShellFormTest, SkinFileReplacesTheBuiltInLookAndJunkDoesNotCrash) {
    auto plain = MakeForm();
    EXPECT_EQ(qApp->styleSheet(), BuiltInSkin());
    plain.reset();
    // The bytes after the rule are nonsense as a style sheet but still valid text, so the file is
    // accepted and handed to Qt, which has to cope with it.
    Folder.Write("mainskin.dat", "QPushButton { color: red; } \x01\x02 {{{ ;;; garbage");
    auto skinned = MakeForm({TagField("ApplicationName", "Brand")});
    skinned->show();
    QApplication::processEvents();
    EXPECT_TRUE(qApp->styleSheet().startsWith("QPushButton { color: red; }"));
    skinned.reset();
    // Only the brand file is removed and mainskin.dat stays. The last form then shows that a skin
    // file counts only together with a brand, and that the skin of the form before is taken off
    // again.
    QFile::remove(Folder.File(BrandFileName));
    EXPECT_EQ(MakeForm()->windowTitle(), "Test Tovik");
    EXPECT_EQ(qApp->styleSheet(), BuiltInSkin());
}

// A skin made for another program or a damaged file must not strip the look.
TEST_F(ShellFormTest, SkinFileThatIsNoTextKeepsTheBuiltInLook) {
    // The first value is not valid UTF-8. The second contains zero bytes and needs its length, ten
    // characters and three zeros, because without it QByteArray would stop at the first zero.
    const QByteArray notText[] = {QByteArray("QPushButton { color: red; }\xff\xfe\x80\x81"),
                                  QByteArray("QLabel { }\0\0\0", 13)};
    for (const QByteArray& bytes : notText) {
        Folder.Write("mainskin.dat", bytes);
        auto form = MakeForm({TagField("ApplicationName", "Brand")});
        EXPECT_EQ(qApp->styleSheet(), BuiltInSkin());
        // A file that is turned down is left as it was.
        EXPECT_EQ(Folder.Read("mainskin.dat"), bytes);
    }
}

struct CutCase {
    int Bytes;  // how many bytes the file keeps; negative: how many are cut off its end
    bool Named; // whether the brand name still comes through
};

void PrintTo(const CutCase& Case, std::ostream* Out) {
    *Out << (Case.Bytes < 0 ? "cut " : "keep ") << std::abs(Case.Bytes);
}

class TruncatedBrandFileTest : public ShellFormTest,
                               public ::testing::WithParamInterface<CutCase> {};

// Only the code at the end missing: the text is used as it comes.
TEST_P(TruncatedBrandFileTest, StartsAndLeavesTheFileAlone) {
    WriteBrandFile(Folder, {TagField("ApplicationName", "Brand"), TagField("Link1", "L^u")});
    QByteArray whole = Folder.Read(BrandFileName);
    // A negative count is added to the size: with -10 a file of 200 bytes keeps 190. A count of 0
    // leaves an empty file, which still counts as a brand file, so the title becomes " v2.0".
    int keep = GetParam().Bytes < 0 ? int(whole.size()) + GetParam().Bytes : GetParam().Bytes;
    Folder.Write(BrandFileName, whole.left(keep));
    auto form = MakeForm();
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), GetParam().Named ? "Brand v2.0" : " v2.0");
    EXPECT_EQ(form->pgcPrinc->currentWidget(), form->stsMain);
    // Saving the news code would normally write the brand file. After a damaged read it must not,
    // as that would replace what is left of the user's file by what could be read of it.
    form->SaveLastNewsId("3");
    EXPECT_EQ(Folder.Read(BrandFileName), whole.left(keep));
    EXPECT_EQ(Folder.Entries(), QStringList{BrandFileName});
}

INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedBrandFileTest,
                         ::testing::Values(CutCase{0, false}, CutCase{1, false}, CutCase{12, false},
                                           CutCase{18, false}, CutCase{30, false},
                                           CutCase{-10, true}));

TEST_F(ShellFormTest, CorruptIconIsIgnored) {
    Folder.Write("main.ico", "not an icon");
    QIcon before = QApplication::windowIcon();
    auto form = MakeForm({TagField("ApplicationName", "Brand")});
    EXPECT_EQ(BrandSettings.IconFile, "main.ico");
    // The cache key tells icons apart, so an equal key means that no other icon was set. The
    // setting still names the file, although it could not be used.
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), before.cacheKey());
    EXPECT_TRUE(Folder.Exists("main.ico"));
}

TEST_F(ShellFormTest, IconFileBecomesTheWindowIcon) {
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(Folder.File("main.ico"), "ICO"));
    auto form = MakeForm({TagField("ApplicationName", "Brand")});
    QImage shown = QApplication::windowIcon().pixmap(32, 32).toImage();
    // A pixel from the middle is taken, away from the edges.
    EXPECT_EQ(shown.pixelColor(16, 16), QColor(Qt::red));
    // The icon belongs to the application and would otherwise stay red for the tests that follow.
    QApplication::setWindowIcon(QIcon());
}

TEST_F(ShellFormTest, ProgramDataNamesTheButtonsAndBorderIcons) {
    TShellProgram program = TestProgram();
    program.CanMaximize = false;
    program.MakeMoneyName = "btnmakemoney";
    program.UpdateName = "bsSkinSpeedButton1";
    program.HelpName = "bsSkinSpeedButton2";
    program.ThanksName = "bsSkinButton1";
    TestForm form(program);
    // The names in the program data become object names, under which findChild() must find the
    // very widget that the member points to. The type is part of the search, so a button of
    // another class under that name would not be found.
    EXPECT_EQ(form.findChild<QPushButton*>("btnmakemoney"), form.btnMakeMoney);
    EXPECT_EQ(form.findChild<QToolButton*>("bsSkinSpeedButton1"), form.btnUpdate);
    EXPECT_EQ(form.findChild<QToolButton*>("bsSkinSpeedButton2"), form.btnHelp);
    EXPECT_EQ(form.findChild<QPushButton*>("bsSkinButton1"), form.btnThanks);
    // Only the maximize button may go; the minimize button has to stay when the flags are changed.
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form.size(), QSize(700, 500));
}

TEST_F(ShellFormTest, CloseSetsClosing) {
    auto form = MakeForm();
    form->show();
    EXPECT_FALSE(form->Closing);
    form->close();
    // The form is owned by the test and still exists after close(), so the flag can be read.
    EXPECT_TRUE(form->Closing);
}

TEST_F(ShellFormTest, MessagesGoThroughTheHookWithTheirAnswers) {
    auto form = MakeForm();
    // One answer is put in store and the first message uses it up. The second message finds none
    // and gets mrOk.
    Messages.AnswerNext({mrCancel});
    EXPECT_EQ(form->msgMain->MessageDlg("Go on?", mtInformation, mbOKCancel), mrCancel);
    EXPECT_EQ(form->msgMain->MessageDlg("Done", mtWarning, mbOK), mrOk);
    // Stops the test here when a message is missing, before at(1) would reach past the end of the
    // list.
    ASSERT_EQ(Messages.Messages().size(), 2);
    EXPECT_EQ(Messages.Texts(), QStringList({"Go on?", "Done"}));
    EXPECT_EQ(Messages.Messages().at(1).Type, mtWarning);
    EXPECT_EQ(Messages.Messages().at(0).Buttons, mbOKCancel);
}

TEST_F(ShellFormTest, WelcomeLinksOpenInTheUsersBrowserAndThePageStays) {
    auto form = MakeForm({TagField(
        "Welcome1",
        "<title>still</title>"
        "<script>document.title = 'ran';</script><a id='go' href='http://welcome.example/'>go</a>"
        "<a id='out' target='_blank' "
        "href='http://blank.example/'>out</a>")});
    form->show();
    ASSERT_NE(form->prfWelcome, nullptr);
    bool loaded = false;
    QObject::connect(form->prfWelcome, &QWebEngineView::loadFinished, [&] { loaded = true; });
    ASSERT_TRUE(WaitFor([&] { return loaded; }, 15000));
    QUrl shown = form->prfWelcome->url();
    // The clicks are made from ApplicationWorld, which is kept apart from the page's own scripts
    // and works while those are off. One link is a plain one and the other asks for a new window,
    // so both ways out of the page are tried.
    for (const char* id : {"go", "out"})
        form->prfWelcome->page()->runJavaScript(
            QString("document.getElementById('%1').click()").arg(id),
            QWebEngineScript::ApplicationWorld);
    // runJavaScript() returns before the script has run, so the addresses have to be waited for.
    EXPECT_TRUE(WaitFor([&] { return Urls.Urls().size() == 2; }, 5000));
    EXPECT_EQ(Urls.Urls(), QStringList({"http://welcome.example/", "http://blank.example/"}));
    EXPECT_EQ(form->prfWelcome->url(), shown);
    EXPECT_EQ(form->prfWelcome->title(), "still") << "the welcome page runs no scripts";
}

TEST_F(ShellFormTest, WelcomePicturesComeFromTheProgramFolder) {
    Folder.Write("face.png", MakePng(37, 11));
    auto form = MakeForm({TagField("Welcome1", "<img src='face.png'>")});
    form->show();
    bool loaded = false;
    QObject::connect(form->prfWelcome, &QWebEngineView::loadFinished, [&] { loaded = true; });
    ASSERT_TRUE(WaitFor([&] { return loaded; }, 15000));
    // -1 stands for "no answer yet". A picture that was not found has the natural width 0, which
    // also ends the wait, so the test then fails on the width and not on the time limit.
    int width = -1;
    form->prfWelcome->page()->runJavaScript(
        "document.images[0].naturalWidth", QWebEngineScript::ApplicationWorld,
        [&](const QVariant& Result) { width = Result.toInt(); });
    ASSERT_TRUE(WaitFor([&] { return width >= 0; }, 5000));
    EXPECT_EQ(width, 37);
}

// A skin file that cannot serve, for whatever reason, keeps the built-in look.
struct UnusableSkinCase {
    const char* Name;
    std::function<void(const TempProgramFolder&)> Make;
};

void PrintTo(const UnusableSkinCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class UnusableSkinTest : public ShellFormTest,
                         public ::testing::WithParamInterface<UnusableSkinCase> {};

TEST_P(UnusableSkinTest, KeepsTheBuiltInLook) {
    GetParam().Make(Folder);
    auto form = MakeForm({TagField("ApplicationName", "Brand")});
    // Shows that the brand was applied all the same: a bad skin costs the skin and nothing else.
    EXPECT_EQ(form->windowTitle(), "Brand v2.0");
    EXPECT_EQ(qApp->styleSheet(), BuiltInSkin());
}

TEST_F(ShellFormTest, SkinFileWithoutPermissionKeepsTheBuiltInLook) {
    Folder.Write("mainskin.dat", "QPushButton { color: red; }");
    // Must last while the form is made. This is why the case stands alone: set up in a Make
    // function, it would end when that function returns.
    ReducedAccess unreadable(Folder.File("mainskin.dat"), {});
    auto form = MakeForm({TagField("ApplicationName", "Brand")});
    EXPECT_EQ(qApp->styleSheet(), BuiltInSkin());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSkinTest,
    ::testing::Values(
        UnusableSkinCase{"Folder",
                         [](const TempProgramFolder& F) { QDir(F.Path()).mkdir("mainskin.dat"); }},
        UnusableSkinCase{"Empty", [](const TempProgramFolder& F) { F.Write("mainskin.dat", ""); }},
        UnusableSkinCase{"OnlyBlanks",
                         [](const TempProgramFolder& F) { F.Write("mainskin.dat", " \r\n\t "); }},
        UnusableSkinCase{"TooLarge",
                         [](const TempProgramFolder& F) {
                             // The rule itself is good and only the size is wrong: its 27
                             // characters come on top of blanks that already fill the limit.
                             F.Write("mainskin.dat", "QPushButton { color: red; }" +
                                                         QByteArray(MaxSkinFileSize, ' '));
                         }},
        UnusableSkinCase{"Fifo",
                         [](const TempProgramFolder& F) {
                             // Opening a FIFO for reading normally waits for a writer, and none
                             // ever comes. A form that simply opened the file would hang here
                             // instead of failing.
                             mkfifo(QFile::encodeName(F.File("mainskin.dat")), 0600);
                         }}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ShellFormTest, ReadOnlyFolderStillShowsTheBrand) {
    // Written before the folder is made read-only, since afterwards it could not be.
    WriteBrandFile(Folder, FullBrandLines());
    ReducedAccess readOnly(Folder.Path(), ReducedAccess::ReadOnlyFolder);
    auto form = MakeForm();
    EXPECT_EQ(form->windowTitle(), "Super Seller v2.0");
    EXPECT_EQ(form->btnMakeMoney->text(), "Earn Now");
    EXPECT_FALSE(form->panLinks->isHidden());
    // Reading needs no right to write, so a read-only folder is no reason for a message at start.
    EXPECT_EQ(Messages.Texts(), QStringList());
}

TEST_F(ShellFormTest, NewsCodeThatCannotBeSavedSaysSo) {
    WriteBrandFile(Folder, FullBrandLines());
    auto form = MakeForm();
    QByteArray before = Folder.Read(BrandFileName);
    {
        // The form is made before this and the file is read after the block, so the folder is
        // read-only just for the save.
        ReducedAccess readOnly(Folder.Path(), ReducedAccess::ReadOnlyFolder);
        form->SaveLastNewsId("3");
    }
    ASSERT_EQ(Messages.Messages().size(), 1);
    EXPECT_EQ(Messages.Messages().first().Type, mtWarning);
    EXPECT_EQ(Messages.Texts().first(), NewsIdNotSavedMessage("Permission denied"));
    // A save that fails must leave the old file whole, not cut short or emptied.
    EXPECT_EQ(Folder.Read(BrandFileName), before);
}

// What keeps the brand from being read is said at start, never shown as an unbranded window.
struct StartProblemCase {
    const char* Name;
    std::function<void(const TempProgramFolder&)> Make;
    // The complete text as the user sees it, the reason included.
    QString Message;
};

void PrintTo(const StartProblemCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class StartProblemTest : public ShellFormTest,
                         public ::testing::WithParamInterface<StartProblemCase> {};

TEST_P(StartProblemTest, IsSaidAsAWarning) {
    WriteBrandFile(Folder, FullBrandLines());
    // Runs after the good brand file was written, so a case can damage or replace it, or leave it
    // and spoil the settings file.
    GetParam().Make(Folder);
    auto form = MakeForm();
    // Compares the whole list, so a second message about the same problem would fail too.
    ASSERT_EQ(Messages.Texts(), QStringList{GetParam().Message});
    EXPECT_EQ(Messages.Messages().first().Type, mtWarning);
}

INSTANTIATE_TEST_SUITE_P(
    Problems, StartProblemTest,
    ::testing::Values(
        StartProblemCase{"PassphraseTooLong",
                         [](const TempProgramFolder& F) {
                             // 129 bytes is the shortest passphrase over the limit of 128.
                             F.Write("tovik.ini",
                                     "[Settings]\r\nDataFilePassphrase=" + QByteArray(129, 'p'));
                         },
                         BrandUnreadableMessage("the setting DataFilePassphrase in \"tovik.ini\" "
                                                "is longer than 128 bytes")},
        StartProblemCase{
            "BrandTooLarge",
            [](const TempProgramFolder& F) {
                // One byte over the limit, the smallest size that must be refused.
                F.Write(BrandFileName, QByteArray(MaxDataFileSize + 1, 'x'));
            },
            BrandUnreadableMessage(QString("it is larger than %1 bytes").arg(MaxDataFileSize))},
        StartProblemCase{"BrandIsAFolder",
                         [](const TempProgramFolder& F) {
                             // The good file has to go first, because mkdir() fails while a file
                             // has that name.
                             QFile::remove(F.File(BrandFileName));
                             QDir(F.Path()).mkdir(BrandFileName);
                         },
                         BrandUnreadableMessage("it is a folder")},
        StartProblemCase{"SettingsFileIsAFolder",
                         [](const TempProgramFolder& F) { QDir(F.Path()).mkdir("tovik.ini"); },
                         SettingsUnreadableMessage("it is a folder")}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
