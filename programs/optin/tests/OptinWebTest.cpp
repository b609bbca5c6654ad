// The generated forms in a real browser, served by PHP's web server, posting
// to a stub service that records what it receives.
#include "ExternalTools.h"
#include "LocalHttpServer.h"
#include "OptinTestSupport.h"
#include "PhpServer.h"
#include "UOptinForm.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// The position in this list picks the service's name out of ServiceSettingNames for the test
// names, so the two lists must keep the same order: QuickPayPro at index 3 takes
// ServiceSettingNames[3]. A service missing here would make indexOf return -1, which is no valid
// index.
const QList<TService> Services = {TService::EmailAces, TService::OneShoppingCart,
                                  TService::GetResponse, TService::QuickPayPro, TService::AWeber};
class OptinWeb : public testing::Test {
  protected:
    OptinFolder Folder;
    // Kept as a member for its initializer alone. Members are built in the order they are
    // declared, so the output folder exists by the time Pages takes it as its root.
    bool OutputMade = QDir().mkpath(Folder.Output());
    StubService Stub;
    StubService Other; // a host the back end must never reach
    // The back end forwards over https to a stub with the test certificate.
    TPhpServer Pages{Folder.Output(), DeclaredCharsetRouter(), {PhpTrustsTestCertificate()}};

    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override {
        ASSERT_TRUE(Stub.Running() && Other.Running() && Pages.Running())
            << Pages.Error().toStdString() << TestCertificate().Error.toStdString();
        PointServicesAt(Stub.Host());
    }
    // Both files name the same host: one is the wizard's setting, the other the back end's own
    // list. A test that moves the services elsewhere calls this again before it generates its
    // page.
    void PointServicesAt(const QString& Host) {
        Folder.Write("tovik.ini", HostSettings("[Settings]\r\n", "ServiceHost", Host));
        Folder.Write("Output/zarvel.ini", HostSettings("", "", Host));
    }

    // The domain is the address of Pages, so that a silent post finds the back end there. The
    // account holds both kinds of quotes, angle brackets and an ampersand, which must come through
    // the page's HTML and script unchanged. The file name carries the service's number, so two
    // pages for one service need different names set by the test.
    TOptinSettings Settings(TService Service, TPostType Post) const {
        TOptinSettings s = Folder.Settings();
        s.Service = Service;
        s.PostType = Post;
        s.Domain = QString("127.0.0.1:%1").arg(Pages.Port());
        s.Edit[0] = "acct'\"<&>";
        s.Filename = QString("form%1.htm").arg(int(Service));
        return s;
    }
    // Expects exactly one message, an information. value(0) gives a default message when the list
    // is empty, so a silent failure is reported instead of crashing the test. The result is
    // relative to the output folder, which is the web root, so callers put "/" before it.
    QString Generate(const TOptinSettings& S) {
        TFinishResult r = Folder.Finish(S);
        EXPECT_EQ(r.Messages.size(), 1);
        EXPECT_EQ(r.Messages.value(0).Type, mtInformation)
            << r.Messages.value(0).Text.toStdString();
        return S.Filename;
    }
    TCheck Check(const QString& Page, const QString& Mode, const QString& Name,
                 const QString& Email, const QString& Expected = QString()) {
        return CheckForm(Pages.Url("/" + Page), Mode, Name, Email, Expected);
    }
    // The back end beside the pages asked with a post of Fields ("name=value", the value
    // URL-encoded): its answer, then its status on a line of its own.
    ToolResult PostToBackEnd(const QStringList& Fields) const {
        // The -w format adds a line break and the status after the body, so an accepted post reads
        // "OK\n200".
        QStringList arguments = {"-s", "-o", "-", "-w", "\n%{http_code}"};
        // curl sends a POST once it has data, and encodes just the part after the first "=". A
        // name such as "zarvel_server[]" therefore arrives with its brackets.
        for (const QString& field : Fields)
            arguments << "--data-urlencode" << field;
        return RunTool("curl", arguments << Pages.Url("/zarvel.php"));
    }
};

struct ServiceCase {
    TService Service;
    QString Path;
    TFields Mapped; // what the service receives from the wizard's account fields
    QString NameField, EmailField;
};

class Subscription : public OptinWeb, public testing::WithParamInterface<ServiceCase> {};

// Account must equal the Edit[0] that OptinWeb::Settings fills in, as the service is expected to
// receive it character for character.
const QString Account = "acct'\"<&>", Redirect = "http://www.example.com/thanks.htm";

