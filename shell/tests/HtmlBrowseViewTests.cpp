// The browse view shows only what the program put there.
#include "EventWait.h"
#include "LocalHttpServer.h"
#include "MessageRecorder.h"
#include "platform/HtmlBrowseView.h"

#include <gtest/gtest.h>

namespace {

// Both cases lead to the same address, /elsewhere on the local server, one written in full and one
// resolved against the base.
struct RefreshCase {
    const char* Name;
    const char* Target; // where the page asks to go on the local server
    bool Relative;      // read against the text's base address
};

void PrintTo(const RefreshCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

class BrowseViewRefresh : public ::testing::TestWithParam<RefreshCase> {
  protected:
    QString Target() const {
        return GetParam().Relative ? GetParam().Target : Server.Url(GetParam().Target);
    }
    // The absolute case gets an empty base, so its target has to work alone.
    QUrl Base() const { return GetParam().Relative ? QUrl(Server.Url("/")) : QUrl(); }

    TLocalHttpServer Server;
    UrlRecorder Urls;
};

TEST_P(BrowseViewRefresh, StaysOnTheProgramsText) {
    Server.SetReply("/elsewhere", "<title>elsewhere</title>");
    THtmlBrowseView view;
    view.resize(400, 300);
    view.show();
    int loads = 0;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&] { ++loads; });
    // A refresh after 0 seconds asks to leave as soon as the page has loaded, without any click.
    view.SetHtmlSource("<html><head><title>own</title><meta http-equiv='refresh' content='0; url=" +
                           Target() + "'></head><body>text</body></html>",
                       Base());
    ASSERT_TRUE(WaitFor([&] { return loads > 0; }, 15000));
    // Kept after the first load, to be compared once the refresh has had its chance.
    const QUrl shown = view.url();
    // That nothing happens can only be seen by waiting, with events running so that a navigation
    // could go ahead.
    Spin(1500);
    EXPECT_TRUE(Server.RequestsTo("/elsewhere").isEmpty());
    EXPECT_EQ(view.url(), shown);
    EXPECT_EQ(view.title(), "own");
    EXPECT_TRUE(Urls.Urls().isEmpty()) << "nobody clicked: nothing goes to the browser";

    // Holding the page in place must not block the program's own later texts.
    view.SetHtmlSource("<title>next</title>");
    EXPECT_TRUE(WaitFor([&] { return view.title() == "next"; }, 15000))
        << "the program's next text still shows";
}

INSTANTIATE_TEST_SUITE_P(Targets, BrowseViewRefresh,
                         ::testing::Values(RefreshCase{"Absolute", "/elsewhere", false},
                                           RefreshCase{"Relative", "elsewhere", true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
