#include "HtmlBrowseView.h"

#include "UUtils.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {
// Shows only the text the program put there: a followed link goes to the user's browser,
// and any other way to another page (a refresh, a redirect) is refused.
class TBrowsePage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

    // The next main-frame load is the program's own text.
    void ExpectOwnLoad() { FOwnLoadExpected = true; }

  protected:
    bool acceptNavigationRequest(const QUrl& Url, NavigationType Type, bool MainFrame) override {
        if (Type == NavigationTypeLinkClicked) {
            OpenURLInBrowser(Url.toString());
            return false;
        }
        if (!MainFrame)
            return QWebEnginePage::acceptNavigationRequest(Url, Type, MainFrame);
        const bool own = FOwnLoadExpected;
        FOwnLoadExpected = false;
        return own;
    }

    // A link with a target asks for a new window: open it outside instead.
    QWebEnginePage* createWindow(WebWindowType) override { return new TOutsidePage(this); }

  private:
    class TOutsidePage : public QWebEnginePage {
      public:
        explicit TOutsidePage(QObject* Parent) : QWebEnginePage(Parent) {}

      protected:
        bool acceptNavigationRequest(const QUrl& Url, NavigationType, bool) override {
            OpenURLInBrowser(Url.toString());
            deleteLater();
            return false;
        }
    };

    bool FOwnLoadExpected = false;
};
} // namespace

THtmlBrowseView::THtmlBrowseView(QWidget* Parent) : QWebEngineView(Parent) {
    auto* page = new TBrowsePage(this);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    setPage(page);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void THtmlBrowseView::SetHtmlSource(const QString& Html, const QUrl& BaseUrl) {
    FHtml = Html;
    static_cast<TBrowsePage*>(page())->ExpectOwnLoad();
    setHtml(Html, BaseUrl);
}
