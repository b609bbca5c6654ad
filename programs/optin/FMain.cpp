/*
 * Builds an eight-page wizard inside the shell's window and turns what is entered there into
 * opt-in form settings. The constructor creates the controls and connects their signals first,
 * then FormCreate fills in the starting values. Next and Back move through the pages along one of
 * two branches, template or pasted HTML, which join again at the domain page; only Next checks the
 * page being left. The controls themselves hold the state: CurrentSettings reads them into a
 * TOptinSettings for finishing and saving, and ApplySettings writes loaded values back. Radio
 * groups number their buttons from 1, and those numbers are cast to and from the settings' enums.
 */
#include "FMain.h"

#include "UOptinConfig.h"
#include "UUtils.h"
#include "platform/ClickLabel.h"
#include "platform/Memo.h"
#include "platform/MemoText.h"
#include "platform/MessageDialog.h"
#include "platform/WizardControls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const TShellProgram ProgramData = {.Name = "tovik-optin",
                                   .Caption = "Optin Tovik",
                                   .ClientWidth = 810,
                                   .ClientHeight = 556,
                                   .AppVersion = "2.01",
                                   .UpdateWord = "optin"};

const int HeadingWidth = 770;
const QString SettingsFilter = "Settings files (*.set)|*.set";
const QString ImageFilter = "Image files (*.gif, *.jpg)|*.gif;*.jpg";

// These values are indexes into ntbMain, so they must stay in the order in which BuildWizard adds
// the pages. From PageDomain on, Next and Back simply add or subtract 1, so the order is also the
// order the user sees.
enum TPage {
    PageWelcome,
    PageSource,
    PageAccount,
    PagePaste,
    PageDomain,
    PageMessages,
    PageAfterSuccess,
    PageOutput
};

// Entry i belongs to the radio with group id i + 1, which is also the number that ServiceClick and
// ServiceLabels receive.
const QString ServiceCaptions[ServiceCount] = {"EmailAces",   "1ShoppingCart", "GetResponse",
                                               "QuickPayPro", "AWeber",        "AutoresponderPlus"};

// The captions of lbl1 .. lbl6 per service.
QStringList ServiceLabels(int Number) {
    // Number counts from 1, so 2 is 1ShoppingCart, 4 is QuickPayPro and 6 is AutoresponderPlus in
    // ServiceCaptions. The other services share the default captions. Exactly six captions must
    // come back, because ServiceClick indexes all six; it sets the seventh label itself.
    QString first = Number == 2 ? "Merchant ID:" : Number == 4 ? "User ID:" : "Account ID:";
    QString second = Number == 2   ? "Default Autoresponder ID:"
                     : Number == 4 ? "List ID:"
                                   : "List or Campaign Name:";
    QString fourth = Number == 6 ? "Action URL of Form:" : "Optional Redirect URL:";
    return {first,
            second,
            "Optional Tracking Mode:",
            fourth,
            "Form Title Text:",
            "Submit Button Title:"};
}

// Places the label at 30 and the field at 190 on the same line, so a page built from these calls
// gets aligned columns. Only the field is returned.
QLineEdit* AddEdit(QWidget* Page, const QString& Name, const QString& Label, int Top,
                   int Width = 420) {
    AddLabel(Page, Label, 30, Top);
    auto* edit = Named(new QLineEdit(Page), Name);
    edit->setGeometry(190, Top, Width, 22);
    return edit;
}

QPlainTextEdit* AddMemo(QWidget* Page, const QString& Name, const QRect& Bounds,
                        const QString& Text) {
    auto* memo = Named(new TMemo(Page), Name);
    memo->setGeometry(Bounds);
    // The texts go into the form as they are: Tab moves on, as in the other fields.
    memo->setTabChangesFocus(true);
    memo->setPlainText(Text);
    return memo;
}

QRadioButton* AddRadio(QWidget* Page, const QString& Name, const QString& Text, int Left, int Top,
                       int Width = 700) {
    auto* radio = Named(new QRadioButton(Text, Page), Name);
    radio->setGeometry(Left, Top, Width, 22);
    return radio;
}

QPushButton* AddButton(QWidget* Page, const QString& Name, const QString& Text,
                       const QRect& Bounds) {
    auto* button = Named(new QPushButton(Text, Page), Name);
    button->setGeometry(Bounds);
    return button;
}

// Numbers the radios 1, 2, 3 and so on in list order. Chosen casts such a number straight to an
// enum and SelectInGroup goes the other way, so reordering a list changes the meaning of the
// settings. The page owns the group and deletes it.
QButtonGroup* Group(QWidget* Page, std::initializer_list<QRadioButton*> Radios) {
    auto* group = new QButtonGroup(Page);
    int id = 1;
    for (QRadioButton* radio : Radios)
        group->addButton(radio, id++);
    return group;
}

