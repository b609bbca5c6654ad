#include "FMain.h"

#include "FDirectory.h"
#include "FProject.h"
#include "UUtils.h"
#include "platform/ListGrid.h"
#include "platform/MessageDialog.h"
#include "platform/ProtectedStorage.h"
#include "platform/WebBrowser.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const TShellProgram ProgramData = {.Name = "tovik-directory",
                                   .Caption = "Directory Tovik",
                                   .ClientWidth = 919,
                                   .ClientHeight = 663,
                                   .AppVersion = "2.0",
                                   .UpdateWord = "directory",
                                   .MakeMoneyName = "btnmakemoney",
                                   .UpdateName = "bsSkinSpeedButton1",
                                   .HelpName = "bsSkinSpeedButton2"};

const QString DefaultHomeURL = QStringLiteral("https://duckduckgo.com/");

enum TRowColumn { colTitle, colCategory, colType, colPageRank, colAlexaRank, colURL };

// What became of a list file that did not read, and what becomes of it.
template <class TRecord>
QString UnreadableListMessage(const QString& List, const QString& Path,
                              const TDRecordList<TRecord>& Records) {
    const QString why =
        Records.UnreadReason().isEmpty()
            ? QString("could not be deciphered (wrong passphrase or a damaged file)")
            : "could not be read (" + Records.UnreadReason() + ")";
    return QString("The %1 list \"%2\" %3. It is not replaced by this list: it is kept as \"%4\" "
                   "when the list is saved.")
        .arg(List, QFileInfo(Path).fileName(), why, QFileInfo(KeptAsideName(Path)).fileName());
}

const char* const ProjectsNotSavedMessage =
    "The project list could not be saved to \"Projects.dat\".";

QString DirectoriesNotSavedMessage(const QString& Why) {
    return "The directory list could not be saved to \"Directories.dat\"" +
           (Why.isEmpty() ? QString() : ": " + Why) + ".";
}
const char* const NotWebAddressMessage =
    "This directory's address is not a web address (http or https) and is not opened.";

// A row of the directory list, compared as its column asks. The number
// columns keep their values, read once, since a sort compares them often.
class TDirectoryRow : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;

    void SetTexts(const TDDirectory& Directory) {
        setText(colTitle, Directory.Title);
        setText(colCategory, Directory.Category);
        setText(colType, Directory.DirType);
        setText(colPageRank, Directory.PageRank);
        setText(colAlexaRank, Directory.AlexaRank);
        setText(colURL, Directory.URL);
        FPageRank = Directory.PageRank.trimmed().toDouble();
        FAlexaRank = Directory.AlexaRank.trimmed().toDouble();
    }

    bool operator<(const QTreeWidgetItem& Item) const override {
        const auto& other = static_cast<const TDirectoryRow&>(Item);
        const int column = treeWidget()->sortColumn();
        switch (TfrmMain::lvwItemsGetFormat(column - 1)) {
        case TSortFormat::Number:
            return Number(column) < other.Number(column);
        case TSortFormat::Text:
            return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
        case TSortFormat::CaseSensitiveText:
            break;
        }
        return text(column).compare(other.text(column), Qt::CaseSensitive) < 0;
    }

  private:
    double Number(int Column) const { return Column == colPageRank ? FPageRank : FAlexaRank; }

    double FPageRank = 0;
    double FAlexaRank = 0;
};

QPushButton* MakeButton(const QString& Caption, const QString& Name, QWidget* Parent) {
    auto* button = new QPushButton(Caption, Parent);
    button->setObjectName(Name);
    return button;
}

