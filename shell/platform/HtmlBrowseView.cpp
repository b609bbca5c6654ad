#include "HtmlBrowseView.h"

#include "UUtils.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace {
// Hands every followed link to the user's browser and stays on the shown text.
class TBrowsePage : public QWebEnginePage {
  public:
    using QWebEnginePage::QWebEnginePage;

  protected:
    bool acceptNavigationRequest(const QUrl& Url, NavigationType Type, bool MainFrame) override {
        if (Type == NavigationTypeLinkClicked) {
            OpenURLInBrowser(Url.toString());
            return false;
        }
        return QWebEnginePage::acceptNavigationRequest(Url, Type, MainFrame);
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
    setHtml(Html, BaseUrl);
}
