/*
 * Runs the HTTP client against small local servers that give scripted replies and record the
 * requests they receive. A test sets its replies first, then sends a request and compares both
 * what the client returned and what the server saw. The fixture gives each test a fresh server and
 * client, so cookies, timeouts and the user agent do not carry over between tests. The redirect
 * tests add HTTPS and a second server, and the rule that compares two sites is also checked alone,
 * without any network.
 */
#include "LocalHttpServer.h"
#include "platform/HttpClient.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class HttpClientTest : public ::testing::Test {
  protected:
    // Returns whatever text Get left, which is empty after a failure, so tests of failing requests
    // pass Ok to tell that from an empty reply.
    QString Fetch(const QByteArray& Path, bool* Ok = nullptr) {
        QString text;
        bool ok = Client.Get(Server.Url(Path), text);
        if (Ok)
            *Ok = ok;
        return text;
    }

    TLocalHttpServer Server;
    THttpClient Client;
};

TEST_F(HttpClientTest, GetSendsTheShellRequestSettings) {
    Server.SetReply("/page", "hello");
    Client.SetUserAgent("Mozilla/3.0 (compatible; Indy Library)");
    bool ok = false;
    EXPECT_EQ(Fetch("/page?x=1", &ok), "hello");
    EXPECT_TRUE(ok);
    ASSERT_EQ(Server.Requests().size(), 1);
    const TRecordedRequest& request = Server.Requests().first();
    EXPECT_EQ(request.Method, "GET");
    // The query is recorded apart from the path, which is why the reply set for /page also answers
    // /page?x=1.
    EXPECT_EQ(request.Path, "/page");
    EXPECT_EQ(request.Query, "x=1");
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(request.Header("Accept"), "text/html, */*");
    EXPECT_EQ(request.Header("Content-Type"), "text/html");
}

TEST_F(HttpClientTest, DefaultUserAgentIsTheShellOne) {
    Server.SetReply("/", "x");
    Fetch("/");
    ASSERT_EQ(Server.Requests().size(), 1);
    EXPECT_EQ(Server.Requests().first().Header("User-Agent"),
              "Mozilla/4.0 (compatible; MSIE 5.5; Windows NT 4.0)");
}

TEST_F(HttpClientTest, RepliesAreReadAsWindows1252) {
    // The literal is split because a hex escape takes all the hex digits that follow, and c, a and
    // f are hex digits. Byte 0x80 tells the two likely encodings apart: it is the euro sign in
    // Windows-1252 but a control character in Latin-1.
    Server.SetReply("/", "12\xAF"
                         "caf\xE9\x80");
    EXPECT_EQ(Fetch("/"), QString::fromUtf8("12\u00AF"
                                            "caf\u00E9\u20AC"));
}

TEST_F(HttpClientTest, PostSendsThePartsInOrderAsWindows1252) {
    Server.SetReply("/form.php", "OK");
    // zeta stands before alpha so that a container sorting by name would be noticed, and the empty
    // value checks that such a field is still sent.
    TFormFields fields{{"zeta", "1"}, {"alpha", QString::fromUtf8("caf\u00E9")}, {"empty", ""}};
    QString reply;
    ASSERT_TRUE(Client.Post(Server.Url("/form.php"), fields, reply));
    EXPECT_EQ(reply, "OK");
    ASSERT_EQ(Server.Requests().size(), 1);
    const TRecordedRequest& request = Server.Requests().first();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_TRUE(request.Header("Content-Type").startsWith("multipart/form-data"));
    QList<QPair<QByteArray, QByteArray>> expected{
        {"zeta", "1"}, {"alpha", "caf\xE9"}, {"empty", ""}};
    EXPECT_EQ(request.Fields(), expected);
}

TEST_F(HttpClientTest, PostHeadersGoWithThatRequestOnly) {
    Server.SetReply("/form.php", "OK");
    QString reply;
    ASSERT_TRUE(Client.Post(Server.Url("/form.php"), {{"a", "1"}}, reply, {{"X-Key", "k1"}}));
    // The same client sends again without extra headers, so a header remembered from the first
    // request would show up in the second.
    ASSERT_TRUE(Client.Post(Server.Url("/form.php"), {{"a", "2"}}, reply));
    ASSERT_EQ(Server.Requests().size(), 2);
    EXPECT_EQ(Server.Requests()[0].Header("X-Key"), "k1");
    EXPECT_TRUE(Server.Requests()[0].Header("Content-Type").startsWith("multipart/form-data"));
    EXPECT_EQ(Server.Requests()[1].Header("X-Key"), "");
}