// The radio of that number selected, or none of them when the number is out of range.
void SelectInGroup(QButtonGroup* Group, int Number) {
    // QButtonGroup::button gives null for an id that no radio has. Checking the radio emits
    // toggled when its state changes, so the connected handlers update their fields just as after
    // a click.
    if (QAbstractButton* chosen = Group->button(Number)) {
        chosen->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked radio be unchecked, so exclusivity is lifted
    // while all of them are cleared and then restored.
    Group->setExclusive(false);
    for (QAbstractButton* radio : Group->buttons())
        radio->setChecked(false);
    Group->setExclusive(true);
}

template <typename Choice> Choice Chosen(const QButtonGroup* Group) {
    // checkedId is -1 when nothing is selected, and this becomes 0. No radio has id 0, so
    // SelectInGroup given that 0 clears the group again and the "none" state survives a round
    // trip.
    return Choice(std::max(Group->checkedId(), 0));
}

} // namespace

// The order matters: FormCreate uses ntbMain, the account labels and edtOutput, which exist only
// after BuildWizard. The dialog callback captures the form rather than a folder, so each call
// starts from the value FolderPickerStart has at that moment.
TfrmMain::TfrmMain(QWidget* Parent) : TShellForm(ProgramData, Parent) {
    ChooseFile = [this](TFileDialogKind Kind, const QString& Title, const QString& Filter) {
        return ShowFileDialog(this, Kind, Title, Filter, FolderPickerStart);
    };
    BuildButtons();
    BuildWizard();
    FormCreate();
}

// The wizard's controls are still alive here, since Qt deletes child widgets later, in the base
// class destructors. A virtual call from a destructor goes no further than this class, so an
// override in a derived class would not run.
TfrmMain::~TfrmMain() {
    FormDestroy();
}

void TfrmMain::FormCreate() {
    TShellForm::FormCreate();
    ntbMain->setCurrentIndex(PageWelcome);
    // Gives the account page the captions of the first service, which is the one BuildAccountPage
    // checks.
    ServiceClick(1);
    // AppPath is joined without a separator, here and in cbxProgressChange, so it has to end with
    // one. The folder picker starts at the same default location.
    edtOutput->setText(AppPath + "Output");
    FolderPickerStart = edtOutput->text();
}

void TfrmMain::FormResize() {
    TShellForm::FormResize();
    // The label is null until BuildWelcomePage has run, and the test lets a resize arrive before
    // that. The width leaves 10 pixels on each side: a frame 810 wide gives a label of 790.
    if (lblWellcome)
        lblWellcome->setGeometry(10, 10, frameGeometry().width() - 20, 120);
}

void TfrmMain::BuildButtons() {
    btnStart = Named(new QPushButton("Start Wizard", panButtons), "btnStart");
    btnLoad = Named(new QPushButton("Load Configuration", panButtons), "btnLoad");
    btnSave = Named(new QPushButton("Save Configuration", panButtons), "btnSave");
    // The three buttons go in at positions 2, 3 and 4 of the shell's button bar, after the items
    // at 0 and 1. Raising the index keeps them in the order of the list.
    int at = 2;
    for (QPushButton* button : {btnStart, btnLoad, btnSave})
        ButtonBarLayout()->insertWidget(at++, button);
    connect(btnStart, &QPushButton::clicked, this, &TfrmMain::btnStartClick);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmMain::btnLoadClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmMain::btnSaveClick);
}

void TfrmMain::BuildWizard() {
    auto* area = new QVBoxLayout(ProgramArea());
    area->setContentsMargins(0, 0, 0, 0);
    ntbMain = Named(new QStackedWidget(ProgramArea()), "ntbMain");
    // A braced list is evaluated from left to right, so the pages are both built and added in
    // TPage order. Each page is created without a parent; addWidget makes the stack its owner.
    for (QWidget* page :
         {BuildWelcomePage(), BuildSourcePage(), BuildAccountPage(), BuildPastePage(),
          BuildDomainPage(), BuildMessagesPage(), BuildAfterSuccessPage(), BuildOutputPage()})
        ntbMain->addWidget(page);
    // Connected only after the pages are in. Adding the first page to an empty stack makes it
    // current and emits currentChanged, and ntbMainPageChanged would then use btnBack and btnNext
    // while they are still null.
    connect(ntbMain, &QStackedWidget::currentChanged, this, &TfrmMain::ntbMainPageChanged);
    area->addWidget(ntbMain, 1);

    panWizard = Named(new QWidget(ProgramArea()), "panWizard");
    panWizard->setFixedHeight(37);
    auto* buttons = new QHBoxLayout(panWizard);
    btnBack = Named(new QPushButton("Back", panWizard), "btnBack");
    btnNext = Named(new QPushButton("Next", panWizard), "btnNext");
    buttons->addStretch();
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    connect(btnBack, &QPushButton::clicked, this, &TfrmMain::btnBackClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmMain::btnNextClick);
    // The Back and Next bar stays out of sight on the welcome page until btnStartClick shows it.
    panWizard->hide();
    area->addWidget(panWizard);
}

