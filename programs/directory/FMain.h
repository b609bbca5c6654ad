// The main form of tovik-directory: the shell's frame, the project selector,
// the directory list and the browser pane in which directories are opened.
#pragma once

#include "FShell.h"
#include "UGeneral.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TWebBrowser;

// How a column of the directory list compares its values.
enum class TSortFormat { CaseSensitiveText, Text, Number };

class TfrmMain : public TShellForm {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* Parent = nullptr);
    ~TfrmMain() override;

    void FormCreate() override;
    void FormDestroy() override;

    TDProjects Projects;
    TDDirectories Directories;

    QPushButton* btnAddDirectory = nullptr;
    QPushButton* btnDeleteDirectory = nullptr;
    QPushButton* btnEditDirectory = nullptr;
    QPushButton* btnGoDirectory = nullptr;
    QComboBox* cbxProjects = nullptr;
    QPushButton* btnAddProject = nullptr;
    QPushButton* btnDeleteProject = nullptr;
    QPushButton* btnEditProject = nullptr;
    QTreeWidget* lvwItems = nullptr;
    QToolButton* btnHome = nullptr;
    QToolButton* btnBack = nullptr;
    QToolButton* btnFoward = nullptr;
    QToolButton* btnStop = nullptr;
    QToolButton* btnRefresh = nullptr;
    TWebBrowser* EmbeddedWB1 = nullptr;
    QLabel* stpItems = nullptr;
    QProgressBar* MainGauge = nullptr;

    void RefreshProjectList();
    // The comparison of a column: SubItem -1 is the first column (the title).
    static TSortFormat lvwItemsGetFormat(int SubItem);
    // The record a row or combo item stands for.
    TDDirectory* RowDirectory(const QTreeWidgetItem* Row) const;
    TDProject* SelectedProject() const;
    // The current row when it is selected too.
    QTreeWidgetItem* SelectedRow() const;

  public slots:
    void btnAddProjectClick();
    void btnEditProjectClick();
    void btnDeleteProjectClick();
    void btnAddDirectoryClick();
    void btnEditDirectoryClick();
    void btnDeleteDirectoryClick();
    void btnGoDirectoryClick();
    void lvwItemsDblClick();
    void lvwItemsKeyDown(int Key);
    void lvwItemsColumnClick(int Column);
    void btnHomeClick();
    void btnBackClick();
    void btnFowardClick();
    void btnStopClick();
    void btnRefreshClick();
    void EmbeddedWB1ProgressChange(int Progress, int ProgressMax);

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

  private:
    void BuildDirectoryButtons();
    QWidget* BuildProjectPanel();
    QWidget* BuildDirectoryList();
    QWidget* BuildBrowserPane();
    void BuildStatusBar();
    QToolButton* AddBrowserButton(const QString& Hint, const QString& Name);
    void AddRow(TDDirectory* Directory);
    void ShowCount();
    void SelectProjectNamed(const QString& Name);
    void OpenSelectedDirectory();
    void StopWhenBusy();
    // Saves the list and says what could not be kept.
    void SaveProjects();
    void SaveDirectories();

    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
};
