/*
 * Runs the news feature of the shell form against a local HTTP server: the start-up check with its
 * hint, the News button, and the dialog that lists items and shows their bodies. A test picks a
 * tier with UseTier, scripts the server's replies and then triggers the form. The form's calls
 * wait for their reply while events still run, so timers set beforehand can act in the middle of a
 * request. Afterwards the tests look at the recorded requests and messages and at the state of the
 * form. The dialog tests skip the button and fill Form->NewsList themselves.
 */
#include "FNews.h"
#include "NetworkFormFixture.h"
#include "UNewsProtocol.h"
#include "platform/HtmlBrowseView.h"
#include "platform/MessageHint.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {

using TFieldList = QList<QPair<QByteArray, QByteArray>>;
// The separator as the single byte sent over the wire, since the replies here are scripted as
// bytes and not as text.
const QByteArray Sep = "\xAF";
const QString AccessMessage = "There is a trouble accessing the news site. Contact your provider.";

class NewsTest : public NetworkFormTest {
  protected:
    // Changes the shared BrandSettings. All three identifiers are set but just one address, and a
    // type other than Platinum or Gold, Free included, sets the Master one.
    void UseTier(const QString& Type, const QString& BaseURL) {
        BrandSettings.BranderType = Type;
        BrandSettings.BranderCode = "prod-1";
        BrandSettings.MasterPublID = "pub-m";
        BrandSettings.PlatinumPublID = "pub-p";
        BrandSettings.GoldPublID = "pub-g";
        QString* base = Type == "Platinum" ? &BrandSettings.PlatinumNewsBaseURL
                        : Type == "Gold"   ? &BrandSettings.GoldNewsBaseURL
                                           : &BrandSettings.MasterNewsBaseURL;
        *base = BaseURL;
    }

    // Leaves out the update check, which RunStartupChecks also sends to this server, under /up/.
    QList<TRecordedRequest> NewsRequests() const {
        QList<TRecordedRequest> found;
        for (const TRecordedRequest& request : Server.Requests())
            if (request.Path.startsWith("/news"))
                found.append(request);
        return found;
    }

    // Runs the News button and closes the dialog it opens; True when it opened.
    bool PressNews() {
        bool opened = false;
        QTimer closer;
        closer.setInterval(20);
        // btnNewsClick does not return while the dialog is open, so the dialog has to be closed
        // from a timer that fires inside that call. frmNews is tested first because there may be
        // no dialog at all.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (frmNews && frmNews->isVisible()) {
                opened = true;
                frmNews->close();
            }
        });
        closer.start();
        Form->btnNewsClick();
        return opened;
    }

    // Clicks the row with real mouse events, so the selection takes the same path as a user's
    // click. sendEvent delivers directly: the body request that the selection starts is over when
    // this returns.
    void SelectRow(TfrmNews& Dialog, int Row) {
        QTreeWidgetItem* item = Dialog.lvwItems->topLevelItem(Row);
        QPoint at = Dialog.lvwItems->visualItemRect(item).center();
        QWidget* viewport = Dialog.lvwItems->viewport();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The button that changed is the left one both times, but the buttons still held
            // differ: left after the press, none after the release.
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }
};

struct TierCase {
    const char* Type;
    const char* BaseURL; // on the local server
    const char* Code;
    const char* PublID;
};

void PrintTo(const TierCase& Case, std::ostream* Out) {
    *Out << Case.Type;
}

class NewsTierTest : public NewsTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(NewsTierTest, SendsTheThreeRequestsOfTheTier) {
    const TierCase& tier = GetParam();
    UseTier(tier.Type, Server.Url(tier.BaseURL));
    // The Platinum address has no slash at its end, and the form adds one: "/news/p" becomes
    // "/news/p/getlastnews.php". The scripted paths must match that.
    QByteArray folder = tier.BaseURL;
    if (!folder.endsWith('/'))
        folder += '/';
    Server.SetReply(folder + "getlastnews.php", "7^Seven^2024" + Sep + "OK");
    Server.SetReply(folder + "getnewsdetails.php", "body" + Sep + "OK");
    // The start-up check sends the first request, for the last code, and the button sends the
    // second, for the whole list.
    Form->RunStartupChecks();
    PressNews();
    TfrmNews dialog(Form.get());
    // Column 2 carries the code, 7, that the third request must send as newsid. Selecting the row
    // is enough to start that request; the dialog need not be shown.
    dialog.lvwItems->addTopLevelItem(new QTreeWidgetItem(QStringList{"Seven", "2024", "7"}));
    dialog.lvwItems->topLevelItem(0)->setSelected(true);