QWidget* TfrmMain::BuildWelcomePage() {
    auto* page = Named(new QWidget, "Wellcome");
    lblWellcome = Named(
        AddLabel(page,
                 "The form wizard guides you step by step in the configuration of  your custom "
                 "web component. It includes templates of famous autoresponders services beside "
                 "the ability of use forms produced by forms generators.",
                 10, 10, 780),
        "lblWellcome");
    lblWellcome->setWordWrap(true);
    lblWellcome->setFixedHeight(120);
    lblWellcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return page;
}

QWidget* TfrmMain::BuildSourcePage() {
    auto* page = Named(new QWidget, "1");
    AddHeading(page, "Step 1: Choose your favorite form setup", HeadingWidth);
    rbtTemplate = AddRadio(page, "rbtTemplate",
                           "Use default templates for popular autoresponder services", 30, 60);
    rbtcustom = AddRadio(page, "rbtcustom",
                         "Paste html code from your custom autoresponder service", 30, 90);
    // The returned group is not kept, because this choice is not read as a number: the code asks
    // rbtTemplate directly.
    Group(page, {rbtTemplate, rbtcustom});
    rbtTemplate->setChecked(true);
    return page;
}

QWidget* TfrmMain::BuildAccountPage() {
    auto* page = Named(new QWidget, "1a");
    AddHeading(page, "Form Setup: Enter your account info", HeadingWidth);
    AddLabel(page, "Autoresponder service", 30, 50, 300);
    grpService = new QButtonGroup(page);
    for (int i = 0; i < ServiceCount; ++i) {
        // Three radios to a row, 180 pixels apart across and 26 down. For i = 4 that is column 1
        // of row 1, so left is 30 + 180 = 210 and top is 74 + 26 = 100.
        opt[i] = AddRadio(page, "opt" + QString::number(i + 1), ServiceCaptions[i],
                          30 + (i % 3) * 180, 74 + (i / 3) * 26, 170);
        grpService->addButton(opt[i], i + 1);
        // Listening to toggled rather than clicked makes a selection set from code update the
        // captions too. The signal also comes from the radio that is switched off, hence the test
        // of On.
        connect(opt[i], &QRadioButton::toggled, this, [this, i](bool On) {
            if (On)
                ServiceClick(i + 1);
        });
    }
    // The last service is not offered to the user, but its radio stays in the group, so
    // SelectInGroup can still select it when settings are applied.
    opt[ServiceCount - 1]->hide();
    AddLabel(page, "Account", 30, 130);
    // Seven rows are made although most services use six; ServiceClick shows or hides the last
    // one. The "Field n" captions are placeholders that it replaces.
    for (int i = 0; i < 7; ++i) {
        int top = 154 + i * 28;
        lbl[i] = Named(AddLabel(page, "Field " + QString::number(i + 1), 30, top, 200),
                       "lbl" + QString::number(i + 1));
        edit[i] = Named(new QLineEdit(page), "edit" + QString::number(i + 1));
        edit[i]->setGeometry(240, top, 400, 22);
    }
    // Indexes 4 and 5 are the rows captioned "Form Title Text:" and "Submit Button Title:" for
    // every service.
    edit[4]->setText("Register for Our E-mail List");
    edit[5]->setText("Sign Me Up!");
    // Must come after the loop above: checking the radio runs ServiceClick at once, and that uses
    // all seven labels and fields.
    opt[0]->setChecked(true);
    return page;
}

QWidget* TfrmMain::BuildPastePage() {
    auto* page = Named(new QWidget, "1b");
    AddHeading(page, "Paste html code from your custom autoresponder service", HeadingWidth);
    AddLabel(page, "Form HTML:", 30, 50);
    memForm = AddMemo(page, "memForm", QRect(30, 74, 740, 230), "<!-- Paste Form HTML Here -->");
    memForm->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    bsSkinButton1 =
        AddButton(page, "bsSkinButton1", "Paste From Clipboard", QRect(30, 312, 170, 26));
    connect(bsSkinButton1, &QPushButton::clicked, this, &TfrmMain::bsSkinButton1Click);
    return page;
}

