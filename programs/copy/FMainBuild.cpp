// Builds the widgets of the sales-copy wizard; the handlers are in FMain.cpp.
#include "FMain.h"
#include "platform/ColorComboBox.h"
#include "platform/HtmlEditor.h"
#include "platform/Memo.h"
#include "platform/WizardControls.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

namespace {
// The heading is bold and three points larger than the label's own font, so 9 points become 12.
QLabel* Title(QWidget* Page, const QString& Text) {
    auto* label = new QLabel(Text, Page);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    label->setFont(font);
    return label;
}

// Installs the layout on the page, so AddEditor can later fetch it with Page->layout() and append
// to it. The title takes the first row.
QVBoxLayout* PageLayout(QWidget* Page, const QString& TitleText) {
    auto* layout = new QVBoxLayout(Page);
    layout->addWidget(Title(Page, TitleText));
    return layout;
}

QLineEdit* Edit(QWidget* Parent, const QString& Name) {
    return Named(new QLineEdit(Parent), Name);
}

// ReadOnly is set for the details views, which show a stored record and take no input.
QPlainTextEdit* Memo(QWidget* Parent, const QString& Name, bool ReadOnly = false) {
    auto* memo = Named(new TMemo(Parent), Name);
    memo->setReadOnly(ReadOnly);
    return memo;
}

QPushButton* Button(QWidget* Parent, const QString& Name, const QString& Caption) {
    return Named(new QPushButton(Caption, Parent), Name);
}

QSpinBox* SizeEdit(QWidget* Parent, const QString& Name) {
    auto* spin = Named(new QSpinBox(Parent), Name);
    // A spin box otherwise limits its value to 0 to 99. With the full int range, a size of 120
    // from a configuration file is kept and not cut to 99.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spin->setValue(13);
    return spin;
}

QComboBox* FixedList(QWidget* Parent, const QString& Name) {
    auto* list = Named(new QComboBox(Parent), Name);
    list->setEditable(false);
    return list;
}

QIcon TextGlyph(const QString& Text, bool Bold = false, bool Italic = false,
                bool Underline = false) {
    QPixmap pixmap(20, 20);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font("Sans Serif", 10);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, Text);
    return QIcon(pixmap);
}

// Four lines placed as the alignment button arranges text.
QIcon AlignGlyph(Qt::Alignment Alignment) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const int widths[] = {16, 10, 14, 8};
    for (int i = 0; i < 4; ++i) {
        // Lines differ in width so that the alignment shows; for justified text all four are 16
        // wide and fill the span from 2 to 18.
        int width = Alignment == Qt::AlignJustify ? 16 : widths[i];
        int left = Alignment == Qt::AlignLeft || Alignment == Qt::AlignJustify ? 2
                   : Alignment == Qt::AlignRight                               ? 18 - width
                                                                               : 10 - width / 2;
        painter.fillRect(left, 3 + i * 4, width, 2, Qt::black);
    }
    return QIcon(pixmap);
}

QIcon ColourGlyph(const QString& Text, const QColor& Colour) {
    QIcon letter = TextGlyph(Text, true);
    QPixmap pixmap = letter.pixmap(20, 20);
    // The temporary painter ends with this statement, so the pixmap is free again before the icon
    // is made.
    QPainter(&pixmap).fillRect(3, 16, 14, 3, Colour);
    return QIcon(pixmap);
}

// The order is that of the 13 entries in BuildToolBar's handler table and in the name lists;
// moving one means moving it in all three.
QList<QIcon> ToolGlyphs() {
    return {TextGlyph("B", true),
            TextGlyph("I", false, true),
            TextGlyph("U", false, false, true),
            TextGlyph("1."),
            TextGlyph(QString(QChar(0x2022))),
            TextGlyph(QString(QChar(0x21E4))),
            TextGlyph(QString(QChar(0x21E5))),
            AlignGlyph(Qt::AlignLeft),
            AlignGlyph(Qt::AlignHCenter),
            AlignGlyph(Qt::AlignRight),
            AlignGlyph(Qt::AlignJustify),
            ColourGlyph("A", Qt::red),
            ColourGlyph("ab", Qt::yellow)};
}

