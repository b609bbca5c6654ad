/*
 * Builds the dialog for adding or editing a coupon and sends its requests through the main form.
 * It starts in add mode; ShowCoupon fills it from a server record and switches it to edit mode
 * through the window title, which EditMode reads back. Ok checks the fields, collects them into a
 * TCouponFields and sends that, while Generate tries random codes until the server knows none like
 * it. The window can be closed while a request is running, so FClosed is set on closing and the
 * code after a request looks at it before it shows anything.
 */
#include "FCoupon.h"

#include "FMain.h"
#include "UWidgets.h"
#include "platform/Memo.h"
#include "platform/MessageDialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <climits>
#include <tuple>

namespace {

// False for text that is not a whole number or does not fit an int. Value is overwritten with 0 in
// that case, so only the result tells a real 0 from a failure.
bool ReadWholeNumber(const QString& Text, int& Value) {
    bool ok = false;
    Value = Text.toInt(&ok);
    return ok;
}

// "YYYY-MM-DD" as the server writes it; the date itself, so no date order can swap its parts.
QDate ReadServerDate(const QString& Text) {
    const QStringList parts = Text.split(u'-');
    int year = 0, month = 0, day = 0;
    if (parts.size() != 3 || !ReadWholeNumber(parts[0], year) ||
        !ReadWholeNumber(parts[1], month) || !ReadWholeNumber(parts[2], day))
        return {};
    // An impossible date such as 30 February gives an invalid QDate, like the empty one returned
    // above, so the caller needs just one isValid check.
    return QDate(year, month, day);
}

QString Unquoted(QString Piece) {
    return Piece.remove(u'"');
}

} // namespace

// The loop includes N itself, so the code has N + 1 letters: RandomCode(5) gives six. bounded(25)
// runs from 0 to 24, which makes the letters A to Y.
QString RandomCode(int N) {
    QString code;
    for (int i = 0; i <= N; ++i)
        code += QChar(u'A' + QRandomGenerator::global()->bounded(25));
    return code;
}

// The main form is both the Qt parent, which owns the dialog, and the reference through which
// requests and messages go.
TfrmCoupon::TfrmCoupon(TfrmMain& Main) : QDialog(&Main), FMain(Main) {
    setObjectName("frmCoupon");
    setWindowTitle("Add Coupon");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* page = new QVBoxLayout(this);
    page->addWidget(BuildGeneral());
    page->addWidget(BuildExpiration());
    page->addWidget(BuildRedirect());
    QBoxLayout* buttons = DialogButtonRow(btnOk, "Ok", btnCancel, "Cancel");
    lblStatus = Named(new QLabel, "lblStatus");
    buttons->insertWidget(0, lblStatus);
    page->addLayout(buttons);
    // finished comes after Ok, Cancel and the close button in the title bar alike. Nothing here
    // sets FClosed back, so a dialog object serves for one showing.
    connect(this, &QDialog::finished, this, [this] { FClosed = true; });
    // Else the first button after the name, "Generate", would take Enter.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TfrmCoupon::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmCoupon::btnCancelClick);
    connect(btnGenCode, &QPushButton::clicked, this, &TfrmCoupon::btnGenCodeClick);
}

QWidget* TfrmCoupon::BuildGeneral() {
    auto* group = new QGroupBox("General");
    auto* form = new QFormLayout(group);
    edtCouponName = Named(new QLineEdit, "edtCouponName");
    edtCouponCode = Named(new QLineEdit, "edtCouponCode");
    btnGenCode = Named(new QPushButton("Generate"), "btnGenCode");
    auto* code = new QHBoxLayout;
    code->addWidget(edtCouponCode, 1);
    code->addWidget(btnGenCode);
    form->addRow("Coupon Name:", edtCouponName);
    form->addRow("Coupon Code:", code);
    return group;
}

