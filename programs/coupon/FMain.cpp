/*
 * Shows the coupons of the site as a tickable list and runs the commands on it. The constructor
 * builds the widgets, hooks itself to the start and end of requests and then loads the settings;
 * from there the timer fetches the first list. Commands go through Actions to the script, and
 * after a successful change the whole list is fetched again instead of being patched. The window
 * may close while a request waits, so handlers look at Closing before they go on to show
 * something. Settings holds the values in use and FStored what the file held, and saving writes
 * the difference.
 */
#include "FMain.h"

#include "FCoupon.h"
#include "FFormCode.h"
#include "FSettings.h"
#include "FStatistics.h"
#include "UWidgets.h"
#include "platform/IniFile.h"
#include "platform/ListGrid.h"
#include "platform/MessageDialog.h"
#include "platform/ProtectedStorage.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {
const TShellProgram ProgramData = {.Name = "tovik-coupon",
                                   .Caption = "Coupon Tovik",
                                   .ClientWidth = 840,
                                   .ClientHeight = 587,
                                   .AppVersion = "2.0",
                                   .UpdateWord = "coupon",
                                   .UpdateName = "bsSkinSpeedButton1",
                                   .HelpName = "bsSkinSpeedButton2",
                                   .ThanksName = "bsSkinButton1"};

// The order must match the header labels and the texts each row is made from in ParseCouponList.
// The tick box sits in colName.
enum TListColumn { colName, colCode, colExpired, colId };

const QString DeleteSelectedQuestion =
    "Are you sure do you want to delete the selected coupons?\n\rThis action will remove also "
    "the statistics related these coupons.";
const QString DeleteAllQuestion = "Are you sure do you want to delete all?.\n\r This action will "
                                  "remove also the statistics related these coupons.";

const QString SettingsFile = "settings.dat";
const QString SettingsSection = "Settings";
// No value of the file holds a line break.
const QString MissingValue = "\n";
// Looked up when a value is written; LoadSettings deciphers the same two by field, so a further
// secret needs an entry here and a ReadSecret call there.
const QStringList SecretKeys = {"dbpassword", "actionkey"};

const QString KeyRefusedMessage =
    "The coupon script on your site refused the request: its key does not match this "
    "program's. Please upload the coupsettings.php that Settings wrote in the program folder "
    "to your site, beside couponsactions.php.";

// The keys of "settings.dat" in the order they are written.
QList<std::pair<QString, QString*>> SettingKeys(TCouponSettings& Settings) {
    // The pointers lead into the Settings passed in, so the list is good only as long as that
    // object lives. SaveSettings walks two such lists side by side by index, which works because
    // the order is fixed here.
    return {{"webserver", &Settings.SiteURL},     {"dbhostname", &Settings.DbHost},
            {"dbdatabase", &Settings.DbName},     {"dbusername", &Settings.DbUser},
            {"dbpassword", &Settings.DbPassword}, {"invalidpage", &Settings.InvalidPage},
            {"actionkey", &Settings.ActionKey}};
}

// A value as the file keeps it: a secret protected, none when it cannot be.
std::optional<QString> StoredText(const QString& Key, const QString& Value) {
    return SecretKeys.contains(Key) ? ProtectSecret(Value) : Value;
}

// Deciphers Value as read from the file; Stored becomes what the file counts as
// holding, empty for a plain one of an older file.
void ReadSecret(QString& Value, QString& Stored, bool& Unreadable) {
    const std::optional<QString> plain = UnprotectSecret(Value);
    // Worked out before Value is overwritten below, as the deciphered text no longer tells how the
    // file held it.
    const bool legacy = !IsProtectedSecret(Value) && !Value.isEmpty();
    Unreadable = !plain;
    Value = plain.value_or(QString());
    // After a failed decipher both texts are empty, so a save sees no change and leaves the file's
    // value alone. For a plain secret Stored is empty while Value is not, which makes the next
    // save write it.
    Stored = legacy ? QString() : Value;
}

} // namespace

TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    // Drops the connections the shell made from this button to the form; one left in place would
    // run beside bsSkinButton1Click, which calls btnThanksClick itself.
    disconnect(btnThanks, nullptr, this, nullptr);
    connect(btnThanks, &QPushButton::clicked, this, &TfrmMain::bsSkinButton1Click);
    BuildTopButtons();
    // Must come before BuildBottomBar, which adds its bar to the layout created here.
    BuildCouponList();
    BuildBottomBar();
    // Set after the widgets exist, because showing a request uses lblStatus and the buttons.
    Actions.RequestStarted = [this](int Action) { ShowRequestRunning(Action); };
    // Requests can nest: one started while another waits ends first, so the last entry belongs to
    // the one that just ended. Each end needs its start, as pop_back on an empty vector is
    // undefined.
    Actions.RequestEnded = [this] { FRunning.pop_back(); };
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

// Every button that would start another request or open a window over the one
// that waits; ticking rows stays possible.
QList<QWidget*> TfrmMain::RequestStarters() const {
    return {panButtons, bsSkinButton5, bsSkinButton6, bsSkinButton3, bsSkinButton4, bsSkinButton8};
}

void TfrmMain::ShowRequestRunning(int Action) {
    FRunning.push_back(
        std::make_unique<TRequestRunning>(lblStatus, RequestStatus(Action), RequestStarters()));
}

void TfrmMain::BuildTopButtons() {
    btnLoad = Named(new QPushButton("Generate HTML Form Code"), "btnLoad");
    btnStats = Named(new QPushButton("Statistics"), "btnStats");
    bsSkinButton7 = Named(new QPushButton("Settings"), "bsSkinButton7");
    // Positions 0 to 2 put these buttons ahead of anything the shell already placed in the bar.
    ButtonBarLayout()->insertWidget(0, btnLoad);
    ButtonBarLayout()->insertWidget(1, btnStats);
    ButtonBarLayout()->insertWidget(2, bsSkinButton7);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmMain::btnLoadClick);
    connect(btnStats, &QPushButton::clicked, this, &TfrmMain::btnStatsClick);
    connect(bsSkinButton7, &QPushButton::clicked, this, &TfrmMain::bsSkinButton7Click);
}

void TfrmMain::BuildCouponList() {
    auto* page = new QVBoxLayout(ProgramArea());
    page->setContentsMargins(0, 0, 0, 0);
    lvwItems = new QTreeWidget;
    lvwItems->setObjectName("lvwItems");
    lvwItems->setRootIsDecorated(false);
    // The single highlighted row is what Edit works on; Delete Selected goes by the tick boxes, so
    // the two choices are independent.
    lvwItems->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lvwItems->setHeaderLabels({"Coupon Name", "Code", "Expired", "Id"});
    lvwItems->setColumnWidth(colName, 200);
    lvwItems->setColumnWidth(colCode, 132);
    lvwItems->setColumnWidth(colExpired, 150);
    lvwItems->setColumnHidden(colId, true);
    lvwItems->header()->setStretchLastSection(false);
    ShowGridLines(lvwItems);
    page->addWidget(lvwItems, 1);
}

