#include "FMain.h"

#include "FUMessages.h"
#include "UFormatter.h"
#include "platform/Memo.h"
#include "platform/MemoText.h"
#include "platform/MessageDialog.h"
#include "platform/ProtectedStorage.h"
#include "platform/WebBrowser.h"

#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const TShellProgram ProgramData = {.Name = "tovik-forum",
                                   .Caption = "Forum Tovik",
                                   .ClientWidth = 896,
                                   .ClientHeight = 640,
                                   .UserAgent = "Mozilla/3.0 (compatible; Indy Library)",
                                   .AppVersion = "2.0",
                                   .UpdateWord = "forum"};

template <typename TWidget, typename... TArgs>
TWidget* Named(const QString& Name, TArgs&&... Args) {
    auto* widget = new TWidget(std::forward<TArgs>(Args)...);
    widget->setObjectName(Name);
    return widget;
}

QToolButton* SpeedButton(const QString& Name, const QString& Hint, QStyle::StandardPixmap Icon) {
    auto* button = Named<QToolButton>(Name);
    button->setToolTip(Hint);
    button->setIcon(button->style()->standardIcon(Icon));
    return button;
}

// One row of a form: a caption, the field, and its Paste button when it has
// one; without one the field takes the button's place too.
void AddRow(QGridLayout* Grid, const QString& Caption, QWidget* Field, QWidget* Paste) {
    const int row = Grid->rowCount();
    const bool tall = Field->sizePolicy().verticalPolicy() != QSizePolicy::Fixed;
    Grid->addWidget(new QLabel(Caption), row, 0, tall ? Qt::AlignTop : Qt::AlignVCenter);
    Grid->addWidget(Field, row, 1, 1, Paste ? 1 : 2);
    if (Paste)
        Grid->addWidget(Paste, row, 2, tall ? Qt::AlignTop : Qt::AlignVCenter);
}

} // namespace