    QList<TRecordedRequest> requests = NewsRequests();
    // Stops the test here on a wrong count, since the requests are read by index below.
    ASSERT_EQ(requests.size(), 3);
    TFieldList common{
        {"memusername", tier.PublID}, {"prodcode", "prod-1"}, {"prodtype", tier.Code}};
    TFieldList tail{{"newstarget", "UA"}, {"something", ""}};
    EXPECT_EQ(requests[0].Path, folder + "getlastnews.php");
    TFieldList lastCode = common + TFieldList{{"conttype", "lastcode"}} + tail;
    EXPECT_EQ(requests[0].Fields(), lastCode);
    EXPECT_EQ(requests[1].Path, folder + "getlastnews.php");
    TFieldList all = common + TFieldList{{"conttype", "all"}} + tail;
    EXPECT_EQ(requests[1].Fields(), all);
    EXPECT_EQ(requests[2].Path, folder + "getnewsdetails.php");
    TFieldList details = common + TFieldList{{"newsid", "7"}} + tail;
    EXPECT_EQ(requests[2].Fields(), details);
    for (const TRecordedRequest& request : requests)
        EXPECT_EQ(request.Method, "POST");
}

INSTANTIATE_TEST_SUITE_P(Tiers, NewsTierTest,
                         ::testing::Values(TierCase{"Master", "/news/m/", "BM", "pub-m"},
                                           TierCase{"Platinum", "/news/p", "BP", "pub-p"},
                                           TierCase{"Gold", "/news/g/", "BG", "pub-g"}));

TEST_F(NewsTest, FreeSendsNothingAndShowsNoNews) {
    UseTier("Free", Server.Url("/news/"));
    BrandSettings.MasterNewsBaseURL = Server.Url("/news/");
    // Identifiers, address and a good reply are all in place, so it is the Free type alone that
    // holds the requests back.
    Server.SetReply("/news/getlastnews.php", "1^a^b" + Sep + "OK");
    Form->RunStartupChecks();
    EXPECT_FALSE(PressNews());
    EXPECT_TRUE(NewsRequests().isEmpty());
    EXPECT_EQ(Messages.Texts(), QStringList{NoNewsMessage});
}

struct ListReplyCase {
    const char* Name;
    TScriptedReply Reply;
    QString Message; // before the no-news message; empty for none
};