QWidget* TfrmCoupon::BuildExpiration() {
    auto* group = new QGroupBox("Expiration Settings");
    auto* box = new QVBoxLayout(group);
    chkEpired = Named(new QCheckBox("Expired"), "chkEpired");
    rbtOneUse = Named(new QRadioButton("One Time Use"), "rbtOneUse");
    rbtByDays = Named(new QRadioButton("By "), "rbtByDays");
    rbtByDate = Named(new QRadioButton("By this date"), "rbtByDate");
    edtDays = Named(new QSpinBox, "edtDays");
    // The spin box cuts a value to its range and Qt's default ends at 99. The wide range keeps any
    // count a record may hold, except that a negative one becomes 0.
    edtDays->setRange(0, INT_MAX);
    edtDays->setValue(1);
    edtDate = NewDateField("edtDate");
    // Qt gives a calendar widget only to a date field with its popup switched on, so NewDateField
    // has to do that or this call goes through null.
    edtDate->calendarWidget()->setFirstDayOfWeek(Qt::Sunday);
    // The ids 1 to 3 are the expiry types as the record stores them. Changing an id would change
    // the meaning of saved coupons.
    FExpiryGroup = new QButtonGroup(this);
    FExpiryGroup->addButton(rbtOneUse, 1);
    FExpiryGroup->addButton(rbtByDays, 2);
    FExpiryGroup->addButton(rbtByDate, 3);
    rbtOneUse->setChecked(true);
    auto* days = new QHBoxLayout;
    days->addWidget(rbtByDays);
    days->addWidget(edtDays);
    days->addWidget(new QLabel("day(s)"));
    days->addStretch(1);
    auto* date = new QHBoxLayout;
    date->addWidget(rbtByDate);
    date->addWidget(edtDate);
    date->addStretch(1);
    box->addWidget(chkEpired);
    box->addWidget(rbtOneUse);
    box->addLayout(days);
    box->addLayout(date);
    return group;
}

QWidget* TfrmCoupon::BuildRedirect() {
    auto* group = new QGroupBox("Redirect URL");
    auto* form = new QFormLayout(group);
    edtURL = Named(new QLineEdit, "edtURL");
    bsSkinButton2 = Named(new QPushButton("Browse"), "bsSkinButton2");
    memComments = Named(new TMemo, "memComments");
    memComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memComments->setTabChangesFocus(true); // Tab goes on to Ok, as in every other field
    auto* url = new QHBoxLayout;
    url->addWidget(edtURL, 1);
    url->addWidget(bsSkinButton2);
    form->addRow("Discounted Order Page:", url);
    form->addRow("Comments:", memComments);
    return group;
}

// The title is the only place the mode is kept, so this text and the one ShowCoupon sets must stay
// the same.
bool TfrmCoupon::EditMode() const {
    return windowTitle() == "Edit Coupon";
}

QString TfrmCoupon::SelectedExpiryType() const {
    const int id = FExpiryGroup->checkedId();
    // checkedId is -1 when no button is on, which gives an empty type instead of "-1".
    return id > 0 ? QString::number(id) : QString();
}

void TfrmCoupon::SelectExpiryType(const QString& Type) {
    // An exclusive group keeps one button on; a record may select none.
    FExpiryGroup->setExclusive(false);
    // A type that matches no id, such as an empty one, turns all three off, and SelectedExpiryType
    // then returns an empty text again.
    for (QAbstractButton* button : FExpiryGroup->buttons())
        button->setChecked(QString::number(FExpiryGroup->id(button)) == Type);
    FExpiryGroup->setExclusive(true);
}

// Everything that can fail is checked before the first field is changed, so after false the dialog
// is still an untouched one for adding. Only the first record is used, and it needs nine pieces:
// id, code, name, expired, type, days, date, address, comments.
bool TfrmCoupon::ShowCoupon(const QString& Record) {
    const QList<QStringList> records = ReadQuotedRecordList(Record);
    if (records.isEmpty() || records.first().size() < 9)
        return false;
    const QStringList& piece = records.first();
    int days = 0;
    const QDate date = ReadServerDate(Unquoted(piece[6]));
    if (!ReadWholeNumber(Unquoted(piece[5]), days) || !date.isValid())
        return false;
    setWindowTitle("Edit Coupon");
    CouponID = Unquoted(piece[0]);
    // In the record the code comes before the name, the reverse of their order on the form.
    edtCouponCode->setText(piece[1]);
    edtCouponName->setText(piece[2]);
    chkEpired->setChecked(piece[3] == "1");
    SelectExpiryType(piece[4]);
    edtDays->setValue(days);
    edtDate->setDate(date);
    edtURL->setText(piece[7]);
    edtURL->setCursorPosition(0); // a long address shows its start
    // The memo works with \n and the record with CRLF. CollectFields turns the breaks back, so
    // comments saved without a change keep their line ends.
    memComments->setPlainText(QString(piece[8]).replace("\r\n", "\n"));
    return true;
}