struct StatusCase {
    int Status;
    bool Ok;
};

void PrintTo(const StatusCase& Case, std::ostream* Out) {
    *Out << "status " << Case.Status;
}

class HttpStatusTest : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpStatusTest, ErrorStatusesFail) {
    Server.SetReply("/", "body", GetParam().Status);
    // Starts as the opposite of the expected result, so a value that was never set cannot pass.
    bool ok = !GetParam().Ok;
    QString text = Fetch("/", &ok);
    EXPECT_EQ(ok, GetParam().Ok);
    // The body of an error page is not handed over, though the server sends one with each status
    // here.
    EXPECT_EQ(text.isEmpty(), !GetParam().Ok);
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpStatusTest,
                         ::testing::Values(StatusCase{200, true}, StatusCase{201, true},
                                           StatusCase{403, false}, StatusCase{404, false},
                                           StatusCase{500, false}, StatusCase{503, false}));

TEST_F(HttpClientTest, FollowsRedirects) {
    TScriptedReply moved;
    moved.Status = 302;
    // The location has no host, so the client must resolve it against the address it asked for.
    moved.Headers = {{"Location", "/there"}};
    Server.SetReply("/here", moved);
    Server.SetReply("/there", "arrived");
    EXPECT_EQ(Fetch("/here"), "arrived");
}

// Where a redirect leads, seen from the first request. ToSameSite keeps its scheme, while ToHttps
// and ToHttp name the scheme on the same server.
enum TRedirectTarget { ToSameSite, ToOtherSite, ToHttps, ToHttp };

// Headers are the extra ones given to Post; a case has either none or the single X-Key.
struct RedirectCase {
    const char* Label;
    int Status;
    bool FromHttps;
    TRedirectTarget Target;
    TRequestHeaders Headers;
    QByteArray Method; // of the redirected request, empty when it is not followed
};

void PrintTo(const RedirectCase& Case, std::ostream* Out) {
    *Out << Case.Label;
}

class PostRedirectTest : public HttpClientTest, public ::testing::WithParamInterface<RedirectCase> {
  protected:
    // HTTPS has to be on before Location or a test body asks the server for an HTTPS address.
    void SetUp() override {
        QString error;
        ASSERT_TRUE(Server.EnableHttps(&error)) << error.toStdString();
    }

    QString Location(TRedirectTarget Target) const {
        switch (Target) {
        case ToOtherSite:
            return Other.Url("/there");
        case ToHttps:
            return Server.HttpsUrl("/there");
        case ToHttp:
            return Server.Url("/there");
        // Leaves the switch for the return below, which picks the scheme the request started with.
        case ToSameSite:
            break;
        }
        return GetParam().FromHttps ? Server.HttpsUrl("/there") : Server.Url("/there");
    }

    TLocalHttpServer Other;
};

// A request's own headers must not reach another site; the POST is sent once
// and goes on with its fields, except after a 303.
TEST_P(PostRedirectTest, HeadersStayWithTheirOrigin) {
    const RedirectCase& c = GetParam();
    // Only ToOtherSite uses the second server, so an arrival is looked for where the redirect
    // pointed.
    TLocalHttpServer& target = c.Target == ToOtherSite ? Other : Server;
    TScriptedReply moved;
    moved.Status = c.Status;
    moved.Headers = {{"Location", Location(c.Target).toUtf8()}};
    Server.SetReply("/here", moved);
    target.SetReply("/there", "arrived");
    const bool followed = !c.Method.isEmpty();
    QString reply;
    EXPECT_EQ(Client.Post((c.FromHttps ? Server.HttpsUrl("/here") : Server.Url("/here")),
                          {{"a", "1"}}, reply, c.Headers),
              followed)
        << Client.LastError().toStdString();
    // A redirect that is not followed counts as a failed request, and its reply stays empty.
    EXPECT_EQ(reply, followed ? "arrived" : "");
    // Exactly one request here means that the client does not repeat the POST at the first
    // address.
    EXPECT_EQ(Server.RequestsTo("/here").size(), 1);
    const QList<TRecordedRequest> arrived = target.RequestsTo("/there");
    // Has to be fatal, since first() on an empty list is not allowed.
    ASSERT_EQ(arrived.size(), followed ? 1 : 0);
    if (followed) {
        EXPECT_EQ(arrived.first().Method, c.Method);
        EXPECT_EQ(arrived.first().Header("X-Key"), c.Headers.isEmpty() ? "" : "k1");
        // A GET after a 303 carries no fields, while a repeated POST still has its one.
        EXPECT_EQ(arrived.first().Fields().size(), c.Method == "POST" ? 1 : 0);
        EXPECT_EQ(arrived.first().Secure,
                  c.Target == ToHttps || (c.Target == ToSameSite && c.FromHttps));
    }
}