// Completes the account fields with the two the visitor types. The result is compared as a whole
// map, so a field too many fails as well as one missing. For AWeber that makes five: listname,
// meta_tracking, redirect, name and email.
TFields Expected(const ServiceCase& C) {
    TFields fields = C.Mapped;
    fields[C.NameField] = "Ann Lee";
    fields[C.EmailField] = "ann@example.com";
    return fields;
}

TEST_P(Subscription, SilentPostingKeepsThePageAndShowsTheSuccessText) {
    TOptinSettings s = Settings(GetParam().Service, TPostType::Silent);
    TCheck c = Check(Generate(s), "silent", "Ann Lee", "ann@example.com", s.TextOk);
    EXPECT_EQ(c.StageText, s.TextOk);
    // The address is still that of the page, so the browser did not leave it.
    EXPECT_EQ(c.Url, Pages.Url("/" + s.Filename));
    EXPECT_TRUE(c.Errors.isEmpty()) << c.Errors.join('\n').toStdString();
    QList<TReceived> received = Stub.Posts();
    // Fatal, because received[0] below needs an entry to exist.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].Path, GetParam().Path);
    EXPECT_EQ(received[0].Fields, Expected(GetParam()));
    // Looks at every request, not just the subscriptions: the other host may not even be asked for
    // an icon.
    EXPECT_TRUE(Other.Received().isEmpty());
}

TEST_P(Subscription, NormalPostingGoesToTheService) {
    TOptinSettings s = Settings(GetParam().Service, TPostType::Normal);
    TCheck c = Check(Generate(s), "normal", "Ann Lee", "ann@example.com");
    // The address must match exactly, so nothing may be appended to it as a query string.
    EXPECT_EQ(c.Url, "https://" + Stub.Host() + GetParam().Path);
    EXPECT_EQ(c.Body, "Subscribed");
    QList<TReceived> received = Stub.Posts();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].Path, GetParam().Path);
    EXPECT_EQ(received[0].Fields, Expected(GetParam()));
}

// The services differ in what they take, and the exact comparison keeps them apart. EmailAces gets
// the account and the tracking text but no list, GetResponse and AWeber the list and the tracking
// text but no account, OneShoppingCart and QuickPayPro the account and the list but no tracking
// text. The redirect address goes to all five.
INSTANTIATE_TEST_SUITE_P(
    Services, Subscription,
    testing::Values(
        ServiceCase{
            TService::EmailAces,
            "/interface/web_interface_pim.php",
            {{"account_id", Account}, {"redirect_url", Redirect}, {"tracking_mode", "track-3"}},
            "contact_name",
            "contact_email"},
        ServiceCase{TService::OneShoppingCart,
                    "/app/contactsave.asp",
                    {{"merchantid", Account}, {"defaultar", "newsletter"}, {"thankyou", Redirect}},
                    "name",
                    "email1"},
        ServiceCase{
            TService::GetResponse,
            "/cgi-bin/add.cgi",
            {{"campaign_name", "newsletter"}, {"confirmation_url", Redirect}, {"ref", "track-3"}},
            "subscriber_name",
            "subscriber_email"},
        ServiceCase{TService::QuickPayPro,
                    "/cydec/communication/subscribe.php",
                    {{"uid", Account}, {"lid", "newsletter"}, {"return_url", Redirect}},
                    "first_name",
                    "email_address"},
        ServiceCase{
            TService::AWeber,
            "/scripts/addlead.pl",
            {{"listname", "newsletter"}, {"meta_tracking", "track-3"}, {"redirect", Redirect}},
            "name",
            "email"}),
    [](const auto& Info) {
        // Becomes the end of the test's name, which GoogleTest requires to be unique and made of
        // letters, digits and underscores.
        return ServiceSettingNames[Services.indexOf(Info.param.Service)].toStdString();
    });

// Every page is plain ASCII: it reads the same whatever charset the server declares.
struct CharsetCase {
    TService Service;
    QString Charset; // the folder of the router that declares it
    TPostType Post;
};

class DeclaredCharset : public OptinWeb, public testing::WithParamInterface<CharsetCase> {};