// Only what a browser shows: the list is data, its addresses may be anything.
bool IsWebAddress(const QUrl& Url) {
    return Url.isValid() && (Url.scheme() == "http" || Url.scheme() == "https");
}
} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    BuildDirectoryButtons();
    auto* area = new QHBoxLayout(ProgramArea());
    area->setContentsMargins(4, 4, 4, 4);
    auto* split = new QSplitter(Qt::Horizontal, ProgramArea());
    auto* left = new QWidget(split);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(BuildProjectPanel());
    column->addWidget(BuildDirectoryList(), 1);
    split->addWidget(left);
    split->addWidget(BuildBrowserPane());
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    area->addWidget(split);
    BuildStatusBar();
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

void TfrmMain::BuildDirectoryButtons() {
    btnAddDirectory = MakeButton("Add Directory", "btnAddDirectory", this);
    btnDeleteDirectory = MakeButton("Delete Directory", "btnDeleteDirectory", this);
    btnEditDirectory = MakeButton("Edit Directory", "btnEditDirectory", this);
    btnGoDirectory = MakeButton("Go to Directory", "btnGoDirectory", this);
    int place = 0;
    for (QPushButton* button :
         {btnAddDirectory, btnDeleteDirectory, btnEditDirectory, btnGoDirectory})
        ButtonBarLayout()->insertWidget(place++, button);
    connect(btnAddDirectory, &QPushButton::clicked, this, &TfrmMain::btnAddDirectoryClick);
    connect(btnDeleteDirectory, &QPushButton::clicked, this, &TfrmMain::btnDeleteDirectoryClick);
    connect(btnEditDirectory, &QPushButton::clicked, this, &TfrmMain::btnEditDirectoryClick);
    connect(btnGoDirectory, &QPushButton::clicked, this, &TfrmMain::btnGoDirectoryClick);
}

QWidget* TfrmMain::BuildProjectPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("panProjects");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel("Select Project:", panel));
    cbxProjects = new QComboBox(panel);
    cbxProjects->setObjectName("cbxProjects");
    cbxProjects->setMinimumWidth(140);
    row->addWidget(cbxProjects, 1);
    btnAddProject = MakeButton("Add Project", "btnAddProject", panel);
    btnDeleteProject = MakeButton("Delete Project", "btnDeleteProject", panel);
    btnEditProject = MakeButton("Edit Project", "btnEditProject", panel);
    for (QPushButton* button : {btnAddProject, btnDeleteProject, btnEditProject})
        row->addWidget(button);
    connect(btnAddProject, &QPushButton::clicked, this, &TfrmMain::btnAddProjectClick);
    connect(btnDeleteProject, &QPushButton::clicked, this, &TfrmMain::btnDeleteProjectClick);
    connect(btnEditProject, &QPushButton::clicked, this, &TfrmMain::btnEditProjectClick);
    return panel;
}

QWidget* TfrmMain::BuildDirectoryList() {
    lvwItems = new QTreeWidget(this);
    lvwItems->setObjectName("lvwItems");
    lvwItems->setHeaderLabels({"Website Directory", "Category", "Type", "PR", "Alexa", "URL"});
    lvwItems->setColumnHidden(colURL, true);
    lvwItems->setRootIsDecorated(false);
    lvwItems->setUniformRowHeights(true);
    lvwItems->setAllColumnsShowFocus(true);
    lvwItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShowGridLines(lvwItems);
    lvwItems->header()->setSectionsClickable(true);
    // Wide enough for their captions, and all five fit beside the browser; Alexa takes the rest.
    const int widths[] = {170, 110, 80, 50};
    for (int column = colTitle; column < colAlexaRank; ++column)
        lvwItems->setColumnWidth(column, widths[column]);
    connect(lvwItems->header(), &QHeaderView::sectionClicked, this, &TfrmMain::lvwItemsColumnClick);
    connect(lvwItems, &QTreeWidget::itemDoubleClicked, this, &TfrmMain::lvwItemsDblClick);
    lvwItems->installEventFilter(this);
    return lvwItems;
}

QToolButton* TfrmMain::AddBrowserButton(const QString& Hint, const QString& Name) {
    auto* button = new QToolButton(this);
    button->setObjectName(Name);
    button->setText(Hint);
    button->setToolTip(Hint);
    button->setAutoRaise(true);
    return button;
}