void TfrmMain::BuildBottomBar() {
    pan = new QWidget;
    pan->setObjectName("pan");
    auto* bar = new QHBoxLayout(pan);
    btnSelectAll = Named(new QPushButton("Select All"), "btnSelectAll");
    bsSkinButton2 = Named(new QPushButton("Clear Selection"), "bsSkinButton2");
    bsSkinButton5 = Named(new QPushButton("Add Coupon"), "bsSkinButton5");
    bsSkinButton6 = Named(new QPushButton("Edit Coupon"), "bsSkinButton6");
    bsSkinButton3 = Named(new QPushButton("Delete Selected"), "bsSkinButton3");
    bsSkinButton4 = Named(new QPushButton("Delete All"), "bsSkinButton4");
    bsSkinButton8 = Named(new QPushButton("Refresh"), "bsSkinButton8");
    const QList<std::pair<QPushButton*, void (TfrmMain::*)()>> buttons = {
        {btnSelectAll, &TfrmMain::btnSelectAllClick},
        {bsSkinButton2, &TfrmMain::bsSkinButton2Click},
        {bsSkinButton5, &TfrmMain::bsSkinButton5Click},
        {bsSkinButton6, &TfrmMain::bsSkinButton6Click},
        {bsSkinButton3, &TfrmMain::bsSkinButton3Click},
        {bsSkinButton4, &TfrmMain::bsSkinButton4Click},
        {bsSkinButton8, &TfrmMain::bsSkinButton8Click}};
    for (const auto& [button, handler] : buttons) {
        bar->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    }
    bar->addStretch(1);
    lblStatus = Named(new QLabel, "lblStatus");
    bar->addWidget(lblStatus);
    // The cast relies on the QVBoxLayout from BuildCouponList. The list was added with stretch 1
    // and this bar with none, so extra height goes to the list.
    static_cast<QBoxLayout*>(ProgramArea()->layout())->addWidget(pan);
}

void TfrmMain::FormCreate() {
    TShellForm::FormCreate();
    // Sets the two unreadable flags that the report on the next line goes by.
    LoadSettings();
    ReportUnreadableSecrets();
}

QString TfrmMain::DbPasswordName() {
    return "the database password (User Password in Settings)";
}

QString TfrmMain::ActionKeyName() {
    return "the script key: Ok in Settings makes a new one, and the new coupsettings.php must "
           "then be uploaded to the site";
}

void TfrmMain::ReportUnreadableSecrets() {
    QStringList unreadable;
    if (DbPasswordUnreadable)
        unreadable << DbPasswordName();
    if (ActionKeyUnreadable)
        unreadable << ActionKeyName();
    if (!unreadable.isEmpty())
        msgMain->MessageDlg(UnreadableSecretsMessage(unreadable), mtWarning, mbOK);
}

// A secret that does not decipher stays out of the settings: it is never sent
// or written as the secret. A plain one from an older file counts as a change,
// so the next save protects it.
void TfrmMain::LoadSettings() {
    const TIniFile ini(AppPath + SettingsFile);
    for (const auto& [key, value] : SettingKeys(Settings))
        *value = ini.ReadString(SettingsSection, key, "");
    // Copied while the secrets are still as the file holds them; the two ReadSecret calls then
    // replace them in both copies.
    FStored = Settings;
    ReadSecret(DbPassword, FStored.DbPassword, DbPasswordUnreadable);
    ReadSecret(Settings.ActionKey, FStored.ActionKey, ActionKeyUnreadable);
    // Made once per file: a fresh key counts as stored, so it is written only
    // while the file has none, and one another copy stored meanwhile wins.
    if (Settings.ActionKey.isEmpty() && !ActionKeyUnreadable)
        FStored.ActionKey = Settings.ActionKey = NewActionKey();
    // Not among the keys of the file, so it is set in both copies at each load.
    ActionsScript = FStored.ActionsScript = "couponsactions.php";
}