TfrmMain::TfrmMain(QWidget* Parent)
    : TShellForm(ProgramData, Parent),
      ShowMessagesDialog([](TfrmFMessages& Dialog) { Dialog.exec(); }) {
    BuildButtonBar();
    auto* page = new QHBoxLayout(ProgramArea());
    page->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(BuildEditor(), 3);
    left->addWidget(BuildForumsPage(), 2);
    page->addLayout(left, 2);
    page->addWidget(BuildBrowser(), 3);
    ConnectHandlers();
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

void TfrmMain::BuildButtonBar() {
    btnAutoInsert = Named<QPushButton>("btnAutoInsert", "Auto Insert");
    lblAs = Named<QLabel>("lblAs", "as");
    cbxFormat = Named<QComboBox>("cbxFormat");
    cbxFormat->addItems({"text", "html", "ubb", "ezboard"});
    btnPreview = Named<QPushButton>("btnPreview", "Preview");
    btnCopy = Named<QPushButton>("btnCopy", "Copy");
    btnSave = Named<QPushButton>("btnSave", "Save");
    btnLoad = Named<QPushButton>("btnLoad", "Load");
    int at = 0;
    for (QWidget* widget : std::initializer_list<QWidget*>{btnAutoInsert, lblAs, cbxFormat,
                                                           btnPreview, btnCopy, btnSave, btnLoad})
        ButtonBarLayout()->insertWidget(at++, widget);
}

QGroupBox* TfrmMain::BuildEditor() {
    panEditor = Named<QGroupBox>("panEditor", "Message Editor");
    auto* grid = new QGridLayout(panEditor);
    edtSubject = Named<QLineEdit>("edtSubject");
    btnSPaste = Named<QPushButton>("btnSPaste", "Paste");
    AddRow(grid, "Subject:", edtSubject, btnSPaste);
    memBody = Named<TMemo>("memBody");
    memBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control, as in the other edits, and types nothing.
    memBody->setTabChangesFocus(true);
    AddRow(grid, "Message:", memBody, nullptr);
    btnBPaste = Named<QPushButton>("btnBPaste", "Paste message on selected field");
    grid->addWidget(btnBPaste, grid->rowCount(), 1, 1, 2, Qt::AlignRight);
    grid->setRowStretch(1, 1);
    return panEditor;
}

QTabWidget* TfrmMain::BuildForumsPage() {
    bsSkinPageControl1 = Named<QTabWidget>("bsSkinPageControl1");
    auto* tab = new QWidget;
    auto* box = new QVBoxLayout(tab);
    auto* buttons = new QHBoxLayout;
    btnAddURL = Named<QPushButton>("btnAddURL", "Add Current URL");
    btnRemoveURL = Named<QPushButton>("btnRemoveURL", "Remove URL");
    buttons->addWidget(btnAddURL);
    buttons->addWidget(btnRemoveURL);
    buttons->addStretch(1);
    box->addLayout(buttons);
    auto* grid = new QGridLayout;
    edtUsername = Named<QLineEdit>("edtUsername");
    btnUPaste = Named<QPushButton>("btnUPaste", "Paste");
    AddRow(grid, "Username:", edtUsername, btnUPaste);
    edtPassword = Named<QLineEdit>("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    btnWPaste = Named<QPushButton>("btnWPaste", "Paste");
    AddRow(grid, "Password:", edtPassword, btnWPaste);
    box->addLayout(grid);
    lvwForums = Named<QListWidget>("lvwForums");
    lvwForums->installEventFilter(this);
    box->addWidget(lvwForums, 1);
    bsSkinPageControl1->addTab(tab, "Your Forums");
    return bsSkinPageControl1;
}

QGroupBox* TfrmMain::BuildBrowser() {
    panBrowser = Named<QGroupBox>("panBrowser", "Browser");
    auto* box = new QVBoxLayout(panBrowser);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel("URL:"));
    edtURL = Named<QLineEdit>("edtURL");
    edtURL->installEventFilter(this);
    bar->addWidget(edtURL, 1);
    bsSkinButton2 = Named<QPushButton>("bsSkinButton2", "Go!");
    bar->addWidget(bsSkinButton2);
    bsSkinSpeedButton1 = SpeedButton("bsSkinSpeedButton1", "Back", QStyle::SP_ArrowBack);
    bsSkinSpeedButton2 = SpeedButton("bsSkinSpeedButton2", "Foward", QStyle::SP_ArrowForward);
    bsSkinSpeedButton4 = SpeedButton("bsSkinSpeedButton4", "Refresh", QStyle::SP_BrowserReload);
    bsSkinSpeedButton3 = SpeedButton("bsSkinSpeedButton3", "Stop", QStyle::SP_BrowserStop);
    for (QToolButton* button :
         {bsSkinSpeedButton1, bsSkinSpeedButton2, bsSkinSpeedButton4, bsSkinSpeedButton3})
        bar->addWidget(button);
    box->addLayout(bar);
    EmbeddedWB1 = new TWebBrowser(ShellProgram.Name);
    EmbeddedWB1->setObjectName("EmbeddedWB1");
    EmbeddedWB1->SetShowScriptErrors(true);
    box->addWidget(EmbeddedWB1, 1);
    return panBrowser;
}

void TfrmMain::ConnectHandlers() {
    connect(btnSave, &QPushButton::clicked, this, &TfrmMain::btnSaveClick);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmMain::btnLoadClick);
    connect(btnPreview, &QPushButton::clicked, this, &TfrmMain::btnPreviewClick);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmMain::btnCopyClick);
    connect(btnAutoInsert, &QPushButton::clicked, this, &TfrmMain::btnAutoInsertClick);
    connect(btnSPaste, &QPushButton::clicked, this, &TfrmMain::btnSPasteClick);
    connect(btnBPaste, &QPushButton::clicked, this, &TfrmMain::btnBPasteClick);
    connect(btnUPaste, &QPushButton::clicked, this, &TfrmMain::btnUPasteClick);
    connect(btnWPaste, &QPushButton::clicked, this, &TfrmMain::btnWPasteClick);
    connect(btnAddURL, &QPushButton::clicked, this, &TfrmMain::btnAddURLClick);
    connect(btnRemoveURL, &QPushButton::clicked, this, &TfrmMain::btnRemoveURLClick);
    // A click and a move of the selection with the keys both show the account.
    connect(lvwForums, &QListWidget::itemClicked, this, &TfrmMain::lvwForumsListBoxClick);
    connect(lvwForums, &QListWidget::currentRowChanged, this, &TfrmMain::lvwForumsListBoxClick);
    connect(lvwForums, &QListWidget::itemDoubleClicked, this, &TfrmMain::lvwForumsListBoxDblClick);
    // Also when the program sets the text: what the edit shows is what is stored.
    connect(edtUsername, &QLineEdit::textChanged, this, &TfrmMain::edtUsernameChange);
    connect(edtPassword, &QLineEdit::textChanged, this, &TfrmMain::edtPasswordChange);
    connect(bsSkinSpeedButton1, &QToolButton::clicked, this, &TfrmMain::bsSkinSpeedButton1Click);
    connect(bsSkinSpeedButton2, &QToolButton::clicked, this, &TfrmMain::bsSkinSpeedButton2Click);
    connect(bsSkinSpeedButton4, &QToolButton::clicked, this, &TfrmMain::bsSkinSpeedButton4Click);
    connect(bsSkinSpeedButton3, &QToolButton::clicked, this, &TfrmMain::bsSkinSpeedButton3Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &TfrmMain::bsSkinButton2Click);
}