QWidget* TfrmMain::BuildBrowserPane() {
    auto* pane = new QWidget(this);
    pane->setObjectName("panBrowser");
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    btnHome = AddBrowserButton("Home", "btnHome");
    btnBack = AddBrowserButton("Back", "btnBack");
    btnFoward = AddBrowserButton("Foward", "btnFoward");
    btnStop = AddBrowserButton("Stop", "btnStop");
    btnRefresh = AddBrowserButton("Refresh", "btnRefresh");
    for (QToolButton* button : {btnHome, btnBack, btnFoward, btnStop, btnRefresh})
        bar->addWidget(button);
    bar->addStretch();
    column->addLayout(bar);
    EmbeddedWB1 = new TWebBrowser(ProgramData.Name, pane);
    EmbeddedWB1->setObjectName("EmbeddedWB1");
    column->addWidget(EmbeddedWB1, 1);
    connect(btnHome, &QToolButton::clicked, this, &TfrmMain::btnHomeClick);
    connect(btnBack, &QToolButton::clicked, this, &TfrmMain::btnBackClick);
    connect(btnFoward, &QToolButton::clicked, this, &TfrmMain::btnFowardClick);
    connect(btnStop, &QToolButton::clicked, this, &TfrmMain::btnStopClick);
    connect(btnRefresh, &QToolButton::clicked, this, &TfrmMain::btnRefreshClick);
    connect(EmbeddedWB1, &TWebBrowser::ProgressChange, this, &TfrmMain::EmbeddedWB1ProgressChange);
    return pane;
}

void TfrmMain::BuildStatusBar() {
    stpItems = new QLabel("0 directories listed", this);
    stpItems->setObjectName("stpItems");
    MainGauge = new QProgressBar(this);
    MainGauge->setObjectName("MainGauge");
    MainGauge->setRange(0, 100);
    MainGauge->setValue(0);
    MainGauge->setMaximumWidth(200);
    statusBar()->addWidget(new QLabel(this));
    statusBar()->addWidget(stpItems, 1);
    statusBar()->addPermanentWidget(MainGauge);
}

void TfrmMain::FormCreate() {
    TShellForm::FormCreate();
    const bool projectsRead = Projects.LoadAll();
    const bool directoriesRead = Directories.LoadAll();
    RefreshProjectList();
    for (int i = 0; i < Directories.Count(); ++i)
        AddRow(Directories.Objects(i));
    ShowCount();
    if (!projectsRead)
        msgMain->MessageDlg(UnreadableListMessage("project", ProjectsFile(), Projects), mtWarning,
                            mbOK);
    if (!directoriesRead)
        msgMain->MessageDlg(UnreadableListMessage("directory", DirectoriesFile(), Directories),
                            mtWarning, mbOK);
}

void TfrmMain::FormDestroy() {
    TShellForm::FormDestroy();
    SaveProjects();
    SaveDirectories();
    Projects.ClearAll();
    Directories.ClearAll();
}

// Each change is saved at once, so that a crash or a kill loses none.
void TfrmMain::SaveProjects() {
    if (!Projects.SaveAll())
        msgMain->MessageDlg(ProjectsNotSavedMessage, mtWarning, mbOK);
    QStringList unkept;
    for (const QString& name : Projects.UnkeptPasswords())
        unkept << ProjectPasswordName(name);
    if (!unkept.isEmpty())
        msgMain->MessageDlg(UnkeptSecretsMessage(unkept), mtWarning, mbOK);
}

void TfrmMain::SaveDirectories() {
    QString why;
    if (!Directories.SaveAll(&why))
        msgMain->MessageDlg(DirectoriesNotSavedMessage(why), mtWarning, mbOK);
}

void TfrmMain::ShowCount() {
    stpItems->setText(QString::number(lvwItems->topLevelItemCount()) + " directories listed");
}