const TRequestHeaders Key{{"X-Key", "k1"}};

// Extra headers stop a redirect to another site, which goes ahead without them. A step down from
// https to http is refused either way. After 301 and 302 the request stays a POST, although many
// clients switch to GET there; only 303 turns it into one.
INSTANTIATE_TEST_SUITE_P(
    Redirects, PostRedirectTest,
    ::testing::Values(
        RedirectCase{"same site with headers", 307, false, ToSameSite, Key, "POST"},
        RedirectCase{"same https site with headers", 308, true, ToSameSite, Key, "POST"},
        RedirectCase{"other site with headers", 307, false, ToOtherSite, Key, ""},
        RedirectCase{"other site without headers", 307, false, ToOtherSite, {}, "POST"},
        RedirectCase{"moved to https with headers", 301, false, ToHttps, Key, "POST"},
        RedirectCase{"found on https with headers", 302, false, ToHttps, Key, "POST"},
        RedirectCase{"kept on https with headers", 307, false, ToHttps, Key, "POST"},
        RedirectCase{"down to http with headers", 307, true, ToHttp, Key, ""},
        RedirectCase{"down to http without headers", 307, true, ToHttp, {}, ""},
        RedirectCase{"see other without headers", 303, false, ToOtherSite, {}, "GET"}));

struct SiteCase {
    const char* From;
    const char* To;
    bool Same;
};

class SameSiteOrUpgradeTest : public ::testing::TestWithParam<SiteCase> {};

TEST_P(SameSiteOrUpgradeTest, KeepsTheHostAndItsPort) {
    EXPECT_EQ(SameSiteOrUpgrade(QUrl(GetParam().From), QUrl(GetParam().To)), GetParam().Same)
        << GetParam().From << " -> " << GetParam().To;
}

// Hosts compare without regard to case, and a missing port equals the default one, so http on 80
// matches no port at all. Going from http to https is allowed from default port to default port,
// 80 to 443, or on the same explicit port, 8080 to 8080. A move from 8080 to 443 or from 80 to
// 8443 is another site, and so is the way back from https to http.
INSTANTIATE_TEST_SUITE_P(
    Addresses, SameSiteOrUpgradeTest,
    ::testing::Values(SiteCase{"http://shop.example/a", "http://shop.example/b", true},
                      SiteCase{"http://shop.example/a", "http://SHOP.example:80/b", true},
                      SiteCase{"http://shop.example/a", "https://shop.example/a", true},
                      SiteCase{"http://shop.example:80/a", "https://shop.example:443/a", true},
                      SiteCase{"http://shop.example:8080/a", "https://shop.example:8080/a", true},
                      SiteCase{"http://shop.example:8080/a", "https://shop.example/a", false},
                      SiteCase{"http://shop.example/a", "https://shop.example:8443/a", false},
                      SiteCase{"http://shop.example/a", "https://www.shop.example/a", false},
                      SiteCase{"https://shop.example/a", "http://shop.example/a", false},
                      SiteCase{"http://shop.example/a", "ftp://shop.example/a", false},
                      SiteCase{"http://shop.example/a", "http://shop.example:81/a", false}));