TEST_P(DeclaredCharset, LettersReachTheServiceAsTyped) {
    const QString account = QString::fromUtf8("Müller-01"), person = QString::fromUtf8("Jörg Groß");
    TOptinSettings s = Settings(GetParam().Service, GetParam().Post);
    // Sets both, because EmailAces is sent the account without the list, and GetResponse and
    // AWeber the list without the account. Either way one non-ASCII account value reaches the
    // service.
    s.Edit[0] = s.Edit[1] = account;
    s.FormName = QString::fromUtf8("Größe");
    s.TextOk = QString::fromUtf8("Danke schön – €5 off");
    bool silent = GetParam().Post == TPostType::Silent;
    // The first folder of the path selects the declared charset, while the page itself is the same
    // generated file: "/none/" and "/utf-8/" before one file name give two cases.
    QString url = Pages.Url("/" + GetParam().Charset + "/" + Generate(s));
    TCheck c = CheckForm(url, silent ? "silent" : "normal", person, "ann@example.com", s.TextOk);
    if (silent) {
        EXPECT_EQ(c.StageText, s.TextOk);
        EXPECT_EQ(c.Url, url);
    } else {
        EXPECT_EQ(c.Body, "Subscribed");
    }
    QList<TReceived> posts = Stub.Posts();
    ASSERT_EQ(posts.size(), 1);
    // Searches the values instead of one key, as each service has its own field names.
    EXPECT_TRUE(posts[0].Fields.values().contains(account))
        << posts[0].Fields.values().join(", ").toStdString();
    EXPECT_TRUE(posts[0].Fields.values().contains(person))
        << posts[0].Fields.values().join(", ").toStdString();
}

// Five services, two charsets and two ways of posting give 20 cases.
std::vector<CharsetCase> CharsetCases() {
    std::vector<CharsetCase> cases;
    for (TService service : Services)
        for (const char* charset : {"utf-8", "none"})
            for (TPostType post : {TPostType::Silent, TPostType::Normal})
                cases.push_back({service, charset, post});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, DeclaredCharset, testing::ValuesIn(CharsetCases()),
                         [](const auto& Info) {
                             // The charset is spelled "Utf8" here because the hyphen of "utf-8" is
                             // not allowed in a test name.
                             const CharsetCase& c = Info.param;
                             return ServiceSettingNames[Services.indexOf(c.Service)].toStdString() +
                                    (c.Charset == "none" ? "_NoCharset" : "_Utf8") +
                                    (c.Post == TPostType::Silent ? "_Silent" : "_Normal");
                         });

struct PromptCase {
    const char* Name;
    QString Person, Email;
    // True when the prompt for the name is expected, false for the one for the e-mail address.
    bool NamePrompt;
};

class MissingInput : public OptinWeb, public testing::WithParamInterface<PromptCase> {};

TEST_P(MissingInput, ShowsItsPromptAndPostsNothing) {
    TOptinSettings s = Settings(TService::GetResponse, TPostType::Silent);
    // Quotes could end the script's string and "</script>" the script block itself if they were
    // written into the page unescaped. The dialog must show the text exactly as set.
    s.MissingName = "It's \"your\" </script> name";
    s.MissingEmail = QString::fromUtf8("E-mail ('x@y.z') — please");
    TCheck c = Check(Generate(s), "prompt", GetParam().Person, GetParam().Email);
    // Compares the whole list, so a second dialog after the first would fail too.
    EXPECT_EQ(c.Dialogs, QStringList{GetParam().NamePrompt ? s.MissingName : s.MissingEmail});
    EXPECT_TRUE(c.FormShown);
    EXPECT_TRUE(c.Errors.isEmpty()) << c.Errors.join('\n').toStdString();
    EXPECT_TRUE(Stub.Received().isEmpty());
}