void TfrmMain::AddRow(TDDirectory* Directory) {
    auto* row = new TDirectoryRow(lvwItems);
    row->SetTexts(*Directory);
    row->setData(colTitle, Qt::UserRole, QVariant::fromValue<void*>(Directory));
}

TDDirectory* TfrmMain::RowDirectory(const QTreeWidgetItem* Row) const {
    return Row ? static_cast<TDDirectory*>(Row->data(colTitle, Qt::UserRole).value<void*>())
               : nullptr;
}

QTreeWidgetItem* TfrmMain::SelectedRow() const {
    QTreeWidgetItem* row = lvwItems->currentItem();
    return row && row->isSelected() ? row : nullptr;
}

TDProject* TfrmMain::SelectedProject() const {
    if (cbxProjects->currentIndex() < 0)
        return nullptr;
    return static_cast<TDProject*>(cbxProjects->currentData().value<void*>());
}

void TfrmMain::RefreshProjectList() {
    std::vector<TDProject*> sorted;
    for (int i = 0; i < Projects.Count(); ++i)
        sorted.push_back(Projects.Objects(i));
    std::stable_sort(sorted.begin(), sorted.end(), [](TDProject* A, TDProject* B) {
        return A->ProjName.compare(B->ProjName, Qt::CaseInsensitive) < 0;
    });
    cbxProjects->clear();
    for (TDProject* project : sorted)
        cbxProjects->addItem(project->ProjName, QVariant::fromValue<void*>(project));
    cbxProjects->setCurrentIndex(cbxProjects->count() > 0 ? 0 : -1);
}

void TfrmMain::SelectProjectNamed(const QString& Name) {
    int found = -1;
    for (int i = 0; i < cbxProjects->count() && found < 0; ++i)
        if (cbxProjects->itemText(i).compare(Name, Qt::CaseInsensitive) == 0)
            found = i;
    cbxProjects->setCurrentIndex(found);
}

void TfrmMain::btnAddProjectClick() {
    TfrmProject dialog(Projects, *msgMain, this);
    if (dialog.exec() == QDialog::Accepted)
        SaveProjects();
    RefreshProjectList();
    SelectProjectNamed(dialog.edtProjName->text());
}

void TfrmMain::btnEditProjectClick() {
    const int index = Projects.IndexOfObject(SelectedProject());
    if (index < 0)
        return;
    TfrmProject dialog(Projects, *msgMain, this);
    dialog.setWindowTitle("Edit Project");
    dialog.EditIndex = index;
    dialog.LoadProject();
    if (dialog.exec() == QDialog::Accepted)
        SaveProjects();
    RefreshProjectList();
    SelectProjectNamed(dialog.edtProjName->text());
}

void TfrmMain::btnDeleteProjectClick() {
    if (cbxProjects->currentIndex() < 0)
        return;
    if (msgMain->MessageDlg("Are you sure to delete the current project?", mtInformation,
                            mbOKCancel) != mrOk)
        return;
    const int index = Projects.IndexOfObject(SelectedProject());
    if (index < 0)
        return;
    Projects.Delete(index);
    SaveProjects();
    cbxProjects->removeItem(cbxProjects->currentIndex());
    cbxProjects->setCurrentIndex(-1);
    if (index < cbxProjects->count())
        cbxProjects->setCurrentIndex(index);
    else
        cbxProjects->setCurrentIndex(index - 1);
}