// The id is left empty when adding, and CreateDate is today's date in both modes.
TCouponFields TfrmCoupon::CollectFields() const {
    return {.Id = EditMode() ? CouponID : QString(),
            .Code = edtCouponCode->text(),
            .Name = edtCouponName->text(),
            .Expired = chkEpired->isChecked() ? "1" : "0",
            .ExpiryType = SelectedExpiryType(),
            .Days = QString::number(edtDays->value()),
            .ExpiryDate = CouponDate(edtDate->date()),
            .OrderURL = edtURL->text(),
            .Comments = memComments->toPlainText().replace("\n", "\r\n"),
            .CreateDate = CouponDate(QDate::currentDate())};
}

void TfrmCoupon::Warn(const QString& Text) {
    FMain.msgMain->MessageDlg(Text, mtWarning, mbOK);
}

void TfrmCoupon::btnOkClick() {
    // After the message the user types on where the text is missing. A code of
    // blanks would match a visitor's empty code; the script sends visitors
    // only to a web page address.
    for (const auto& [edit, missing, message] :
         {std::tuple{edtCouponName, edtCouponName->text().isEmpty(),
                     "Please provide a Coupon Name."},
          std::tuple{edtCouponCode, edtCouponCode->text().trimmed().isEmpty(),
                     "Please provide a Coupon Code."},
          std::tuple{edtURL, !IsWebPageAddress(edtURL->text()),
                     "Please provide a Discounted Order Page address starting with http:// or "
                     "https://."}})
        if (missing) {
            Warn(message);
            edit->setFocus();
            return;
        }
    // Collected once before the request, so the text checked for unusual characters is the very
    // text sent, even if the user types on meanwhile.
    const TCouponFields fields = CollectFields();
    const QString lacking =
        CharacterOutsideCodePage({fields.Code, fields.Name, fields.OrderURL, fields.Comments});
    if (!lacking.isEmpty())
        return Warn("The coupon cannot hold the character \"" + lacking + "\".");
    const bool editing = EditMode();
    // 1 means done. 2 depends on the mode: when adding, the code is already taken; when editing,
    // the coupon was not found. Anything else counts as trouble with the request.
    const int result = SendCoupon(fields);
    // Success is tested before FClosed, so a stored coupon ends in accept() even if the window was
    // closed in the meantime. A failure after closing shows no message.
    if (result == 1)
        accept();
    else if (FClosed)
        return;
    else if (result == 2)
        Warn(editing ? "This coupon code don't exists. Please close the edit windows and try again."
                     : "This coupon code already exists. Please enter a new code.");
    else
        Warn(FMain.RequestTrouble(
            editing ? "There is a trouble editing this coupon, please check your settings and "
                      "your internet connection."
                    : "There is a trouble adding this coupon, please check your settings and "
                      "your internet connection."));
}

void TfrmCoupon::btnCancelClick() {
    reject();
}

int TfrmCoupon::SendCoupon(const TCouponFields& Fields) {
    const bool editing = EditMode();
    // The object needs a name: it has to last until the request has returned, and an unnamed one
    // would end on this line. Cancel is not among the buttons handed over, so the user can still
    // leave.
    const TRequestRunning running(lblStatus, RequestStatus(editing ? caEditCoupon : caAddCoupon),
                                  {btnOk, btnGenCode});
    return editing ? FMain.EditCoupon(Fields) : FMain.AddCoupon(Fields);
}

// Asks the server about one random code after another, at most MaxCodeTries times, and stops early
// once the window is closed. One status object covers all tries. An empty result means either no
// free code or a closed window.
QString TfrmCoupon::FreeCode() {
    const TRequestRunning running(lblStatus, RequestStatus(caCodeExists), {btnOk, btnGenCode});
    for (int tries = 0; tries < MaxCodeTries && !FClosed; ++tries) {
        const QString code = RandomCode(5);
        if (!FMain.CouponCodeExists(code))
            return code;
    }
    return {};
}

void TfrmCoupon::btnGenCodeClick() {
    const QString code = FreeCode();
    // Has to come before the check for an empty code, or closing the window during the search
    // would bring up the warning below.
    if (FClosed)
        return;
    if (code.isEmpty())
        Warn("No free coupon code was found. Please try again or type a code of your own.");
    else
        edtCouponCode->setText(code);
}
