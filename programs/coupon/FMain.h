// The main form of tovik-coupon: the shell's frame, the coupon list and the
// routines that talk to the coupon script.
#pragma once

#include "FShell.h"
#include "UCouponActions.h"

#include <memory>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class TRequestRunning;
class QTreeWidgetItem;

class TfrmMain : public TShellForm {
    Q_OBJECT

  public:
    explicit TfrmMain(QWidget* Parent = nullptr);
    ~TfrmMain() override;

    void FormCreate() override;
    void Timer1Timer() override;

    TCouponSettings Settings;
    QString& SiteURL = Settings.SiteURL;
    QString& ActionsScript = Settings.ActionsScript;
    QString& DbHost = Settings.DbHost;
    QString& DbName = Settings.DbName;
    QString& DbUser = Settings.DbUser;
    QString& DbPassword = Settings.DbPassword;
    QString& InvalidPage = Settings.InvalidPage;
    TCouponActions Actions{*IdHTTP1, Settings};
    // A stored secret that did not decipher: its field is empty, the file keeps
    // the stored value until a new one is entered (or, for the script key, made
    // by Ok in Settings).
    bool DbPasswordUnreadable = false;
    bool ActionKeyUnreadable = false;

    QPushButton* btnLoad = nullptr;
    QPushButton* btnStats = nullptr;
    QPushButton* bsSkinButton7 = nullptr;
    QTreeWidget* lvwItems = nullptr;
    QWidget* pan = nullptr;
    QPushButton* btnSelectAll = nullptr;
    QPushButton* bsSkinButton2 = nullptr;
    QPushButton* bsSkinButton5 = nullptr;
    QPushButton* bsSkinButton6 = nullptr;
    QPushButton* bsSkinButton3 = nullptr;
    QPushButton* bsSkinButton4 = nullptr;
    QPushButton* bsSkinButton8 = nullptr;
    QLabel* lblStatus = nullptr; // says which request is running

    bool CheckServer();
    int AddCoupon(const TCouponFields& Coupon);
    int EditCoupon(const TCouponFields& Coupon);
    bool DeleteCoupons(const QString& Ids);
    // True also when a list asked for later is already shown: that one stays.
    bool RefreshCoupons();
    // Refills lvwItems; False at a record it cannot read, with the rows before it kept.
    bool ParseCouponList(const QString& Reply);
    bool GetCoupon(const QString& Id, QString& Record);
    bool CouponCodeExists(const QString& Code);
    // Reads "settings.dat"; a key for the script is made when the file has none.
    void LoadSettings();
    // Writes what this copy changed, and the keys the file lacks; what the file
    // holds otherwise stays, also what another copy stored meanwhile, and the
    // settings take that over. False when the file could not be written or a
    // secret could not be protected (then not written).
    bool SaveSettings();
    // Message for a failed request: Trouble, or what to do when the script refused our key.
    QString RequestTrouble(const QString& Trouble) const;
    // The secrets as messages name them.
    static QString DbPasswordName();
    static QString ActionKeyName();
    // The id that a list row keeps out of sight.
    static QString RowId(const QTreeWidgetItem* Row);

  public slots:
    void bsSkinButton1Click();
    void bsSkinButton5Click();
    void bsSkinButton6Click();
    void bsSkinButton3Click();
    void bsSkinButton4Click();
    void bsSkinButton8Click();
    void btnSelectAllClick();
    void bsSkinButton2Click();
    void btnStatsClick();
    void btnLoadClick();
    void bsSkinButton7Click();

  private:
    void BuildTopButtons();
    void BuildCouponList();
    void BuildBottomBar();
    void SetAllTicks(bool Ticked);
    void AskAndDelete(const QString& Question, const QString& Ids);
    void ReportUnreadableSecrets();
    QList<QWidget*> RequestStarters() const;
    void ShowRequestRunning(int Action);

    // The settings as "settings.dat" held them when last read or written.
    TCouponSettings FStored;
    // The secrets of the last save that could not be protected.
    QStringList FUnkept;
    // One for each request under way, innermost last.
    std::vector<std::unique_ptr<TRequestRunning>> FRunning;
    quint64 FListsAsked = 0;
    quint64 FListShown = 0; // the list request whose rows are shown
};