void TfrmMain::btnAddDirectoryClick() {
    TfrmDirectory dialog(Directories, *msgMain, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SaveDirectories();
    AddRow(Directories.Objects(Directories.Count() - 1));
    QTreeWidgetItem* last = lvwItems->topLevelItem(lvwItems->topLevelItemCount() - 1);
    lvwItems->setCurrentItem(last);
    lvwItems->scrollToItem(last);
    ShowCount();
}

void TfrmMain::btnEditDirectoryClick() {
    QTreeWidgetItem* row = SelectedRow();
    const int index = Directories.IndexOfObject(RowDirectory(row));
    if (index < 0)
        return;
    TfrmDirectory dialog(Directories, *msgMain, this);
    dialog.setWindowTitle("Edit Directory");
    dialog.EditIndex = index;
    dialog.LoadDirectory();
    if (dialog.exec() != QDialog::Accepted)
        return;
    SaveDirectories();
    static_cast<TDirectoryRow*>(row)->SetTexts(*Directories.Objects(index));
    lvwItems->scrollToItem(row);
}

void TfrmMain::btnDeleteDirectoryClick() {
    QTreeWidgetItem* row = SelectedRow();
    if (!row)
        return;
    if (msgMain->MessageDlg("Are you sure to delete the current directory?", mtInformation,
                            mbOKCancel) != mrOk)
        return;
    const int index = Directories.IndexOfObject(RowDirectory(row));
    if (index < 0)
        return;
    Directories.Delete(index);
    SaveDirectories();
    delete row;
    QTreeWidgetItem* next = lvwItems->topLevelItem(index);
    if (!next)
        next = lvwItems->topLevelItem(index - 1);
    lvwItems->setCurrentItem(next);
    if (!next)
        lvwItems->clearSelection();
    ShowCount();
}

TSortFormat TfrmMain::lvwItemsGetFormat(int SubItem) {
    switch (SubItem) {
    case colCategory - 1:
    case colType - 1:
        return TSortFormat::Text;
    case colPageRank - 1:
    case colAlexaRank - 1:
        return TSortFormat::Number;
    default:
        return TSortFormat::CaseSensitiveText;
    }
}

void TfrmMain::lvwItemsColumnClick(int Column) {
    FSortOrder = Column == FSortColumn && FSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                           : Qt::AscendingOrder;
    FSortColumn = Column;
    lvwItems->header()->setSortIndicatorShown(true);
    lvwItems->sortItems(Column, FSortOrder);
}

void TfrmMain::OpenSelectedDirectory() {
    const TDDirectory* directory = RowDirectory(SelectedRow());
    if (!directory)
        return;
    const QUrl url = QUrl::fromUserInput(directory->URL);
    if (!IsWebAddress(url)) {
        msgMain->MessageDlg(NotWebAddressMessage, mtWarning, mbOK);
        return;
    }
    EmbeddedWB1->Navigate(url.toString());
}

void TfrmMain::btnGoDirectoryClick() {
    OpenSelectedDirectory();
}

void TfrmMain::lvwItemsDblClick() {
    OpenSelectedDirectory();
}

void TfrmMain::lvwItemsKeyDown(int Key) {
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        OpenSelectedDirectory();
}

bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == lvwItems && Event->type() == QEvent::KeyPress)
        lvwItemsKeyDown(static_cast<QKeyEvent*>(Event)->key());
    return TShellForm::eventFilter(Watched, Event);
}

void TfrmMain::StopWhenBusy() {
    if (EmbeddedWB1->Busy())
        EmbeddedWB1->Stop();
}

void TfrmMain::btnHomeClick() {
    StopWhenBusy();
    EmbeddedWB1->Navigate(ReadSetting("HomeURL", DefaultHomeURL));
}

void TfrmMain::btnBackClick() {
    StopWhenBusy();
    EmbeddedWB1->GoBack();
}

void TfrmMain::btnFowardClick() {
    StopWhenBusy();
    EmbeddedWB1->GoForward();
}

void TfrmMain::btnStopClick() {
    StopWhenBusy();
}

void TfrmMain::btnRefreshClick() {
    StopWhenBusy();
    EmbeddedWB1->Refresh();
}

void TfrmMain::EmbeddedWB1ProgressChange(int Progress, int ProgressMax) {
    MainGauge->setMaximum(ProgressMax);
    MainGauge->setValue(Progress);
}