QWidget* TfrmMain::BuildDomainPage() {
    auto* page = Named(new QWidget, "2");
    AddHeading(page, "Step 2: Domain and Form Info", HeadingWidth);
    QLabel* hint = AddLabel(page,
                            "Enter your domain without the http:// prefix, for example "
                            "www.mysite.com. Do not append any directory names to the base "
                            "domain name .",
                            30, 48, 740);
    hint->setWordWrap(true);
    hint->setFixedHeight(32);
    edtDomain = AddEdit(page, "edtDomain", "Domain:", 86);
    edtOutput = AddEdit(page, "edtOutput", "Output Location:", 114);
    btnBrowseOutput = AddButton(page, "btnBrowseOutput", "Browse", QRect(620, 113, 80, 24));
    edtFormName = AddEdit(page, "edtFormName", "Form Name:", 142, 200);
    edtFormName->setText("Form1");
    edtWidth = AddEdit(page, "edtWidth", "Stage Width:", 170, 80);
    edtWidth->setText("450");
    edtHeight = AddEdit(page, "edtHeight", "Stage Height:", 198, 80);
    edtHeight->setText("150");
    rbtAjax = AddRadio(page, "rbtAjax", "Silent interaction", 30, 228);
    lblAjax = Named(AddLabel(page,
                             "Form will be posted using modern Ajax technology, user don't leave "
                             "your site while the autoresponder process the request but you "
                             "can't track your client's IP address.",
                             50, 250, 720),
                    "lblAjax");
    rbtNormal = AddRadio(page, "rbtNormal", "Normal Interaction", 30, 288);
    lblNormal = Named(AddLabel(page,
                               "Form will be posted in the traditional way,  you will be "
                               "redirected to your autoresponder site. Should be used if your "
                               "autoresponder give you the feature to save the client's IP "
                               "address.",
                               50, 310, 720),
                      "lblNormal");
    for (QLabel* label : {lblAjax, lblNormal}) {
        label->setWordWrap(true);
        label->setFixedHeight(36);
    }
    // Silent interaction gets number 1 and normal interaction 2, which CurrentSettings casts to
    // TPostType.
    grpPostType = Group(page, {rbtAjax, rbtNormal});
    rbtAjax->setChecked(true);
    connect(btnBrowseOutput, &QPushButton::clicked, this, &TfrmMain::btnBrowseOutputClick);
    return page;
}

QWidget* TfrmMain::BuildMessagesPage() {
    auto* page = Named(new QWidget, "3");
    AddHeading(page, "Step 3: Enter text to display in various messages or prompts", HeadingWidth);
    AddLabel(page, "Avalilable progress bars:", 30, 50, 170);
    cbxProgress = Named(new QComboBox(page), "cbxProgress");
    cbxProgress->addItems(ProgressPictures());
    cbxProgress->setGeometry(200, 50, 150, 22);
    RxGIFAnimator1 = Named(new TClickLabel(page), "RxGIFAnimator1");
    RxGIFAnimator1->setGeometry(360, 48, 200, 34);
    RxGIFAnimator1->setAlignment(Qt::AlignCenter);
    RxGIFAnimator1->hide();
    // One movie serves all the pictures: cbxProgressChange only gives it another file. The form
    // owns it, since QLabel::setMovie does not take ownership.
    ProgressMovie = new QMovie(this);
    btnInsert = AddButton(page, "btnInsert", "Insert progress bar", QRect(580, 48, 170, 26));
    btnInsert->setEnabled(false);
    AddLabel(page, "Optional waiting message while contacting server:", 30, 84, 400);
    memWaiting = AddMemo(page, "memWaiting", QRect(30, 106, 740, 50), "Contacting server...");
    AddLabel(page, "Missing name prompt:", 30, 162, 400);
    memName = AddMemo(page, "memName", QRect(30, 184, 740, 44), "Please enter your name.");
    AddLabel(page, "Missing or invalid e-mail prompt:", 30, 234, 400);
    // The text comes from a default-constructed TOptinSettings, so the form and the settings start
    // with the same wording. The success and error texts on the next page do the same.
    memMail = AddMemo(page, "memMail", QRect(30, 256, 740, 44), TOptinSettings().MissingEmail);
    // Connected after the list is filled. Adding items to an empty combo box selects the first one
    // and emits this signal, and the handler needs ProgressMovie and btnInsert, which did not
    // exist at that point.
    connect(cbxProgress, &QComboBox::currentIndexChanged, this, &TfrmMain::cbxProgressChange);
    connect(btnInsert, &QPushButton::clicked, this, &TfrmMain::btnInsertClick);
    connect(RxGIFAnimator1, &TClickLabel::clicked, this, &TfrmMain::gifBannerClick);
    return page;
}