// Toolbars 3, 10 and 11 name their buttons in a run of numbers, the two colour
// buttons swapped at the end.
QStringList SpeedButtonNames(int First) {
    // With First = 1 the loop gives numbers 1 to 11, then come 13 for the font colour and 12 for
    // the background colour.
    QStringList names;
    for (int i = 0; i < 11; ++i)
        names.append("bsSkinSpeedButton" + QString::number(First + i));
    names << "bsSkinSpeedButton" + QString::number(First + 12)
          << "bsSkinSpeedButton" + QString::number(First + 11);
    return names;
}

// Used for tags 1 and 2: tag 2 gives btnBold2, btnItalic2 and so on to btnBGColor2, in toolbar
// order.
QStringList NumberedButtonNames(int Tag) {
    QStringList names;
    for (const char* name :
         {"btnBold", "btnItalic", "btnUnderline", "btnNumber", "btnPlecas", "btnOutdent",
          "btnIdent", "btnLeft", "btnCenter", "btnRight", "btnAlign", "btnFontColor", "btnBGColor"})
        names.append(name + QString::number(Tag));
    return names;
}

// cbxFontSize1Change reads the first character of an entry as the size to send, so each has to
// start with its digit.
const QStringList FontSizes = {"1  (  8 pt)", "2  (10 pt)", "3  (12 pt)", "4  (14 pt)",
                               "5  (18 pt)",  "6  (24 pt)", "7  (36 pt)"};
} // namespace

// Creates the page stack, the wizard bar, the configuration buttons and the dialogs. The handlers
// rely on these pointers, so all of it has to be built before the form is used.
void TfrmMain::BuildWizard() {
    auto* area = new QVBoxLayout(ProgramArea());
    area->setContentsMargins(0, 0, 0, 0);
    // Created before the steps, since each one makes its page a child of pgcMain and adds it there
    // itself.
    pgcMain = Named(new QStackedWidget(ProgramArea()), "pgcMain");
    // The order of these calls fixes the page order, because the pages are appended as they are
    // built. Index 0 is step 1 and index 7 is step 8.
    bsSkinTabSheet1 = BuildStep1();
    bsSkinTabSheet2 = BuildStep2();
    bsSkinTabSheet3 = BuildStep3();
    bsSkinTabSheet4 = BuildStep4();
    bsSkinTabSheet6 = BuildStep5();
    bsSkinTabSheet10 = BuildStep6();
    bsSkinTabSheet11 = BuildStep7();
    bsSkinTabSheet12 = BuildStep8();
    area->addWidget(pgcMain, 1);

    panWizard = Named(new QWidget(ProgramArea()), "panWizard");
    auto* bar = new QHBoxLayout(panWizard);
    btnBack = Button(panWizard, "btnBack", "Back");
    btnBack->setEnabled(false);
    btnNext = Button(panWizard, "btnNext", "Next");
    bar->addStretch();
    bar->addWidget(btnBack);
    bar->addWidget(btnNext);
    area->addWidget(panWizard);
    connect(btnBack, &QPushButton::clicked, this, &TfrmMain::btnBackClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmMain::btnNextClick);

    btnSave = Button(panButtons, "btnSave", "Save Configuration");
    btnLoad = Button(panButtons, "btnLoad", "Load Configuration");
    // btnSave goes in at position 2, so position 3 puts btnLoad directly behind it.
    ButtonBarLayout()->insertWidget(2, btnSave);
    ButtonBarLayout()->insertWidget(3, btnLoad);
    connect(btnSave, &QPushButton::clicked, this, &TfrmMain::btnSaveClick);
    connect(btnLoad, &QPushButton::clicked, this, &TfrmMain::btnLoadClick);
    BuildDialogs();
}