// A name of two blanks counts as missing, and an address without "@" gets the same prompt as an
// empty one. Each case has one bad field, so the prompt shows which check stopped the post.
INSTANTIATE_TEST_SUITE_P(Prompts, MissingInput,
                         testing::Values(PromptCase{"NoName", "  ", "ann@example.com", true},
                                         PromptCase{"NoEmail", "Ann", "", false},
                                         PromptCase{"BadEmail", "Ann", "ann.example.com", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OptinWeb, FormNameWithBlanksStillPostsSilently) {
    TOptinSettings s = Settings(TService::GetResponse, TPostType::Silent);
    // The file name comes from Settings and stays as it was; the blanks are in the form's name
    // alone.
    s.FormName = "My sign-up form";
    TCheck c = Check(Generate(s), "silent", "Ann", "ann@example.com", s.TextOk);
    EXPECT_EQ(c.StageText, s.TextOk);
    EXPECT_EQ(c.Url, Pages.Url("/" + s.Filename));
    EXPECT_EQ(Stub.Posts().size(), 1);
}

TEST_F(OptinWeb, OverlayAppearsAfterTheSilentPost) {
    TOptinSettings s = Settings(TService::AWeber, TPostType::Silent);
    s.SelectedOk = TAfterSuccess::Overlay;
    // Points at a file that already lies in the output folder. Its "&" must become "&amp;" inside
    // the src attribute, while the apostrophes may stay because the attribute is in double quotes.
    s.URLOverlay = Pages.Url("/zarvel.ini?a=1&b='2'");
    s.WidthOverlay = "200";
    s.HeightOverlay = "80";
    TCheck c = Check(Generate(s), "silent", "Ann", "ann@example.com", "");
    EXPECT_TRUE(c.StageHtml.startsWith("<iframe src=\"" + Pages.Url("/zarvel.ini?a=1&amp;b='2'") +
                                       "\" width=\"200\" height=\"80\""))
        << c.StageHtml.toStdString();
    EXPECT_TRUE(c.StageHtml.endsWith("></iframe>"));
    EXPECT_EQ(Stub.Received().size(), 1);
}

// The services must be moved before Generate, as the page is made from these settings. The port
// object is a local of the test, so it lives until the checks are done.
TEST_F(OptinWeb, UnreachableServiceShowsTheErrorMessage) {
    TRefusingLocalPort closed;
    PointServicesAt(QString("127.0.0.1:%1").arg(closed.Port()));
    TOptinSettings s = Settings(TService::EmailAces, TPostType::Silent);
    TCheck c = Check(Generate(s), "silent", "Ann", "ann@example.com", s.ErrorMsg);
    // Other text may come before the message, so the end alone is compared. The form must still be
    // there for another try.
    EXPECT_TRUE(c.StageText.endsWith(s.ErrorMsg)) << c.StageText.toStdString();
    EXPECT_TRUE(c.FormShown);
}

// The site answers on its bare name and on its www name, whichever was typed.
struct HostNameCase {
    const char* Name;
    QString Typed, Opened;
};

class SiteHostName : public OptinWeb, public testing::WithParamInterface<HostNameCase> {};

TEST_P(SiteHostName, SilentPostingReachesTheBackEndBesideThePage) {
    TOptinSettings s = Settings(TService::GetResponse, TPostType::Silent);
    QString port = QString(":%1").arg(Pages.Port());
    s.Domain = GetParam().Typed + port;
    QString url = "http://" + GetParam().Opened + port + "/" + Generate(s);
    TCheck c = CheckForm(url, "silent", "Ann", "ann@example.com", s.TextOk);
    EXPECT_EQ(c.StageText, s.TextOk);
    EXPECT_EQ(Stub.Posts().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SiteHostName,
    testing::Values(HostNameCase{"WwwTypedBareOpened", "www.example.test", "example.test"},
                    HostNameCase{"BareTypedWwwOpened", "example.test", "www.example.test"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OptinWeb, HttpsPagePostsOverHttps) {
    // Serves the same pages over https. A browser blocks a script on such a page from posting to a
    // plain http address, although the domain in the settings is the http one.
    THttpsFront secure(Pages.Port());
    ASSERT_TRUE(secure.Running()) << secure.Error().toStdString();
    TOptinSettings normal = Settings(TService::AWeber, TPostType::Normal);
    TCheck posted =
        CheckForm(secure.Url("/" + Generate(normal)), "normal", "Ann", "ann@example.com");
    EXPECT_EQ(posted.Url, "https://" + Stub.Host() + "/scripts/addlead.pl");
    EXPECT_EQ(posted.Body, "Subscribed");
    TOptinSettings silent = Settings(TService::AWeber, TPostType::Silent);
    // Both pages are for AWeber and would otherwise share one file name, the second replacing the
    // first.
    silent.Filename = "silent.htm";
    TCheck kept = CheckForm(secure.Url("/" + Generate(silent)), "silent", "Ann", "ann@example.com",
                            silent.TextOk);
    EXPECT_EQ(kept.StageText, silent.TextOk);
    EXPECT_EQ(Stub.Posts().size(), 2);
}

// The back end reports success only when the service took the subscription.
struct AnswerCase {
    const char* Name;
    int Status;
    QString Location; // "%SELF%" stands for the address posted to
    QString Reply;
};

class ServiceAnswer : public OptinWeb, public testing::WithParamInterface<AnswerCase> {};

// Calls the back end directly, without a browser. Generate runs for the files it leaves in the
// output folder, and its page is not opened.
TEST_P(ServiceAnswer, CountsAsTakenOnlyWhenTheServiceTookIt) {
    Generate(Settings(TService::AWeber, TPostType::Silent));
    // A copy, because replace changes the string in place and the parameter is const.
    QString location = GetParam().Location;
    Stub.AnswerWith(GetParam().Status,
                    location.replace("%SELF%", Stub.Host() + "/scripts/addlead.pl"));
    ToolResult r = PostToBackEnd({"zarvel_server=" + Stub.Host(), "zarvel_page=/scripts/addlead.pl",
                                  "email=ann@example.com"});
    ASSERT_TRUE(r.Started);
    EXPECT_EQ(r.Output, GetParam().Reply);
    // Holds for the redirects as well: the subscription is not posted to the stub a second time.
    EXPECT_EQ(Stub.Posts().size(), 1);
}

// A 200 or 202 counts as taken, and so does a redirect to another page, be it on another host or
// on the service's own. A redirect back to the address posted to, over http or https, counts as
// refused, as does one without an address or a 404 or 500.
INSTANTIATE_TEST_SUITE_P(
    Answers, ServiceAnswer,
    testing::Values(
        AnswerCase{"Page", 200, "", "OK\n200"}, AnswerCase{"Accepted", 202, "", "OK\n200"},
        AnswerCase{"ThankYouPage", 302, "https://www.example.com/thanks.htm", "OK\n200"},
        AnswerCase{"ThankYouPageOfItsOwn", 303, "/thanks.htm", "OK\n200"},
        AnswerCase{"BackToItsHttpAddress", 301, "http://%SELF%", "ERROR\n502"},
        AnswerCase{"BackToItsHttpsAddress", 302, "https://%SELF%", "ERROR\n502"},
        AnswerCase{"RedirectWithoutAddress", 302, "", "ERROR\n502"},
        AnswerCase{"NotFound", 404, "", "ERROR\n502"}, AnswerCase{"Failed", 500, "", "ERROR\n502"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(OptinWeb, ArrayParametersAreRefusedWithoutAWarning) {
    Generate(Settings(TService::AWeber, TPostType::Silent));
    // PHP turns names with brackets into arrays, and string functions given an array would write a
    // warning to the log. The request must end in the same 403 as an unlisted one.
    ToolResult r = PostToBackEnd({"zarvel_server[]=x", "zarvel_page[a]=y"});
    ASSERT_TRUE(r.Started);
    EXPECT_EQ(r.Output, "ERROR\n403");
    EXPECT_FALSE(Pages.Log().contains("Warning")) << Pages.Log().toStdString();
}

TEST_F(OptinWeb, MalformedBackEndSettingIsLoggedByLine) {
    Folder.Write("Output/zarvel.ini", "; hosts\r\n\r\nAWeber=" + Stub.Host().toUtf8() +
                                          "\r\nAWeber 127.0.0.1\r\nNoSuchService=a.b\r\n");
    TOptinSettings s = Settings(TService::AWeber, TPostType::Silent);
    TCheck c = Check(Generate(s), "silent", "Ann", "ann@example.com", s.TextOk);
    EXPECT_EQ(c.StageText, s.TextOk);
    QString log = Pages.Log();
    EXPECT_TRUE(log.contains("zarvel.ini line 4 is not \"service=host\"")) << log.toStdString();
    EXPECT_TRUE(log.contains("zarvel.ini line 5 is not \"service=host\"")) << log.toStdString();
    EXPECT_FALSE(log.contains("line 3 ")) << log.toStdString();
}

struct BackEndCase {
    const char* Name;
    bool OtherHost;
    QString Page;
};

class BackEndAllowList : public OptinWeb, public testing::WithParamInterface<BackEndCase> {};

// Each case departs from a permitted request in one point: a listed path on a host that is not
// set, the right host with another path, and the right host with an empty path. Refusal must come
// before forwarding, so neither stub may see a request.
TEST_P(BackEndAllowList, RefusesWhatIsNotListed) {
    Generate(Settings(TService::AWeber, TPostType::Silent));
    QString server = GetParam().OtherHost ? Other.Host() : Stub.Host();
    ToolResult r = PostToBackEnd(
        {"zarvel_server=" + server, "zarvel_page=" + GetParam().Page, "email=ann@example.com"});
    ASSERT_TRUE(r.Started);
    EXPECT_EQ(r.Output, "ERROR\n403");
    EXPECT_TRUE(Other.Received().isEmpty());
    EXPECT_TRUE(Stub.Received().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Requests, BackEndAllowList,
                         testing::Values(BackEndCase{"OtherHost", true, "/scripts/addlead.pl"},
                                         BackEndCase{"OtherPath", false, "/admin.php"},
                                         BackEndCase{"NoServer", false, ""}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