QWidget* TfrmMain::BuildAfterSuccessPage() {
    auto* page = Named(new QWidget, "4");
    AddHeading(page, "Step 4: Describe what to show after a successful post of your form",
               HeadingWidth);
    rbtDisplayOk = AddRadio(page, "rbtDisplayOk", "Display a text message:", 30, 50);
    memTextOk = AddMemo(page, "memTextOk", QRect(50, 74, 720, 44), TOptinSettings().TextOk);
    rbtOverlay = AddRadio(page, "rbtOverlay", "Overlay a web page", 30, 124);
    edtURLOverlay = AddEdit(page, "edtURLOverlay", "Page URL:", 148);
    edtWidthOverlay = AddEdit(page, "edtWidthOverlay", "Width:", 174, 80);
    edtHeightOverlay = AddEdit(page, "edtHeightOverlay", "Height:", 200, 80);
    rbtImage = AddRadio(page, "rbtImage", "Display an image", 30, 228);
    edtImageOk = AddEdit(page, "edtImageOk", "Image:", 252);
    btnBrowseImageOk = AddButton(page, "btnBrowseImageOk", "Browse", QRect(620, 251, 80, 24));
    AddLabel(page, "Error message:", 30, 282);
    memErrorMsg = AddMemo(page, "memErrorMsg", QRect(50, 304, 720, 44), TOptinSettings().ErrorMsg);
    // The numbers are 1 for text, 2 for overlay and 3 for image, and must match TAfterSuccess.
    grpAfterSuccess = Group(page, {rbtDisplayOk, rbtOverlay, rbtImage});
    connect(rbtDisplayOk, &QRadioButton::toggled, this, &TfrmMain::rbtDisplayOkClick);
    connect(rbtOverlay, &QRadioButton::toggled, this, &TfrmMain::rbtOverlayClick);
    connect(rbtImage, &QRadioButton::toggled, this, &TfrmMain::rbtImageClick);
    connect(btnBrowseImageOk, &QPushButton::clicked, this, &TfrmMain::btnBrowseImageOkClick);
    // Done last, with the handlers connected and every field created, so that this check also
    // disables the overlay and image fields through EnableAfterSuccessFields.
    rbtDisplayOk->setChecked(true);
    return page;
}

QWidget* TfrmMain::BuildOutputPage() {
    auto* page = Named(new QWidget, "Save");
    AddHeading(page,
               "Congratulations! You are ready to use your form. Select what you want to "
               "do with your form code.",
               HeadingWidth);
    rbtSaveWeb = AddRadio(page, "rbtSaveWeb", "Save as web page", 30, 56);
    edtFilename = AddEdit(page, "edtFilename", "Output filename:", 82);
    edtFilename->setText("zarvelform.htm");
    rbtClipboard = AddRadio(page, "rbtClipboard",
                            "Place code in your clipboard to paste in your html editor", 30, 112);
    rbtWPPlugin = AddRadio(page, "rbtWPPlugin", "Save as Wordpress plugin", 30, 140);
    rbtWPWidget = AddRadio(page, "rbtWPWidget", "Save as Wordpress sidebar widget", 30, 168);
    lblWPBlog = AddLabel(page, " Wordpress folder:", 30, 196);
    edtWPBlog = Named(new QLineEdit("OptinBlog", page), "edtWPBlog");
    edtWPBlog->setGeometry(190, 196, 420, 22);
    // The WordPress choices are hidden but still join the group below as numbers 3 and 4. This
    // keeps the numbering complete, and applied settings can still select them.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{rbtWPPlugin, rbtWPWidget, lblWPBlog, edtWPBlog})
        hidden->hide();
    edtWPBlog->setEnabled(false);
    btnFinish = AddButton(page, "btnFinish", "Finish", QRect(690, 300, 80, 28));
    grpOutput = Group(page, {rbtSaveWeb, rbtClipboard, rbtWPPlugin, rbtWPWidget});
    // All four radios share one handler, which works out both fields from the whole group. It runs
    // only for the radio being switched on, so once per change.
    for (QAbstractButton* radio : grpOutput->buttons())
        connect(radio, &QAbstractButton::toggled, this, [this](bool On) {
            if (On)
                rbtWPPluginClick();
        });
    rbtSaveWeb->setChecked(true);
    connect(btnFinish, &QPushButton::clicked, this, &TfrmMain::btnFinishClick);
    return page;
}

void TfrmMain::Inform(const QString& Text) {
    msgMain->MessageDlg(Text, mtInformation, mbOK);
}

// Can be pressed in the middle of the wizard as well: it goes back to the first step and keeps
// everything entered so far.
void TfrmMain::btnStartClick() {
    panWizard->show();
    ntbMain->setCurrentIndex(PageSource);
    btnBack->setEnabled(false);
    btnNext->setEnabled(true);
}