QWidget* TfrmMain::BuildStep1() {
    auto* page = Named(new QWidget(pgcMain), "bsSkinTabSheet1");
    auto* layout = PageLayout(page, "Step 1: General settings");
    auto* grid = new QGridLayout;
    edtPageTitle = Edit(page, "edtPageTitle");
    edtFullName = Edit(page, "edtFullName");
    edtCurrentDate = Edit(page, "edtCurrentDate");
    edtHeaderPicture = Edit(page, "edtHeaderPicture");
    edtCoverPicture = Edit(page, "edtCoverPicture");
    edtFooterPicture = Edit(page, "edtFooterPicture");
    bsSkinButton1 = Button(page, "bsSkinButton1", "Browse");
    bsSkinButton2 = Button(page, "bsSkinButton2", "Browse");
    bsSkinButton4 = Button(page, "bsSkinButton4", "Browse");
    cbxMainBgColor = new TColorComboBox("cbxMainBgColor", 0xFFFFFF, page);
    // One table row per field: caption, control and optional Browse button. The controls have to
    // exist before the table is filled, as it copies their pointers.
    const struct {
        const char* Caption;
        QWidget* Field;
        QPushButton* Browse;
    } rows[] = {{"Page Title:", edtPageTitle, nullptr},
                {"Your Full Name:", edtFullName, nullptr},
                {"Current Date:", edtCurrentDate, nullptr},
                {"Header Picture:", edtHeaderPicture, bsSkinButton1},
                {"Cover Picture:", edtCoverPicture, bsSkinButton2},
                {"Footer Picture:", edtFooterPicture, bsSkinButton4},
                {"Background Color:", cbxMainBgColor, nullptr}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(r.Caption, page), row, 0);
        grid->addWidget(r.Field, row, 1);
        // Three of the seven rows have a Browse button; the others leave column 2 empty.
        if (r.Browse)
            grid->addWidget(r.Browse, row, 2);
        ++row;
    }
    auto* note = new QLabel("You can type a image url or browse for an image stored in your PC. "
                            "In the last case, the image will be copied to the same folder of "
                            "your output html file.",
                            page);
    note->setWordWrap(true);
    // row is 7 here, one past the last field, and the note covers columns 1 and 2.
    grid->addWidget(note, row, 1, 1, 2);
    layout->addLayout(grid);
    layout->addStretch();
    // Buttons 1, 2 and 4 serve header, cover and footer; bsSkinButton3 belongs to step 8.
    connect(bsSkinButton1, &QPushButton::clicked, this, &TfrmMain::bsSkinButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &TfrmMain::bsSkinButton2Click);
    connect(bsSkinButton4, &QPushButton::clicked, this, &TfrmMain::bsSkinButton4Click);
    pgcMain->addWidget(page);
    return page;
}

// Appends a caption, a toolbar and an editor to Page, in that order. Tag ties the toolbar to the
// editor: BuildToolBar stores it on the controls, and GetEditorByTag maps it back to the editor.
THtmlEditor* TfrmMain::AddEditor(QWidget* Page, const QString& Caption, int Tag,
                                 const QString& Name) {
    // The cast relies on PageLayout having set a QVBoxLayout on this page before.
    auto* layout = static_cast<QVBoxLayout*>(Page->layout());
    layout->addWidget(new QLabel(Caption, Page));
    // Tag 3 uses button numbers 1 to 13, tag 10 uses 92 to 104 and tag 11 uses 105 to 117, so the
    // names do not overlap.
    QStringList names = Tag <= 2   ? NumberedButtonNames(Tag)
                        : Tag == 3 ? SpeedButtonNames(1)
                                   : SpeedButtonNames(Tag == 10 ? 92 : 105);
    const QString sizeName = Tag <= 2    ? "cbxFontSize" + QString::number(Tag)
                             : Tag == 3  ? "bsSkinComboBox1"
                             : Tag == 10 ? "bsSkinComboBox7"
                                         : "bsSkinComboBox10";
    // The size list's name goes to the front, where BuildToolBar expects it; button i is then at i
    // + 1.
    names.prepend(sizeName);
    layout->addWidget(BuildToolBar(Tag, names));
    auto* editor = Named(new THtmlEditor(Page), Name);
    layout->addWidget(editor, 1);
    return editor;
}