// Merges this copy's changes into the file key by key. Say DbHost was "a" when loaded and another
// copy has since stored "b": if it is still "a" here, the key is skipped and the reload below
// brings in "b"; if it was changed to "c" here, "c" is written over "b".
bool TfrmMain::SaveSettings() {
    TIniFile ini(AppPath + SettingsFile);
    const QList<std::pair<QString, QString*>> now = SettingKeys(Settings);
    const QList<std::pair<QString, QString*>> before = SettingKeys(FStored);
    QList<std::pair<QString*, QString>> unkept;
    bool written = false;
    FUnkept.clear();
    for (qsizetype i = 0; i < now.size(); ++i) {
        const auto& [key, value] = now[i];
        // The default comes back only when the key is absent, so a key stored with an empty value
        // is not taken for a missing one.
        const bool missing = ini.ReadString(SettingsSection, key, MissingValue) == MissingValue;
        if (!missing && *value == *before[i].second)
            continue;
        if (const std::optional<QString> text = StoredText(key, *value)) {
            ini.WriteString(SettingsSection, key, *text);
            written = true;
        } else {
            // Only the two secrets can fail to be stored, so a value that is not the password is
            // the script key.
            FUnkept << (value == &DbPassword ? DbPasswordName() : ActionKeyName());
            unkept.append({value, *value});
        }
    }
    // Nothing changed: the file stays as it is, byte for byte.
    if (written && !ini.UpdateFile())
        return false;
    // Not reached after a failed write: Settings then keep the edits and FStored the old values,
    // so the next save finds the same differences. The reload also sets the unreadable flags anew.
    LoadSettings();
    // What could not be protected stays for this session; the next save tries again.
    for (const auto& [field, value] : unkept)
        *field = value;
    return FUnkept.isEmpty();
}

void TfrmMain::btnStatsClick() {
    TfrmStats dialog(*this);
    // Checked after the dialog is built, so that a form already closing does not open a modal
    // window.
    if (!Closing)
        dialog.exec();
}

void TfrmMain::btnLoadClick() {
    TfrmFormCode dialog(*this);
    dialog.exec();
}

void TfrmMain::bsSkinButton7Click() {
    TfrmSettings dialog(*this);
    dialog.exec();
    // Runs after Cancel too. Settings are then unchanged, but keys the file lacks, a plain secret
    // from an older file or one that could not be protected earlier are still written.
    if (SaveSettings())
        return;
    // SaveSettings fails in two ways: with FUnkept empty the file could not be written, otherwise
    // the named secrets could not be protected.
    if (FUnkept.isEmpty())
        msgMain->MessageDlg("The settings could not be saved: settings.dat could not be written "
                            "in the program folder.",
                            mtWarning, mbOK);
    else
        msgMain->MessageDlg(UnkeptSecretsMessage(FUnkept), mtWarning, mbOK);
}

void TfrmMain::Timer1Timer() {
    TShellForm::Timer1Timer();
    // The list is asked for only when the server check succeeds. A failure of either is not
    // reported here, unlike after a click on Refresh.
    if (!Closing && CheckServer())
        RefreshCoupons();
}

void TfrmMain::bsSkinButton1Click() {
    btnThanksClick();
}

bool TfrmMain::CheckServer() {
    return Actions.CheckServer();
}

int TfrmMain::AddCoupon(const TCouponFields& Coupon) {
    return Actions.AddCoupon(Coupon);
}

int TfrmMain::EditCoupon(const TCouponFields& Coupon) {
    return Actions.EditCoupon(Coupon);
}

bool TfrmMain::DeleteCoupons(const QString& Ids) {
    return Actions.DeleteCoupons(Ids);
}

bool TfrmMain::GetCoupon(const QString& Id, QString& Record) {
    return Actions.GetCoupon(Id, Record);
}

bool TfrmMain::CouponCodeExists(const QString& Code) {
    return Actions.CouponCodeExists(Code);
}

bool TfrmMain::RefreshCoupons() {
    // Numbers the requests so that a late reply cannot replace a newer list. If list 2 is asked
    // for and shown while 1 still waits, FListShown is 2 and reply 1 is dropped as 1 < 2. If 2
    // fails, FListShown stays lower and reply 1 is still shown.
    const quint64 asked = ++FListsAsked;
    const QString reply = Actions.Send(caListCoupons);
    if (asked < FListShown)
        return true;
    // A reply without "OK" leaves the rows on screen as they were.
    if (!reply.contains("OK"))
        return false;
    FListShown = asked;
    return ParseCouponList(reply);
}