void PrintTo(const ListReplyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

TScriptedReply Body(const QByteArray& Bytes, int Status = 200) {
    return TScriptedReply::Text(Bytes, Status);
}

class NewsListReplyTest : public NewsTest, public ::testing::WithParamInterface<ListReplyCase> {};

TEST_P(NewsListReplyTest, ShowsTheWordsMessageThenNoNews) {
    UseTier("Master", Server.Url("/news"));
    Server.SetReply("/news/getlastnews.php", GetParam().Reply);
    // One case never answers; the short limit makes it fail after 300 ms instead of holding up the
    // run.
    Form->IdHTTP1->SetReadTimeout(300);
    // The dialog stays closed in every case, also when the reply counts as a success but holds no
    // items.
    EXPECT_FALSE(PressNews());
    QStringList expected;
    if (!GetParam().Message.isEmpty())
        expected << GetParam().Message;
    expected << NoNewsMessage;
    EXPECT_EQ(Messages.Texts(), expected);
    // Without a failure message the no-news message is the only one, so first and last are the
    // same and both are information.
    EXPECT_EQ(Messages.Messages().first().Type,
              GetParam().Message.isEmpty() ? mtInformation : mtWarning);
    EXPECT_EQ(Messages.Messages().last().Type, mtInformation);
    for (const RecordedMessage& message : Messages.Messages())
        EXPECT_EQ(message.Buttons, mbOK);
}

// NotFound and ServerError send OK as their body, so it is the status that makes them fail.
// Truncated holds a complete item, which must not be used. Binary gives its length, 12, because
// its leading zero byte would otherwise end the text. Huge is 10 bytes over the limit of the HTTP
// client.
INSTANTIATE_TEST_SUITE_P(
    Replies, NewsListReplyTest,
    ::testing::Values(
        ListReplyCase{"Empty", Body(""), AccessMessage},
        ListReplyCase{"Blanks", Body(" \r\n\t"), AccessMessage},
        ListReplyCase{"ConnectionFail", Body("CONNECTIONFAIL  \r\n"),
                      "There is a trouble in the settings file on the news site."},
        ListReplyCase{"InvalidUser", Body("INVALIDUSER "),
                      "There is a trouble with the Publisher Id. Contact your provider."},
        ListReplyCase{"InvalidProduct", Body("INVALIDPRODUCT"),
                      "There is a trouble with the product validation. Contact your provider."},
        ListReplyCase{"InvalidNewsOnAList", Body("INVALIDNEWS"), ""},
        ListReplyCase{"WordInsideALongerReply", Body("ERROR INVALIDUSER"), ""},
        ListReplyCase{"OnlyOk", Body("OK"), ""},
        ListReplyCase{"OnlySeparators", Body(Sep + "OK" + Sep), ""},
        ListReplyCase{"Binary", Body(QByteArray("\x00\x01\xFF\xFE garbage", 12)), ""},
        ListReplyCase{"NotFound", Body("OK", 404), AccessMessage},
        ListReplyCase{"ServerError", Body("OK", 500), AccessMessage},
        ListReplyCase{"NeverAnswers", TScriptedReply::Silent(), AccessMessage},
        ListReplyCase{"Dropped", TScriptedReply::Dropped(), AccessMessage},
        ListReplyCase{"Truncated", TScriptedReply::Truncated("OK" + Sep + "1^a^b"), AccessMessage},
        ListReplyCase{"Huge", Body(QByteArray(THttpClient::MaxReplySize + 10, 'K')),
                      AccessMessage}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(NewsTest, EmptyBaseURLFailsAsAnAccessTrouble) {
    // With no base address the request has a path but no host, and that is reported like a server
    // that cannot be reached.
    UseTier("Gold", "");
    EXPECT_FALSE(PressNews());
    EXPECT_EQ(Messages.Texts(), QStringList({AccessMessage, NoNewsMessage}));
}

TEST_F(NewsTest, OkInsideAWordIsASuccess) {
    UseTier("Master", Server.Url("/news/"));
    Server.SetReply("/news/getlastnews.php", "BOOKS" + Sep + "1^First^Monday");
    QStringList list;
    // BOOKS contains OK and so makes the reply a success, but it is not exactly OK and therefore
    // stays in the list as an item.
    EXPECT_TRUE(Form->FetchNewsList("pub-m", "prod-1", "BM", "UA", list));
    EXPECT_EQ(list, QStringList({"BOOKS", "1^First^Monday"}));
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

TEST_F(NewsTest, NewsButtonListsTheItemsInReplyOrder) {
    UseTier("Master", Server.Url("/news/"));
    // The two separators in a row enclose an empty item, which must not become a row.
    Server.SetReply("/news/getlastnews.php",
                    "OK" + Sep + "9^Ninth^Today" + Sep + "" + Sep + "3^Third^Monday" + Sep);
    EXPECT_TRUE(PressNews());
    EXPECT_EQ(Form->NewsList, QStringList({"9^Ninth^Today", "3^Third^Monday"}));
    EXPECT_TRUE(Messages.Texts().isEmpty());
}

struct StartupCase {
    const char* Name;
    QByteArray Reply;
    QString Stored; // last news code in the brand file; null for no brand file
    bool Hint;
};

void PrintTo(const StartupCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class StartupCheckTest : public NewsTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupCheckTest, AnnouncesOnlyANewerCode) {
    // A null Stored writes no brand file, while an empty one writes a file with an empty code.
    // Both situations must lead to a hint for a new code.
    if (!GetParam().Stored.isNull())
        WriteBrandFile(GetParam().Stored);
    UseTier("Master", Server.Url("/news/"));
    Server.SetReply("/news/getlastnews.php", GetParam().Reply);
    Form->show();
    // MakeForm stopped this timer. It runs again here so that the test can see RunStartupChecks
    // stop it.
    Form->Timer1->start();
    Form->RunStartupChecks();
    EXPECT_FALSE(Form->Timer1->isActive());
    // The hint may not exist yet when nothing was announced, so the pointer is tested before it is
    // used.
    bool shown = Form->LMDMessageHint1 && Form->LMDMessageHint1->isVisible();
    EXPECT_EQ(shown, GetParam().Hint);
    if (shown) {
        // The tags of the title are kept as they came, not removed or turned into bold text.
        EXPECT_EQ(Form->LMDMessageHint1->text(), "You've Got A Message!\nHello <b>world</b>");
    }
    // Silent: neither failures nor the no-updates message are shown.
    EXPECT_TRUE(Messages.Texts().isEmpty());
    // The update check follows exactly once, whether the news request succeeded or failed.
    EXPECT_EQ(Server.RequestsTo("/up/mainappupdate.inf").size(), 1);
}

TEST_F(NewsTest, ClosingDuringTheNewsRequestStartsNoUpdateCheck) {
    UseTier("Master", Server.Url("/news/"));
    TScriptedReply slow;
    slow.Body = "5^Hello" + Sep + "OK";
    slow.DelayMs = 300;
    Server.SetReply("/news/getlastnews.php", slow);
    Form->show();
    // The reply takes 300 ms and the form closes after 50, so the close falls inside the request.
    // RunStartupChecks goes on after the reply and has to notice Closing before it starts the
    // update check.
    QTimer::singleShot(50, Form.get(), [this] { Form->close(); });
    Form->RunStartupChecks();
    EXPECT_TRUE(Form->Closing);
    EXPECT_TRUE(Server.RequestsTo("/up/mainappupdate.inf").isEmpty());
}

// Only a higher code is announced: 12 against 11 gives a hint, 5 against 5 or 7 does not. "abc" is
// no number and gives none even when the stored code is empty. NoSuccessWord has a usable item but
// no OK, so it counts as a failure.
INSTANTIATE_TEST_SUITE_P(
    Codes, StartupCheckTest,
    ::testing::Values(
        StartupCase{"NoStoredCode", "5^Hello <b>world</b>" + Sep + "OK", QString(), true},
        StartupCase{"EmptyStoredCode", "5^Hello <b>world</b>" + Sep + "OK", "", true},
        StartupCase{"NewerThanStored", "12^Hello <b>world</b>" + Sep + "OK", "11", true},
        StartupCase{"SameAsStored", "5^Hello" + Sep + "OK", "5", false},
        StartupCase{"OlderThanStored", "5^Hello" + Sep + "OK", "7", false},
        StartupCase{"NotANumber", "abc^Hello" + Sep + "OK", "", false},
        StartupCase{"OnlyOk", "OK", "", false}, StartupCase{"Failure", "INVALIDUSER", "", false},
        StartupCase{"NoSuccessWord", "5^Hello <b>world</b>", "", false}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(NewsTest, HintPointsAtTheNewsButton) {
    // Even sizes, where the true centre and Qt's rectangle centre differ.
    Form->btnNews->setFixedSize(40, 30);
    Form->show();
    Form->ShowNewsHint("You've Got A Message!\r\nTitle");
    // The point is left + width div 2, top + height div 2; the hint hangs below-left of it.
    QToolButton* button = Form->btnNews;
    // For the 40 by 30 button this gives 20, 15 from its corner, while QRect::center would give
    // 19, 14.
    QPoint centre = button->mapToGlobal(QPoint(button->width() / 2, button->height() / 2));
    QRect hint = Form->LMDMessageHint1->geometry();
    // x plus width is one pixel past what QRect::right returns, so right() would not match here.
    EXPECT_EQ(hint.x() + hint.width(), centre.x());
    EXPECT_EQ(hint.top(), centre.y());
    // A second hint replaces the text of the first. Plain text format makes tags in a news title
    // appear as written instead of being applied.
    Form->ShowNewsHint("Second");
    EXPECT_EQ(Form->LMDMessageHint1->text(), "Second");
    EXPECT_EQ(Form->LMDMessageHint1->textFormat(), Qt::PlainText);
}

TEST_F(NewsTest, NewsButtonDismissesTheHint) {
    Form->show();
    Form->ShowNewsHint("You've Got A Message!");
    // The button is pressed with no tier or reply set up: the hint must go away whatever comes of
    // the request.
    PressNews();
    EXPECT_FALSE(Form->LMDMessageHint1->isVisible());
}

// Opens the dialog on a list set by hand, so the requests the server records come from the dialog
// and not from the button or the start-up check.
class NewsDialogTest : public NewsTest {
  protected:
    void SetUp() override {
        NewsTest::SetUp();
        // Code 1 belongs to none of the rows, so a test can tell whether a row's code was stored
        // over it.
        WriteBrandFile("1");
        UseTier("Master", Server.Url("/news/"));
        // The items have three, two and one field, to show how rows with missing parts are filled.
        Form->NewsList = {"4^Fourth^Tuesday", "2^Second", "6"};
        Dialog = std::make_unique<TfrmNews>(Form.get());
        Dialog->show();
    }

    // The dialog was built on Form, so it is destroyed first, while the form still exists.
    void TearDown() override { Dialog.reset(); }

    // Reads the brand file anew at each call, so it shows what was really saved and not a value
    // kept in memory.
    QString StoredCode() const { return ReadLastNewsId(Folder.Path()); }

    std::unique_ptr<TfrmNews> Dialog;
};

TEST_F(NewsDialogTest, ListsTheRowsWithoutSelection) {
    QTreeWidget* list = Dialog->lvwItems;
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QStringList captions, published, codes;
    for (int i = 0; i < 3; ++i) {
        captions << list->topLevelItem(i)->text(0);
        published << list->topLevelItem(i)->text(1);
        codes << list->topLevelItem(i)->text(2);
    }
    // The code comes first in an item but goes into column 2. "6" has nothing else, so its caption
    // and date stay empty.
    EXPECT_EQ(captions, QStringList({"Fourth", "Second", ""}));
    EXPECT_EQ(published, QStringList({"Tuesday", "", ""}));
    EXPECT_EQ(codes, QStringList({"4", "2", "6"}));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(Dialog->windowTitle(), "News");
    // Opening the dialog fetches nothing; a body is requested only when a row is selected.
    EXPECT_TRUE(Server.Requests().isEmpty());
}

TEST_F(NewsDialogTest, SelectingARowShowsItsBodyAndStoresItsCode) {
    // The escape $E9 is é as a single byte and must come out as the character U+00E9.
    Server.SetReply("/news/getnewsdetails.php", "$3Cp$3E Caf$E9 $3C/p$3E" + Sep + "OK");
    SelectRow(*Dialog, 1);
    // The body view is created only when there is a body to show, so the pointer is checked before
    // it is used.
    ASSERT_NE(Dialog->prfEditorNews, nullptr);
    EXPECT_EQ(Dialog->prfEditorNews->HtmlSource(), QString::fromUtf8("<p> Caf\u00E9 </p>"));
    EXPECT_EQ(StoredCode(), "2");
    ASSERT_EQ(Server.Requests().size(), 1);
    // Index 3 is the field after memusername, prodcode and prodtype.
    EXPECT_EQ(Server.Requests().first().Fields().at(3),
              (QPair<QByteArray, QByteArray>("newsid", "2")));
    EXPECT_FALSE(Dialog->Busy);
}

TEST_F(NewsDialogTest, SelectionStaysWhilePending) {
    TScriptedReply slow = Body("first" + Sep + "OK");
    // Long enough for the timer at 100 ms to act well inside the request.
    slow.DelayMs = 1500;
    Server.SetReply("/news/getnewsdetails.php", slow);
    bool busyDuringFetch = false;
    QTimer::singleShot(100, Dialog.get(), [&] {
        busyDuringFetch = Dialog->Busy;
        // Tries to move the selection in two ways, by a click and from code. Neither may change
        // the row or send another request while the first is pending.
        SelectRow(*Dialog, 2);
        Dialog->lvwItems->setCurrentItem(Dialog->lvwItems->topLevelItem(1));
    });
    // Returns only after the slow reply, so the timer has already run when the checks below begin.
    SelectRow(*Dialog, 0);
    EXPECT_TRUE(busyDuringFetch);
    ASSERT_EQ(Dialog->lvwItems->selectedItems().size(), 1);
    EXPECT_EQ(Dialog->lvwItems->selectedItems().first()->text(2), "4");
    EXPECT_EQ(Server.Requests().size(), 1);
    EXPECT_EQ(StoredCode(), "4");
    // Once the request is over the list must accept a new selection again.
    SelectRow(*Dialog, 2);
    EXPECT_EQ(StoredCode(), "6");
}

TEST_F(NewsDialogTest, UndecodableBodyShowsAnEmptyPageAndCountsAsRead) {
    // The $ is followed by a blank and not by hex digits, so the body cannot be decoded and
    // becomes empty. The reply itself has its OK, which is why the code is still stored.
    Server.SetReply("/news/getnewsdetails.php", "<p>50$ off" + Sep + "OK");
    SelectRow(*Dialog, 0);
    ASSERT_NE(Dialog->prfEditorNews, nullptr);
    EXPECT_EQ(Dialog->prfEditorNews->HtmlSource(), "");
    EXPECT_EQ(StoredCode(), "4");
}

TEST_F(NewsDialogTest, KeepsItsPlaceWhenTheBodyViewIsCreated) {
    Server.SetReply("/news/getnewsdetails.php", "text" + Sep + "OK");
    Dialog->move(123, 77);
    // Read back instead of taken as 123, 77, so the test compares with wherever the window really
    // is.
    QPoint place = Dialog->pos();
    SelectRow(*Dialog, 0);
    ASSERT_NE(Dialog->prfEditorNews, nullptr);
    EXPECT_EQ(Dialog->pos(), place);
}

TEST_F(NewsDialogTest, FailedBodyShowsItsMessageAndIsNotRead) {
    // The request fails, so the stored code stays 1 and no body view is created. The blanks after
    // the word do not hide it.
    Server.SetReply("/news/getnewsdetails.php", "INVALIDNEWS\r\n");
    SelectRow(*Dialog, 0);
    EXPECT_EQ(Messages.Texts(),
              QStringList{"There is a trouble with this news. Contact your provider."});
    EXPECT_EQ(StoredCode(), "1");
    EXPECT_EQ(Dialog->prfEditorNews, nullptr);
}

TEST_F(NewsDialogTest, BodyRunsNoScript) {
    // The page starts with the title quiet and its script would change that to ran, so the title
    // tells whether the script was run.
    Server.SetReply("/news/getnewsdetails.php",
                    "<html><head><title>quiet</title></head><body>"
                    "<script>document.title='ran'</script>text</body></html>" +
                        Sep + "OK");
    SelectRow(*Dialog, 0);
    ASSERT_NE(Dialog->prfEditorNews, nullptr);
    QWebEnginePage* page = Dialog->prfEditorNews->page();
    EXPECT_FALSE(page->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    // The page loads in the background, so the title is read only after loadFinished. The 10
    // second timer ends the wait if that signal does not come.
    QEventLoop loop;
    QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(page->title(), "quiet");
}

} // namespace
