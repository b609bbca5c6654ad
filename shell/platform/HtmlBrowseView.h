// An HTML view in browse mode: no scripts, and links open in the user's browser.
#pragma once

#include <QWebEngineView>

class THtmlBrowseView : public QWebEngineView {
    Q_OBJECT

  public:
    explicit THtmlBrowseView(QWidget* Parent = nullptr);

    // Relative addresses in the text resolve against BaseUrl.
    void SetHtmlSource(const QString& Html, const QUrl& BaseUrl = QUrl());
    QString HtmlSource() const { return FHtml; }

  private:
    QString FHtml;
};