void TfrmMain::FormCreate() {
    TShellForm::FormCreate();
    LoadLists();
}

void TfrmMain::FormDestroy() {
    TShellForm::FormDestroy();
    Messages.reset();
    Forums.reset();
    Formats.reset();
}

void TfrmMain::LoadLists() {
    Messages = std::make_unique<TFMessages>();
    ReportFileError([this] { Messages->LoadAll(); });
    Forums = std::make_unique<TForums>();
    ReportFileError([this] { Forums->LoadAll(); });
    ReportUnreadablePasswords();
    {
        const QSignalBlocker blocker(lvwForums);
        for (int i = 0; i < Forums->Count(); ++i)
            lvwForums->addItem(Forums->Objects(i)->URL);
        lvwForums->setCurrentRow(-1);
    }
    Formats = std::make_unique<TFormats>();
    ReportFileError([this] { Formats->LoadAll(); });
    cbxFormat->clear();
    cbxFormat->addItem("text");
    cbxFormat->addItems(TemplateNames(*Formats));
    cbxFormat->setCurrentIndex(0);
}

void TfrmMain::ReportFileError(const std::function<void()>& Step, QString* LastFailure) {
    try {
        Step();
        if (LastFailure)
            LastFailure->clear();
    } catch (const EFileError& e) {
        const QString failure = QString::fromStdString(e.what());
        if (!LastFailure || *LastFailure != failure)
            msgMain->MessageDlg(failure, mtError, mbOK);
        if (LastFailure)
            *LastFailure = failure;
    }
}

void TfrmMain::SaveMessages() {
    ReportFileError([this] { Messages->SaveAll(); });
}

// The accounts are saved at every keystroke in the two edits: a failure that
// stays is shown once, not once a keystroke.
void TfrmMain::SaveForums() {
    ReportFileError(
        [this] {
            Forums->SaveAll();
            if (!Forums->UnkeptPasswords().isEmpty())
                throw EFileError(
                    UnkeptSecretsMessage(PasswordNames(Forums->UnkeptPasswords())).toStdString());
        },
        &FForumsFailure);
}

QStringList TfrmMain::PasswordNames(const QStringList& URLs) {
    QStringList names;
    for (const QString& url : URLs)
        names << ForumPasswordName(url);
    return names;
}

void TfrmMain::ReportUnreadablePasswords() {
    const QStringList unreadable = Forums->UnreadablePasswords();
    if (!unreadable.isEmpty())
        msgMain->MessageDlg(UnreadableSecretsMessage(PasswordNames(unreadable)), mtWarning, mbOK);
}

QString TfrmMain::ApplyFormat(const QString& Text, int TemplateIndex) const {
    return ::ApplyFormat(Text, TemplateIndex < 0 ? nullptr : Formats->Objects(TemplateIndex));
}

int TfrmMain::ChosenTemplate() const {
    return TemplateIndex(*Formats, cbxFormat->currentIndex());
}

int TfrmMain::SelectedForum() const {
    const QList<QListWidgetItem*> selected = lvwForums->selectedItems();
    return selected.isEmpty() ? -1 : lvwForums->row(selected.first());
}

void TfrmMain::btnSaveClick() {
    const QString subject = edtSubject->text();
    const QString body = MemoText(memBody);
    if (subject.isEmpty() && body.isEmpty())
        return;
    Messages->AddObject(subject, std::make_unique<TFMessage>(TFMessage{subject, body}));
    SaveMessages();
}

void TfrmMain::btnLoadClick() {
    TfrmFMessages dialog(*this);
    ShowMessagesDialog(dialog);
}

void TfrmMain::btnPreviewClick() {
    QString subject = ApplyFormat(edtSubject->text(), ChosenTemplate());
    if (!subject.isEmpty())
        subject += "\n\r\n\r";
    msgMain->MessageDlg(subject + ApplyFormat(MemoText(memBody), ChosenTemplate()), mtCustom, mbOK);
}

void TfrmMain::btnCopyClick() {
    QGuiApplication::clipboard()->setText(ApplyFormat(MemoText(memBody), ChosenTemplate()));
}