// Tells whether the given page may be left, and informs the user of the first problem found. It is
// not a pure test: on the domain page it also writes the trimmed domain back into the field. Pages
// without required fields pass.
bool TfrmMain::CheckPage(int Page) {
    auto requireEdit = [this](int Index) {
        if (!TrimControls(edit[Index]->text()).isEmpty())
            return true;
        // The message uses the caption currently shown, so it fits the chosen service: "Merchant
        // ID:" gives "Please provide a valid Merchant ID." Since text() returns a copy, the label
        // keeps its colon.
        Inform("Please provide a valid " + lbl[Index]->text().remove(u':') + ".");
        return false;
    };
    switch (Page) {
    case PageAccount:
        // The second field is checked only when the first one passes, so the user gets one message
        // at a time.
        return requireEdit(0) && requireEdit(1);
    case PageDomain: {
        const QString domain = TrimControls(edtDomain->text());
        if (domain.isEmpty() || !domain.contains(u'.') ||
            domain.contains(QRegularExpression(QStringLiteral("\\s")))) {
            Inform("Please provide a valid Domain.");
            return false;
        }
        // Blanks around the domain typed or pasted would end up in the form.
        edtDomain->setText(domain);
        // The name becomes the WordPress form file in the plug-in's "forms" folder.
        if (!IsFormFileName(edtFormName->text())) {
            Inform("Please provide a valid Form Name: it names the form's file, so it may not be "
                   "blank or contain \"/\" or \"\\\".");
            return false;
        }
        return true;
    }
    case PageAfterSuccess:
        if (rbtOverlay->isChecked() && edtURLOverlay->text().isEmpty()) {
            Inform("Please provide a valid Page URL.");
            return false;
        }
        // isFile is false for an empty path, a missing file and a folder, so one test covers all
        // three.
        if (rbtImage->isChecked() && !QFileInfo(edtImageOk->text()).isFile()) {
            Inform("Please provide a valid image path.");
            return false;
        }
        return true;
    default:
        return true;
    }
}

void TfrmMain::btnNextClick() {
    int page = ntbMain->currentIndex();
    // The first and last pages are excluded before CheckPage is called. The output page has no
    // successor, and the welcome page is left through btnStartClick.
    if (page == PageWelcome || page == PageOutput || !CheckPage(page))
        return;
    // The account and paste pages are alternatives. Template goes 1, 2, 4 and pasted HTML goes 1,
    // 3, 4 in TPage numbers; after that each step is the next page.
    if (page == PageSource)
        ntbMain->setCurrentIndex(rbtTemplate->isChecked() ? PageAccount : PagePaste);
    else if (page == PageAccount || page == PagePaste)
        ntbMain->setCurrentIndex(PageDomain);
    else
        ntbMain->setCurrentIndex(page + 1);
}

// Mirrors btnNextClick, asking rbtTemplate again which branch leads back from the domain page.
// Nothing is checked on the way back, so an incomplete page can be left. On the welcome and source
// pages it does nothing.
void TfrmMain::btnBackClick() {
    int page = ntbMain->currentIndex();
    if (page == PageAccount || page == PagePaste)
        ntbMain->setCurrentIndex(PageSource);
    else if (page == PageDomain)
        ntbMain->setCurrentIndex(rbtTemplate->isChecked() ? PageAccount : PagePaste);
    else if (page > PageDomain)
        ntbMain->setCurrentIndex(page - 1);
}

void TfrmMain::ntbMainPageChanged() {
    int page = ntbMain->currentIndex();
    // The choice of posting method is offered only for templates. It is set on every entry to the
    // page, because the user may have gone back and changed the source.
    if (page == PageDomain)
        for (QWidget* w : std::initializer_list<QWidget*>{rbtAjax, rbtNormal, lblAjax, lblNormal})
            w->setVisible(rbtTemplate->isChecked());
    btnBack->setEnabled(page != PageSource);
    btnNext->setEnabled(page != PageOutput);
}

// Changes captions and visibility only. What was typed stays in the fields when the service
// changes, and ApplySettings relies on this when it fills them before selecting the service.
void TfrmMain::ServiceClick(int Number) {
    QStringList captions = ServiceLabels(Number);
    for (int i = 0; i < 6; ++i) {
        lbl[i]->setText(captions[i]);
        lbl[i]->show();
        edit[i]->show();
    }
    bool seventh = Number == 6;
    if (seventh)
        lbl[6]->setText("Optional Notification Email:");
    lbl[6]->setVisible(seventh);
    edit[6]->setVisible(seventh);
}

void TfrmMain::bsSkinButton1Click() {
    // Replaces the whole memo rather than inserting at the caret. A clipboard without text yields
    // an empty string, which clears the memo.
    memForm->setPlainText(QGuiApplication::clipboard()->text());
}