QToolBar* TfrmMain::BuildToolBar(int Tag, const QStringList& Names) {
    using THandler = void (TfrmMain::*)(QObject*);
    // Entry i goes with glyph i and with Names entry i + 1.
    static const THandler handlers[] = {
        &TfrmMain::btnBold1Click,   &TfrmMain::btnItalic1Click, &TfrmMain::btnUnderline1Click,
        &TfrmMain::btnNumber1Click, &TfrmMain::btnPlecas1Click, &TfrmMain::btnOutdent1Click,
        &TfrmMain::btnIdent1Click,  &TfrmMain::btnLeft1Click,   &TfrmMain::btnCenter1Click,
        &TfrmMain::btnRight1Click,  &TfrmMain::btnAlign1Click,  &TfrmMain::btnFontColor1Click,
        &TfrmMain::btnBGColor1Click};
    // Made without a parent; it gets one when AddEditor adds it to the page's layout.
    auto* bar = Named(new QToolBar(), "bsSkinToolBar" + QString::number(Tag));
    bar->setProperty("Tag", Tag);
    bar->setIconSize(QSize(20, 20));
    // Left empty here; FillFontLists adds the families once all toolbars exist.
    auto* fontName = FixedList(bar, "cbxFontName" + QString::number(Tag));
    auto* fontSize = FixedList(bar, Names.first());
    fontSize->addItems(FontSizes);
    fontSize->setCurrentIndex(2);
    // The lists and buttons are what the handlers receive as Sender, so each needs the tag itself.
    for (QWidget* list : {static_cast<QWidget*>(fontName), static_cast<QWidget*>(fontSize)})
        list->setProperty("Tag", Tag);
    bar->addWidget(fontName);
    bar->addSeparator();
    bar->addWidget(fontSize);
    // activated fires when the user picks an entry, even the current one again, and not on changes
    // made by code. So a font can be applied again, and filling the list formats nothing.
    connect(fontName, &QComboBox::activated, this,
            [this, fontName] { cbxFontName1Change(fontName); });
    connect(fontSize, &QComboBox::activated, this,
            [this, fontSize] { cbxFontSize1Change(fontSize); });
    const QList<QIcon> glyphs = ToolGlyphs();
    for (int i = 0; i < 13; ++i) {
        // Separators divide the buttons into text style 0 to 2, lists and indents 3 to 6,
        // alignment 7 to 10 and colours 11 and 12.
        if (i == 0 || i == 3 || i == 7 || i == 11)
            bar->addSeparator();
        auto* button = Named(new QToolButton(bar), Names.at(i + 1));
        button->setIcon(glyphs.at(i));
        button->setProperty("Tag", Tag);
        button->setAutoRaise(true);
        bar->addWidget(button);
        // Copied into a local so that the lambda keeps this button's handler by value after the
        // loop has moved on.
        THandler handler = handlers[i];
        connect(button, &QToolButton::clicked, this,
                [this, button, handler] { (this->*handler)(button); });
    }
    // Maps the tags to 0 to 4 without a gap: 3 becomes 2, and 10 becomes 10 - 7 = 3. A tag outside
    // these five would hit a wrong entry or miss the tables.
    const int slot = Tag <= 3 ? Tag - 1 : Tag - 7; // tags 1, 2, 3, 10, 11
    // Addresses of the form's members, so that one assignment sets the right field for
    // FillFontLists to use.
    QComboBox** lists[] = {&cbxFontName1, &cbxFontName2, &cbxFontName3, &cbxFontName10,
                           &cbxFontName11};
    *lists[slot] = fontName;
    QToolBar** bars[] = {&bsSkinToolBar1, &bsSkinToolBar2, &bsSkinToolBar3, &bsSkinToolBar10,
                         &bsSkinToolBar11};
    *bars[slot] = bar;
    return bar;
}