void TfrmMain::btnAutoInsertClick() {
    // A page too busy to answer has been reported once; the body would only wait again.
    if (EmbeddedWB1->SetFieldValue("subject", edtSubject->text()) !=
        TWebBrowser::TFieldSet::NoAnswer)
        EmbeddedWB1->SetFieldValue("body", MemoText(memBody));
}

void TfrmMain::btnSPasteClick() {
    EmbeddedWB1->PasteIntoFocusedField(edtSubject->text());
}

void TfrmMain::btnBPasteClick() {
    EmbeddedWB1->PasteIntoFocusedField(MemoText(memBody));
}

void TfrmMain::btnUPasteClick() {
    EmbeddedWB1->PasteIntoFocusedField(edtUsername->text());
}

void TfrmMain::btnWPasteClick() {
    EmbeddedWB1->PasteIntoFocusedField(edtPassword->text());
}

void TfrmMain::btnAddURLClick() {
    const QString url = edtURL->text();
    if (url.isEmpty())
        return;
    const QString unstorable = UnstorableAccountText(url, edtUsername->text());
    if (!unstorable.isEmpty()) {
        msgMain->MessageDlg(unstorable, mtWarning, mbOK);
        return;
    }
    Forums->InsertObject(
        0, url, std::make_unique<TForum>(TForum{url, edtUsername->text(), edtPassword->text()}));
    {
        const QSignalBlocker blocker(lvwForums);
        lvwForums->insertItem(0, url);
    }
    SaveForums();
}

// No entry is selected afterwards, so clearing the edits changes no account.
void TfrmMain::btnRemoveURLClick() {
    const int row = SelectedForum();
    if (row >= 0) {
        const QSignalBlocker blocker(lvwForums);
        Forums->Delete(row);
        delete lvwForums->takeItem(row);
        lvwForums->setCurrentRow(-1);
        lvwForums->clearSelection();
    }
    edtUsername->clear();
    edtPassword->clear();
    SaveForums();
}

void TfrmMain::lvwForumsListBoxKeyDown(int Key) {
    if (Key == Qt::Key_Delete)
        btnRemoveURLClick();
}

void TfrmMain::lvwForumsListBoxClick() {
    const int row = SelectedForum();
    if (row < 0)
        return;
    const TForum& forum = *Forums->Objects(row);
    edtUsername->setText(forum.Username);
    edtPassword->setText(forum.Password);
}

void TfrmMain::lvwForumsListBoxDblClick() {
    const int row = SelectedForum();
    if (row < 0)
        return;
    lvwForumsListBoxClick();
    edtURL->setText(Forums->Objects(row)->URL);
    StopWhenBusy();
    EmbeddedWB1->Navigate(edtURL->text());
}

// A "^" or a line break cannot be stored in the user name: it is taken out again.
void TfrmMain::edtUsernameChange() {
    const QString unstorable = UnstorableAccountText(QString(), edtUsername->text());
    if (!unstorable.isEmpty()) {
        msgMain->MessageDlg(unstorable, mtWarning, mbOK);
        edtUsername->setText(edtUsername->text().removeIf(IsUnstorableInAccount));
        return;
    }
    StoreInSelectedForum(&TForum::Username, edtUsername->text());
}

void TfrmMain::edtPasswordChange() {
    StoreInSelectedForum(&TForum::Password, edtPassword->text());
}

void TfrmMain::StoreInSelectedForum(QString TForum::*Field, const QString& Text) {
    const int row = SelectedForum();
    if (row >= 0)
        Forums->Objects(row)->*Field = Text;
    SaveForums();
}

void TfrmMain::StopWhenBusy() {
    if (EmbeddedWB1->Busy())
        EmbeddedWB1->Stop();
}

void TfrmMain::bsSkinSpeedButton1Click() {
    StopWhenBusy();
    EmbeddedWB1->GoBack();
}

void TfrmMain::bsSkinSpeedButton2Click() {
    StopWhenBusy();
    EmbeddedWB1->GoForward();
}

void TfrmMain::bsSkinSpeedButton4Click() {
    StopWhenBusy();
    EmbeddedWB1->Refresh();
}

void TfrmMain::bsSkinSpeedButton3Click() {
    StopWhenBusy();
}

void TfrmMain::bsSkinButton2Click() {
    EmbeddedWB1->Navigate(edtURL->text());
}

void TfrmMain::edtURLKeyDown(int Key) {
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && !edtURL->text().isEmpty())
        bsSkinButton2Click();
}

bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (Watched == lvwForums)
            lvwForumsListBoxKeyDown(key);
        else if (Watched == edtURL)
            edtURLKeyDown(key);
    }
    return TShellForm::eventFilter(Watched, Event);
}