TEST_F(HttpClientTest, KeepsCookiesBetweenRequests) {
    TScriptedReply login;
    login.Body = "in";
    login.Headers = {{"Set-Cookie", "session=abc; Path=/"}};
    Server.SetReply("/login", login);
    Server.SetReply("/next", "ok");
    Fetch("/login");
    Fetch("/next");
    ASSERT_EQ(Server.Requests().size(), 2);
    // Only the name and value go back; Path stays with the client as the rule for where to send
    // them.
    EXPECT_EQ(Server.Requests().at(1).Header("Cookie"), "session=abc");
}

TEST_F(HttpClientTest, GetIntoADevice) {
    QByteArray big(300000, 'x');
    // A zero byte at the start would cut the data short if it passed through a C string on the way
    // to the device.
    big[0] = '\0';
    Server.SetReply("/file", big);
    QByteArray stored;
    QBuffer buffer(&stored);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(Client.Get(Server.Url("/file"), buffer));
    EXPECT_EQ(stored, big);
}

TEST_F(HttpClientTest, ReadTimeOutEndsASilentServerAndStaysSet) {
    Server.SetReply("/silent", TScriptedReply::Silent());
    Client.SetReadTimeout(300);
    // The second round shows that the time limit still holds after it has run out once.
    for (int round = 0; round < 2; ++round) {
        QElapsedTimer timer;
        timer.start();
        bool ok = true;
        Fetch("/silent", &ok);
        EXPECT_FALSE(ok);
        // Far above the 300 ms limit to allow for a slow machine, yet low enough to catch a
        // request that ignores it.
        EXPECT_LT(timer.elapsed(), 5000);
    }
    EXPECT_EQ(Client.ReadTimeout(), 300);
}

TEST_F(HttpClientTest, SlowReplyWithinTheTimeOutArrives) {
    TScriptedReply slow;
    slow.Body = "late";
    // The server answers after a tenth of the time allowed, so a delay alone must not count as a
    // failure.
    slow.DelayMs = 200;
    Server.SetReply("/slow", slow);
    Client.SetReadTimeout(2000);
    EXPECT_EQ(Fetch("/slow"), "late");
}

TEST_F(HttpClientTest, DisconnectAbortsAPendingRequestOnly) {
    Server.SetReply("/silent", TScriptedReply::Silent());
    Server.SetReply("/after", "fine");
    // Fires while Fetch is still waiting below, which works because Get lets events run until the
    // reply is there. It has to be set up before that call.
    QTimer::singleShot(100, &Client, [this] {
        EXPECT_TRUE(Client.Pending());
        Client.Disconnect();
    });
    bool ok = true;
    Fetch("/silent", &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Client.Pending());
    // The abort ends only the request under way, and the same client can be used again at once.
    EXPECT_EQ(Fetch("/after"), "fine");
}

struct BrokenReplyCase {
    const char* Name;
    TScriptedReply Reply;
};

void PrintTo(const BrokenReplyCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class BrokenReplyTest : public HttpClientTest,
                        public ::testing::WithParamInterface<BrokenReplyCase> {};

// Part of a body may have arrived before the failure, as in the Truncated case, and none of it may
// reach the caller as if it were a reply.
TEST_P(BrokenReplyTest, Fails) {
    Server.SetReply("/", GetParam().Reply);
    bool ok = true;
    EXPECT_TRUE(Fetch("/", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TScriptedReply Huge() {
    TScriptedReply reply;
    // One byte more than the client accepts, so the limit itself is tested and not just some very
    // large size.
    reply.Body = QByteArray(THttpClient::MaxReplySize + 1, 'O');
    return reply;
}

INSTANTIATE_TEST_SUITE_P(Replies, BrokenReplyTest,
                         ::testing::Values(BrokenReplyCase{"Dropped", TScriptedReply::Dropped()},
                                           BrokenReplyCase{"Truncated",
                                                           TScriptedReply::Truncated("OK but cut")},
                                           BrokenReplyCase{"Huge", Huge()}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(HttpClientTest, RefusedConnectionFails) {
    // Has to stay alive until the request is over, so that the port keeps refusing.
    TRefusingLocalPort closed;
    QString text;
    EXPECT_FALSE(Client.Get(QString("http://127.0.0.1:%1/").arg(closed.Port()), text));
    EXPECT_FALSE(Client.LastError().isEmpty());
}

} // namespace