QWidget* TfrmMain::BuildStep2() {
    auto* page = Named(new QWidget(pgcMain), "bsSkinTabSheet2");
    auto* layout = PageLayout(page, "Step 2: Page Contents");
    prfEditor1 =
        AddEditor(page, "Enter the Main Headline. This should capture your reader's attention", 1,
                  "prfEditor1");
    layout->addWidget(
        new QLabel("Enter the Sub Headline. This is to reinforce the main headline.", page));
    edtAttention = Edit(page, "edtAttention");
    layout->addWidget(edtAttention);
    prfEditor2 = AddEditor(page, "Enter the Introduction Paragraph. ", 2, "prfEditor2");
    // Gives the introduction twice the share of spare height that AddEditor gave the headline
    // editor.
    layout->setStretchFactor(prfEditor2, 2);
    pgcMain->addWidget(page);
    return page;
}

QWidget* TfrmMain::BuildStep3() {
    auto* page = Named(new QWidget(pgcMain), "bsSkinTabSheet3");
    // The returned layout is not needed, but the call is: AddEditor works on the layout it
    // installs.
    PageLayout(page, "Step 3: Aditional Page Contents");
    prfEditor3 = AddEditor(page, "Enter the Product Introduction.", 3, "prfEditor3");
    pgcMain->addWidget(page);
    return page;
}