bool TfrmMain::ParseCouponList(const QString& Reply) {
    // Deletes the old rows, and with them the ticks and the highlight; new rows start unticked.
    // Pointers to rows must not be kept across a refresh.
    lvwItems->clear();
    QList<TCouponRow> rows;
    const bool whole = ReadCouponRows(Reply, rows);
    QList<QTreeWidgetItem*> items;
    for (const TCouponRow& row : rows) {
        auto* item =
            new QTreeWidgetItem({row.Name, row.Code, row.Expired ? "True" : "False", row.Id});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(colName, Qt::Unchecked);
        items << item;
    }
    lvwItems->addTopLevelItems(items);
    return whole;
}

QString TfrmMain::RequestTrouble(const QString& Trouble) const {
    return Actions.KeyRefused() ? KeyRefusedMessage : Trouble;
}

QString TfrmMain::RowId(const QTreeWidgetItem* Row) {
    return Row->text(colId);
}

void TfrmMain::bsSkinButton5Click() {
    TfrmCoupon dialog(*this);
    // The new coupon is not added to the list by hand: the fetched list also brings its id, which
    // editing and deleting need.
    if (dialog.exec() == QDialog::Accepted)
        RefreshCoupons();
}

void TfrmMain::bsSkinButton6Click() {
    const QList<QTreeWidgetItem*> highlighted = lvwItems->selectedItems();
    if (highlighted.isEmpty())
        return;
    QString record;
    // RowId copies the id out before the request starts, and no row is touched afterwards, since a
    // refresh in the meantime would delete it.
    if (!GetCoupon(RowId(highlighted.first()), record) || Closing)
        return;
    TfrmCoupon dialog(*this);
    if (dialog.ShowCoupon(record) && dialog.exec() == QDialog::Accepted)
        RefreshCoupons();
}

void TfrmMain::bsSkinButton3Click() {
    // Ticked rows with the ids 3 and 8 give "3,8". Without a tick no question is asked, and no
    // empty list of ids is sent.
    QStringList ids;
    for (int i = 0; i < lvwItems->topLevelItemCount(); ++i)
        if (lvwItems->topLevelItem(i)->checkState(colName) == Qt::Checked)
            ids << RowId(lvwItems->topLevelItem(i));
    if (!ids.isEmpty())
        AskAndDelete(DeleteSelectedQuestion, ids.join(','));
}

void TfrmMain::bsSkinButton4Click() {
    // The word "all" takes the place of the ids. With no rows shown, the button does nothing.
    if (lvwItems->topLevelItemCount() > 0)
        AskAndDelete(DeleteAllQuestion, "all");
}

void TfrmMain::AskAndDelete(const QString& Question, const QString& Ids) {
    if (msgMain->MessageDlg(Question, mtWarning, mbOKCancel) != mrOk)
        return;
    const bool deleted = DeleteCoupons(Ids);
    // Must precede both branches, as each would work on a window that is going away.
    if (Closing) // the window went while the request ran
        return;
    if (deleted)
        RefreshCoupons();
    else
        msgMain->MessageDlg(RequestTrouble("There is a trouble deleting coupons, please check "
                                           "your settings and your internet connection."),
                            mtWarning, mbOK);
}

void TfrmMain::bsSkinButton8Click() {
    // The request runs before Closing is read, as the window may close during it. A list cut short
    // at an unreadable record counts as failed too, so the message can appear over rows that were
    // read.
    if (!RefreshCoupons() && !Closing)
        msgMain->MessageDlg(RequestTrouble("There is a trouble adding coupons, please check "
                                           "your settings and your internet connection."),
                            mtWarning, mbOK);
}

void TfrmMain::SetAllTicks(bool Ticked) {
    for (int i = 0; i < lvwItems->topLevelItemCount(); ++i)
        lvwItems->topLevelItem(i)->setCheckState(colName, Ticked ? Qt::Checked : Qt::Unchecked);
}

void TfrmMain::btnSelectAllClick() {
    SetAllTicks(true);
}

void TfrmMain::bsSkinButton2Click() {
    SetAllTicks(false);
}