void TfrmMain::btnBrowseOutputClick() {
    QString folder = ChooseFile(TFileDialogKind::Folder, "Select folder", QString());
    if (folder.isEmpty())
        return;
    edtOutput->setText(folder);
    FolderPickerStart = folder;
}

void TfrmMain::cbxProgressChange() {
    // Entry 0 of the list stands for no picture, and -1 means that nothing is selected.
    bool picture = cbxProgress->currentIndex() > 0;
    // Stopped first in every case, so the former picture does not go on playing when none is
    // chosen or the new file is not valid.
    ProgressMovie->stop();
    if (picture) {
        // The shipped pictures are named in lower case, as the generator copies them.
        QString file = AppPath + "progress/" + cbxProgress->currentText().toLower() + ".gif";
        ProgressMovie->setFileName(file);
        if (ProgressMovie->isValid()) {
            RxGIFAnimator1->setMovie(ProgressMovie);
            ProgressMovie->start();
        } else {
            // Setting a text replaces the movie the label showed before.
            RxGIFAnimator1->setText("Picture not found");
        }
    }
    RxGIFAnimator1->setVisible(picture);
    // isHidden reports just the label's own setting from the line above. isVisible would also be
    // false whenever the page or the window is not on screen.
    btnInsert->setEnabled(!RxGIFAnimator1->isHidden());
}

void TfrmMain::btnInsertClick() {
    if (cbxProgress->currentIndex() <= 0)
        return;
    // With a selection, the tag goes in front of it and the selected text is kept.
    QString before = memWaiting->toPlainText().left(memWaiting->textCursor().selectionStart());
    // The memo becomes a single line, so the caret's position has to be recounted. For
    // "Contacting", a line break and "server" with the caret before "server", before has 11
    // characters, one of them a break. That makes at 10, and the tag lands between the two words.
    QString text = memWaiting->toPlainText().remove(u'\n').remove(u'\r');
    // The caret's place in the text once its line breaks are gone.
    qsizetype at = before.size() - before.count(u'\n') - before.count(u'\r');
    QString name = cbxProgress->currentText().toLower();
    memWaiting->setPlainText(text.left(at) + "<img src='" + name + ".gif" + "' />" + text.mid(at));
    // The caret ends up at the start, so another click without moving it puts the next tag in
    // front of this one.
    QTextCursor cursor = memWaiting->textCursor();
    cursor.setPosition(0);
    memWaiting->setTextCursor(cursor);
    Inform("Please be certain to ftp both zarvel.php and " + name + ".gif to your web server.");
}

// Exactly the fields of the given choice are enabled and those of the other two disabled. The
// error message is left out because it does not depend on the choice.
void TfrmMain::EnableAfterSuccessFields(TAfterSuccess Chosen) {
    memTextOk->setEnabled(Chosen == TAfterSuccess::Text);
    for (QWidget* w :
         std::initializer_list<QWidget*>{edtURLOverlay, edtWidthOverlay, edtHeightOverlay})
        w->setEnabled(Chosen == TAfterSuccess::Overlay);
    edtImageOk->setEnabled(Chosen == TAfterSuccess::Image);
    btnBrowseImageOk->setEnabled(Chosen == TAfterSuccess::Image);
}

// Like the two handlers after it, this is connected to toggled, which also fires when the radio is
// switched off. The test keeps the radio being left from enabling its own fields again.
void TfrmMain::rbtDisplayOkClick() {
    if (rbtDisplayOk->isChecked())
        EnableAfterSuccessFields(TAfterSuccess::Text);
}

void TfrmMain::rbtOverlayClick() {
    if (rbtOverlay->isChecked())
        EnableAfterSuccessFields(TAfterSuccess::Overlay);
}

void TfrmMain::rbtImageClick() {
    if (rbtImage->isChecked())
        EnableAfterSuccessFields(TAfterSuccess::Image);
}

void TfrmMain::btnBrowseImageOkClick() {
    QString file = ChooseFile(TFileDialogKind::Open, "Open file", ImageFilter);
    // A cancelled dialog keeps the earlier path. The absolute form stays valid whatever the
    // current folder is.
    if (!file.isEmpty())
        edtImageOk->setText(QFileInfo(file).absoluteFilePath());
}

// Runs for every output choice, not just the plug-in. With the clipboard selected, both fields are
// disabled.
void TfrmMain::rbtWPPluginClick() {
    edtWPBlog->setEnabled(rbtWPPlugin->isChecked() || rbtWPWidget->isChecked());
    edtFilename->setEnabled(rbtSaveWeb->isChecked());
}