// Creates the seven style controls and arranges them in Box. They start as children of Page;
// adding them to Box's grid makes them children of Box, so hiding what holds Box hides them too.
TBlockControls TfrmMain::BuildBlockControls(QWidget* Page, const QString& Prefix, TColor BgColor,
                                            QWidget* Box) {
    TBlockControls c{new TColorComboBox("cbx" + Prefix + "Color", 0x000000, Page),
                     new TColorComboBox("cbx" + Prefix + "BgColor", BgColor, Page),
                     FixedList(Page, "cbx" + Prefix + "Name"),
                     SizeEdit(Page, "cbx" + Prefix + "Size"),
                     Named(new QCheckBox("Bold", Page), "chk" + Prefix + "Bold"),
                     Named(new QCheckBox("Underline", Page), "chk" + Prefix + "Underline"),
                     Named(new QCheckBox("Italic", Page), "chk" + Prefix + "Italic")};
    auto* grid = new QGridLayout(Box);
    const QList<QPair<QString, QWidget*>> rows = {{"Fore Color:", c.Color},
                                                  {"Font Name:", c.Name},
                                                  {"Font Size:", c.Size},
                                                  {"Background Color:", c.BgColor}};
    for (int i = 0; i < rows.size(); ++i) {
        // Two caption and control pairs per row: i = 3 gives row 1, with the caption in column 2
        // and the control in column 3.
        grid->addWidget(new QLabel(rows[i].first, Box), i / 2, (i % 2) * 2);
        grid->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* styles = new QHBoxLayout;
    styles->addWidget(new QLabel("Font Style:", Box));
    styles->addWidget(c.Bold);
    styles->addWidget(c.Underline);
    styles->addWidget(c.Italic);
    styles->addStretch();
    grid->addLayout(styles, 2, 0, 1, 4);
    return c;
}

namespace {
// Carries the four widgets back to the step, which copies them into form fields; it does not own
// them.
struct TListColumns {
    QPushButton* Create;
    QListWidget* List;
    QPushButton* Delete;
    QPlainTextEdit* Details;
};

// The entry fields on the left, then the list and the details view of a
// feature or testimonial page.
TListColumns AddListColumns(QWidget* Page, QVBoxLayout* Layout,
                            const QList<QPair<QString, QWidget*>>& Fields, const QString& Kind,
                            const QString& Short, const QString& ListName,
                            const QString& DetailsName) {
    // Short goes into the button names, so Feat gives btnCreateFeat and btnDeleteFeat, while Kind
    // is the visible word.
    TListColumns c{
        Button(Page, "btnCreate" + Short, "Create " + Kind), Named(new QListWidget(Page), ListName),
        Button(Page, "btnDelete" + Short, "Delete " + Kind), Memo(Page, DetailsName, true)};
    auto* grid = new QGridLayout;
    // Needs at least two fields, since last is also the row span of the list and the details. With
    // three fields last is 2: the list covers rows 1 and 2 and the buttons are on row 3.
    const int last = Fields.size() - 1;
    for (int row = 0; row <= last; ++row) {
        // The last field is the tall memo, so its caption is kept at the top.
        Qt::Alignment align = row == last ? Qt::AlignTop : Qt::Alignment();
        grid->addWidget(new QLabel(Fields[row].first, Page), row, 0, align);
        grid->addWidget(Fields[row].second, row, 1);
    }
    grid->addWidget(c.Create, last + 1, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(Kind + "s:", Page), 0, 2);
    grid->addWidget(c.List, 1, 2, last, 1);
    grid->addWidget(c.Delete, last + 1, 2, Qt::AlignRight);
    grid->addWidget(new QLabel(Kind + " details:", Page), 0, 3);
    grid->addWidget(c.Details, 1, 3, last, 1);
    Layout->addLayout(grid, 1);
    return c;
}
} // namespace

TBlockControls TfrmMain::AddBlockBox(QWidget* Page, QVBoxLayout* Layout, const QString& Prefix,
                                     TColor BgColor) {
    auto* box = new QWidget(Page);
    TBlockControls c = BuildBlockControls(Page, Prefix, BgColor, box);
    Layout->addWidget(box);
    return c;
}

QWidget* TfrmMain::BuildStep4() {
    auto* page = Named(new QWidget(pgcMain), "bsSkinTabSheet4");
    auto* layout = PageLayout(page, "Step 4: Features");
    edtFeatureTitle = Edit(page, "edtFeatureTitle");
    memFeatureBody = Memo(page, "memFeatureBody");
    TListColumns l =
        AddListColumns(page, layout, {{"Title:", edtFeatureTitle}, {"Body:", memFeatureBody}},
                       "Feature", "Feat", "lbxFeatures", "memFeatureDetails");
    // The form fields are set here because the handlers and FeatureControls read them, not the
    // local struct.
    btnCreateFeat = l.Create, lbxFeatures = l.List, btnDeleteFeat = l.Delete;
    memFeatureDetails = l.Details;
    // In the order blue, green, red, 0xD9FFFF is a light yellow: full red and green with less
    // blue.
    TBlockControls c = AddBlockBox(page, layout, "F", 0xD9FFFF);
    cbxFColor = c.Color, cbxFBgColor = c.BgColor, cbxFName = c.Name, cbxFSize = c.Size;
    chkFBold = c.Bold, chkFUnderline = c.Underline, chkFItalic = c.Italic;
    connect(btnCreateFeat, &QPushButton::clicked, this, &TfrmMain::btnCreateFeatClick);
    connect(btnDeleteFeat, &QPushButton::clicked, this, &TfrmMain::btnDeleteFeatClick);
    // Reacting to the selection and not to clicks covers the keyboard and a selection cleared by
    // code, so the details stay in step.
    connect(lbxFeatures, &QListWidget::itemSelectionChanged, this,
            &TfrmMain::lbxFeaturesListBoxClick);
    pgcMain->addWidget(page);
    return page;
}

// Same build as step 4, with three entry fields in place of two. The page carries the name
// bsSkinTabSheet6.
QWidget* TfrmMain::BuildStep5() {
    auto* page = Named(new QWidget(pgcMain), "bsSkinTabSheet6");
    auto* layout = PageLayout(page, "Step 5: Testimonials");
    edtTestName = Edit(page, "edtTestName");
    edtTestWebsite = Edit(page, "edtTestWebsite");
    memTest = Memo(page, "memTest");
    TListColumns l = AddListColumns(
        page, layout,
        {{"Name:", edtTestName}, {" Website:", edtTestWebsite}, {"Content:", memTest}},
        "Testimonial", "Test", "lbxTestimonials", "memTestDetails");
    btnCreateTest = l.Create, lbxTestimonials = l.List, btnDeleteTest = l.Delete;
    memTestDetails = l.Details;
    TBlockControls c = AddBlockBox(page, layout, "T", 0xD9FFFF);
    cbxTColor = c.Color, cbxTBgColor = c.BgColor, cbxTName = c.Name, cbxTSize = c.Size;
    chkTBold = c.Bold, chkTUnderline = c.Underline, chkTItalic = c.Italic;
    connect(btnCreateTest, &QPushButton::clicked, this, &TfrmMain::btnCreateTestClick);
    connect(btnDeleteTest, &QPushButton::clicked, this, &TfrmMain::btnDeleteTestClick);
    connect(lbxTestimonials, &QListWidget::itemSelectionChanged, this,
            &TfrmMain::lbxTestimonialsListBoxClick);
    pgcMain->addWidget(page);
    return page;
}

// Both editors keep the stretch of 1 from AddEditor and share the height equally. Their tags, 10
// and 11, must match GetEditorByTag.
QWidget* TfrmMain::BuildStep6() {
    auto* page = Named(new QWidget(pgcMain), "bsSkinTabSheet10");
    PageLayout(page, "Step 6: Ending Page Contents");
    prfEditor10 = AddEditor(page, "Enter the Closing Statement.", 10, "prfEditor10");
    prfEditor11 =
        AddEditor(page, "Your bottom statement. This acts like a P.S.", 11, "prfEditor11");
    pgcMain->addWidget(page);
    return page;
}

QWidget* TfrmMain::BuildStep7() {
    auto* page = Named(new QWidget(pgcMain), "bsSkinTabSheet11");
    auto* layout = PageLayout(page, "Step 7: Order Link Options");
    layout->addWidget(new QLabel("Enter the Direct Link to your Order Product Page.", page));
    edtDirectLink = Edit(page, "edtDirectLink");
    layout->addWidget(edtDirectLink);
    layout->addWidget(new QLabel("If you use Clickbank enter the account data here.", page));
    auto* grid = new QGridLayout;
    edtClickBankName = Edit(page, "edtClickBankName");
    edtProductName = Edit(page, "edtProductName");
    edtDescription = Edit(page, "edtDescription");
    grid->addWidget(new QLabel("Clickbank Name:", page), 0, 0);
    grid->addWidget(edtClickBankName, 0, 1);
    grid->addWidget(new QLabel("Product Name:", page), 1, 0);
    grid->addWidget(edtProductName, 1, 1);
    grid->addWidget(new QLabel("Description:", page), 2, 0);
    grid->addWidget(edtDescription, 2, 1);
    layout->addLayout(grid);
    layout->addWidget(new QLabel("If you use Paypal, create the product button in your Paypal "
                                 "account and paste this code here.",
                                 page));
    memPaypalCode = Memo(page, "memPaypalCode");
    layout->addWidget(memPaypalCode, 1);
    layout->addWidget(new QLabel("Enter your Affiliate ID (Paypal Email):", page));
    auto* email = new QHBoxLayout;
    edtPaypalEmail = Edit(page, "edtPaypalEmail");
    email->addWidget(edtPaypalEmail);
    email->addWidget(new QLabel("Optional", page));
    layout->addLayout(email);
    // Saved and loaded with the configuration, never shown.
    auto* hidden = new QWidget(page);
    // Hiding the parent hides the controls in it, while their values can still be read and set.
    hidden->hide();
    auto* hiddenLayout = new QVBoxLayout(hidden);
    hiddenLayout->addWidget(new QLabel("Enter the format for your Order Link.", hidden));
    TBlockControls c = AddBlockBox(hidden, hiddenLayout, "O", 0xC0DCC0);
    cbxOColor = c.Color, cbxOBgColor = c.BgColor, cbxOName = c.Name, cbxOSize = c.Size;
    chkOBold = c.Bold, chkOUnderline = c.Underline, chkOItalic = c.Italic;
    layout->addWidget(hidden);
    pgcMain->addWidget(page);
    return page;
}

QWidget* TfrmMain::BuildStep8() {
    auto* page = Named(new QWidget(pgcMain), "bsSkinTabSheet12");
    auto* layout = PageLayout(page, "Step 8: Finish");
    auto* row = new QHBoxLayout;
    edtFilename = Edit(page, "edtFilename");
    bsSkinButton3 = Button(page, "bsSkinButton3", "Browse");
    row->addWidget(new QLabel("Output filename:", page));
    row->addWidget(edtFilename, 1);
    row->addWidget(bsSkinButton3);
    layout->addLayout(row);
    btnFinish = Button(page, "btnFinish", "Save generated code");
    layout->addWidget(btnFinish, 0, Qt::AlignLeft);
    // The template in use is always the first: its choice stays hidden.
    auto* hidden = new QWidget(page);
    // The template list still has to be built: GenerateSalesPage reads the current entry, and
    // LoadTemplateList fills it and picks the first.
    hidden->hide();
    auto* hiddenLayout = new QVBoxLayout(hidden);
    hiddenLayout->addWidget(
        new QLabel("Select a template and enter a name for the generated output file:", hidden));
    hiddenLayout->addWidget(new QLabel("Template:", hidden));
    cbxTemplates = FixedList(hidden, "cbxTemplates");
    hiddenLayout->addWidget(cbxTemplates);
    bsSkinGroupBox1 = Named(new QGroupBox("Preview", hidden), "bsSkinGroupBox1");
    Image1 = Named(new QLabel(bsSkinGroupBox1), "Image1");
    Image1->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(bsSkinGroupBox1))->addWidget(Image1);
    hiddenLayout->addWidget(bsSkinGroupBox1);
    layout->addWidget(hidden);
    layout->addStretch();
    connect(bsSkinButton3, &QPushButton::clicked, this, &TfrmMain::bsSkinButton3Click);
    connect(btnFinish, &QPushButton::clicked, this, &TfrmMain::btnFinishClick);
    connect(cbxTemplates, &QComboBox::activated, this, &TfrmMain::cbxTemplatesChange);
    pgcMain->addWidget(page);
    return page;
}

