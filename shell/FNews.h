// The news dialog: the reseller's news items, and the body of the selected one.
#pragma once

#include "platform/HttpClient.h"

#include <QDialog>
#include <QTreeWidget>
#include <functional>

class QPushButton;
class QSplitter;
class QVBoxLayout;
class THtmlBrowseView;
class TSkinMessage;

// A list view that can refuse a change of its selection, as the news list
// must while a body is being fetched.
class TNewsListView : public QTreeWidget {
    Q_OBJECT

  public:
    using QTreeWidget::QTreeWidget;
    std::function<bool()> CanChange;

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& Index,
                                                         const QEvent* Event) const override;
};

class TfrmNews : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmNews(QWidget* Parent = nullptr);

    TNewsListView* lvwItems = nullptr;
    QSplitter* splitter = nullptr;
    THtmlBrowseView* prfEditorNews = nullptr; // created for the first body
    QPushButton* btnExit = nullptr;
    bool Busy = false;

    bool FetchNewsDetails(const QString& PublID, const QString& BranderCode,
                          const QString& TierCode, const QString& Target, const QString& Code,
                          QString& Html);

    void FormShow();
    void lvwItemsChange();
    bool lvwItemsChanging() const { return !Busy; }
    void btnExitClick() { close(); }

  protected:
    void showEvent(QShowEvent* Event) override;

  private:
    void ShowBody(const QString& Html);
    void SetWaitCursor(bool Waiting);

    QWidget* FBodyArea = nullptr;
    bool FShown = false;
};

extern TfrmNews* frmNews;

// Posts one news request; the reply trimmed, or the empty text on any failure.
QString PostNewsRequest(const QString& BaseURL, const QString& Script, const TFormFields& Fields);
// True for a success reply; else shows the failure's message unless Silent.
bool AcceptNewsReply(const QString& Reply, bool BodyRequest, bool Silent);