// Takes a snapshot of the controls as they are, without checking them. The enum values are the
// group numbers, or 0 where no radio is selected.
TOptinSettings TfrmMain::CurrentSettings() const {
    TOptinSettings s;
    s.UseTemplate = rbtTemplate->isChecked();
    s.FormHTML = MemoText(memForm);
    for (int i = 0; i < 7; ++i)
        s.Edit[i] = edit[i]->text();
    s.Service = Chosen<TService>(grpService);
    s.Domain = edtDomain->text();
    s.OutputPath = edtOutput->text();
    s.FormName = edtFormName->text();
    s.Width = edtWidth->text();
    s.Height = edtHeight->text();
    s.PostType = Chosen<TPostType>(grpPostType);
    s.Waiting = MemoText(memWaiting);
    s.MissingName = MemoText(memName);
    s.MissingEmail = MemoText(memMail);
    s.SelectedOk = Chosen<TAfterSuccess>(grpAfterSuccess);
    s.TextOk = MemoText(memTextOk);
    s.URLOverlay = edtURLOverlay->text();
    s.WidthOverlay = edtWidthOverlay->text();
    s.HeightOverlay = edtHeightOverlay->text();
    s.ImageOk = edtImageOk->text();
    s.ErrorMsg = MemoText(memErrorMsg);
    s.SelectedOutput = Chosen<TOutputKind>(grpOutput);
    s.Filename = edtFilename->text();
    s.WPBlog = edtWPBlog->text();
    return s;
}

void TfrmMain::ApplySettings(const TOptinSettings& S) {
    SetMemoText(memForm, S.FormHTML);
    for (int i = 0; i < 7; ++i)
        edit[i]->setText(S.Edit[i]);
    // Selecting another service runs ServiceClick, which updates the captions and shows or hides
    // the seventh field but leaves the texts just set.
    SelectInGroup(grpService, int(S.Service));
    edtDomain->setText(S.Domain);
    edtOutput->setText(S.OutputPath);
    edtWidth->setText(S.Width);
    edtHeight->setText(S.Height);
    SetMemoText(memWaiting, S.Waiting);
    SetMemoText(memName, S.MissingName);
    SetMemoText(memMail, S.MissingEmail);
    // The radio's handler enables the matching fields. The texts that follow are set either way,
    // since setText also works on a disabled field.
    SelectInGroup(grpAfterSuccess, int(S.SelectedOk));
    SetMemoText(memTextOk, S.TextOk);
    edtURLOverlay->setText(S.URLOverlay);
    edtWidthOverlay->setText(S.WidthOverlay);
    edtHeightOverlay->setText(S.HeightOverlay);
    edtImageOk->setText(S.ImageOk);
    SetMemoText(memErrorMsg, S.ErrorMsg);
    SelectInGroup(grpOutput, int(S.SelectedOutput));
    edtFilename->setText(S.Filename);
    edtWPBlog->setText(S.WPBlog);
    SelectInGroup(grpPostType, int(S.PostType));
}

void TfrmMain::btnFinishClick() {
    // FinishOptinForm gets a copy of the settings and does not touch the controls; its result says
    // what is left to do here. The clipboard is filled before the messages are shown, and these
    // appear in the order of the list.
    TFinishResult r = FinishOptinForm(CurrentSettings(), AppPath);
    if (r.SetClipboard)
        QGuiApplication::clipboard()->setText(r.Clipboard);
    for (const TOptinMessage& m : r.Messages)
        msgMain->MessageDlg(m.Text, m.Type, mbOK);
}

bool TfrmMain::SaveConfiguration(const QString& FileName) {
    // The :: is needed because this method hides the free function of the same name, which takes
    // the settings as a second argument.
    return ::SaveConfiguration(FileName, CurrentSettings());
}

bool TfrmMain::LoadConfiguration(const QString& FileName) {
    // Starting from the current settings means that whatever the load does not set keeps its
    // present value. On failure the copy is dropped and the controls stay as they were.
    TOptinSettings s = CurrentSettings();
    if (!::LoadConfiguration(FileName, s))
        return false;
    ApplySettings(s);
    return true;
}

void TfrmMain::btnSaveClick() {
    QString file = ChooseFile(TFileDialogKind::Save, "Save file", SettingsFilter);
    if (file.isEmpty())
        return;
    if (SaveConfiguration(file))
        Inform("Configuration saved successfully!");
    else
        msgMain->MessageDlg("Can't write the file " + file, mtError, mbOK);
}

void TfrmMain::btnLoadClick() {
    QString file = ChooseFile(TFileDialogKind::Open, "Open file", SettingsFilter);
    if (file.isEmpty())
        return;
    if (LoadConfiguration(file))
        Inform("Configuration loaded successfully!");
    else
        msgMain->MessageDlg("Can't read the file " + file, mtError, mbOK);
}