void TfrmMain::BuildDialogs() {
    // Builds one file dialog as a child of the form. The four are made once and reused, and
    // RunDialog reads the chosen file.
    auto dialog = [this](const QString& Name, const QString& Caption, const QString& Filter,
                         bool Save) {
        auto* d = Named(new QFileDialog(this, Caption, QString(), Filter), Name);
        d->setOption(QFileDialog::DontUseNativeDialog);
        d->setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts a name that does not exist yet; opening requires an existing file. Both
        // modes select a single file, which fits RunDialog taking the first.
        d->setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        return d;
    };
    bsSkinOpenPictureDialog1 =
        dialog("bsSkinOpenPictureDialog1", "Open picture",
               "All (*.bmp *.gif *.jpg *.png);;Bitmaps (*.bmp);;Gif (*.gif);;Jpg (*.jpg);;Png "
               "(*.png)",
               false);
    bsSkinSaveDialog1 = dialog("bsSkinSaveDialog1", "Save file", "HTML files (*.html)", true);
    bsSkinOpenDialog1 = dialog("bsSkinOpenDialog1", "Open file", "Settings files (*.set)", false);
    bsSkinSaveDialog2 = dialog("bsSkinSaveDialog2", "Save file", "Settings files (*.set)", true);
    // A name typed without an extension gets ".set", so that the Load dialog shows the file.
    bsSkinSaveDialog2->setDefaultSuffix("set");
    // Black is the colour it starts with; RunColorCommand reads its current colour after the user
    // accepts.
    ColorDialog1 = Named(new QColorDialog(Qt::black, this), "ColorDialog1");
    ColorDialog1->setWindowTitle("Set color");
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
}
