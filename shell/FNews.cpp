#include "FNews.h"

#include "BrandSettings.h"
#include "FShell.h"
#include "UNewsProtocol.h"
#include "UUtils.h"
#include "platform/HtmlBrowseView.h"
#include "platform/MessageDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

TfrmNews* frmNews = nullptr;

namespace {
const int ListPanelHeight = 105;
const int PublishedWidth = 160;
enum { TitleColumn, PublishedColumn, CodeColumn };
} // namespace

QItemSelectionModel::SelectionFlags TNewsListView::selectionCommand(const QModelIndex& Index,
                                                                    const QEvent* Event) const {
    if (CanChange && !CanChange())
        return QItemSelectionModel::NoUpdate;
    return QTreeWidget::selectionCommand(Index, Event);
}

QString PostNewsRequest(const QString& BaseURL, const QString& Script, const TFormFields& Fields) {
    QString reply;
    if (!frmMain->IdHTTP1->Post(NewsScriptURL(BaseURL, Script), Fields, reply))
        return QString();
    return TrimReply(reply);
}

bool AcceptNewsReply(const QString& Reply, bool BodyRequest, bool Silent) {
    if (NewsReplyOk(Reply))
        return true;
    QString message = NewsFailureMessage(Reply, BodyRequest);
    if (!Silent && !message.isEmpty())
        frmMain->msgMain->MessageDlg(message, mtWarning, mbOK);
    return false;
}

TfrmNews::TfrmNews(QWidget* Parent) : QDialog(Parent) {
    setObjectName("frmNews");
    setWindowTitle("News");
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(640, 480);
    auto* layout = new QVBoxLayout(this);
    splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName("splitter");
    splitter->setChildrenCollapsible(false);
    lvwItems = new TNewsListView(splitter);
    lvwItems->setObjectName("lvwItems");
    lvwItems->setMinimumHeight(10);
    lvwItems->setRootIsDecorated(false);
    lvwItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwItems->setHeaderLabels({"News Title", "Published", QString()});
    lvwItems->header()->setStretchLastSection(false);
    lvwItems->header()->setSectionResizeMode(TitleColumn, QHeaderView::Stretch);
    lvwItems->setColumnWidth(PublishedColumn, PublishedWidth);
    lvwItems->setColumnHidden(CodeColumn, true);
    QPalette palette = lvwItems->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                     palette.brush(QPalette::Active, QPalette::Highlight));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
    lvwItems->setPalette(palette);
    lvwItems->CanChange = [this] { return lvwItemsChanging(); };
    FBodyArea = new QWidget(splitter);
    FBodyArea->setMinimumHeight(10);
    new QVBoxLayout(FBodyArea);
    FBodyArea->layout()->setContentsMargins(0, 0, 0, 0);
    splitter->setSizes({ListPanelHeight, height() - ListPanelHeight});
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    btnExit = new QPushButton("Close", this);
    btnExit->setObjectName("btnExit");
    bottom->addWidget(btnExit);
    layout->addLayout(bottom);
    connect(btnExit, &QPushButton::clicked, this, &TfrmNews::btnExitClick);
    connect(lvwItems, &QTreeWidget::itemSelectionChanged, this, &TfrmNews::lvwItemsChange);
}

void TfrmNews::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmNews::FormShow() {
    for (const QString& line : frmMain->NewsList) {
        QStringList pieces;
        SplitString(u'^', line, pieces);
        auto* row = new QTreeWidgetItem(lvwItems);
        row->setText(TitleColumn, pieces.value(1));
        row->setText(PublishedColumn, pieces.value(2));
        row->setText(CodeColumn, pieces.value(0));
    }
    lvwItems->setCurrentItem(nullptr);
    lvwItems->clearSelection();
}

bool TfrmNews::FetchNewsDetails(const QString& PublID, const QString& BranderCode,
                                const QString& TierCode, const QString& Target, const QString& Code,
                                QString& Html) {
    Html.clear();
    TNewsRequest request{PublID, BranderCode, TierCode, Target};
    QString reply = PostNewsRequest(NewsBaseURL(BrandSettings, TierCode), "getnewsdetails.php",
                                    NewsDetailsFields(request, Code));
    if (!AcceptNewsReply(reply, true, false))
        return false;
    Html = ParseNewsBody(reply);
    return true;
}

void TfrmNews::lvwItemsChange() {
    QList<QTreeWidgetItem*> selected = lvwItems->selectedItems();
    if (selected.isEmpty())
        return;
    QString code = selected.first()->text(CodeColumn);
    Busy = true;
    SetWaitCursor(true);
    TNewsTier tier = BrandTier(BrandSettings);
    QString html;
    if (!tier.Code.isEmpty() && FetchNewsDetails(tier.PublID, BrandSettings.BranderCode, tier.Code,
                                                 NewsTarget, code, html)) {
        ShowBody(html);
        frmMain->SaveLastNewsId(code);
    }
    SetWaitCursor(false);
    Busy = false;
}

void TfrmNews::ShowBody(const QString& Html) {
    if (!prfEditorNews) {
        // The first web view makes Qt create the dialog's window anew, which
        // loses its place on screen.
        QPoint place = pos();
        prfEditorNews = new THtmlBrowseView(FBodyArea);
        prfEditorNews->setObjectName("prfEditorNews");
        FBodyArea->layout()->addWidget(prfEditorNews);
        move(place);
    }
    prfEditorNews->SetHtmlSource(Html);
}

void TfrmNews::SetWaitCursor(bool Waiting) {
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(lvwItems),
                            static_cast<QWidget*>(prfEditorNews)}) {
        if (widget && Waiting)
            widget->setCursor(Qt::WaitCursor);
        else if (widget)
            widget->unsetCursor();
    }
}
