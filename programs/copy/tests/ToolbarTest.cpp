// The five editor toolbars on the real HTML editor.
#include "FormFixture.h"
#include "platform/HtmlEditor.h"

#include <QColorDialog>
#include <QComboBox>
#include <QToolBar>
#include <QToolButton>

namespace {
// The same number ends the names of a toolbar and its editor, as in bsSkinToolBar10 and
// prfEditor10.
const int Tags[] = {1, 2, 3, 10, 11};

// Editor commands work on the selection, so the whole body is selected. This has to follow the
// loading, as the range refers to the body then in place.
void FillAndSelect(THtmlEditor* Editor, const QString& Html) {
    Editor->LoadSource(Html);
    Editor->RunScript("var r = document.createRange(); r.selectNodeContents(document.body);"
                      "var s = getSelection(); s.removeAllRanges(); s.addRange(r);");
}

// Finds the bar by its object name; a renamed toolbar gives null here.
QToolBar* ToolBarOf(TfrmMain& Form, int Tag) {
    return Form.findChild<QToolBar*>("bsSkinToolBar" + QString::number(Tag));
}

// The widgets of one kind on a toolbar, in their order on it.
template <class T> QList<T*> OnBar(QToolBar* Bar) {
    // The bar's actions are in the order shown, and the widget is looked up from each. Separators
    // and widgets of other kinds fail the cast, so an index counts widgets of type T alone: button
    // 5 is the sixth button, whatever stands between.
    QList<T*> widgets;
    for (QAction* action : Bar->actions())
        if (auto* widget = qobject_cast<T*>(Bar->widgetForAction(action)))
            widgets.append(widget);
    return widgets;
}

QList<QToolButton*> Buttons(QToolBar* Bar) {
    return OnBar<QToolButton>(Bar);
}

QList<QComboBox*> Lists(QToolBar* Bar) {
    return OnBar<QComboBox>(Bar);
}

// setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the signal
// is sent by hand.
void Choose(QComboBox* List, int Index) {
    List->setCurrentIndex(Index);
    emit List->activated(Index);
}

struct ButtonCase {
    const char* Name;
    int Index; // position on the toolbar
    // May be the start of a tag or a piece of its style; the test looks for it anywhere in the
    // body.
    const char* Markup;
    int Before = -1; // a button pressed first, where the editor starts in the wanted state
};

void PrintTo(const ButtonCase& Case, std::ostream* Out) {
    *Out << Case.Name;
}

// Adding the parameter interface to CopyForm lets the plain tests and the table below share one
// fixture.
class ToolbarButton : public CopyForm, public ::testing::WithParamInterface<ButtonCase> {};
} // namespace

TEST_P(ToolbarButton, FormatsOnlyItsOwnEditor) {
    for (int tag : Tags) {
        THtmlEditor* own = Form->GetEditorByTag(tag);
        // Editor 1 is the other one except for its own turn, when editor 2 takes over, so the two
        // are never the same.
        THtmlEditor* other = Form->GetEditorByTag(tag == 1 ? 2 : 1);
        // The other editor has its text selected too. A command sent to the wrong editor would
        // therefore change it and show up in the last check.
        FillAndSelect(other, "other text");
        FillAndSelect(own, "some text");
        QList<QToolButton*> buttons = Buttons(ToolBarOf(*Form, tag));
        if (GetParam().Before >= 0)
            buttons.at(GetParam().Before)->click();
        buttons.at(GetParam().Index)->click();
        EXPECT_TRUE(own->BodyHtml().contains(GetParam().Markup))
            << tag << ": " << own->BodyHtml().toStdString();
        EXPECT_EQ(other->BodyHtml(), "other text") << tag;
    }
}

// Index 5, outdent, is absent because it needs an indent to undo and has its own test. "left"
// presses button 8, centre, first: the text starts out left-aligned, so pressing left alone would
// prove nothing.
INSTANTIATE_TEST_SUITE_P(Commands, ToolbarButton,
                         ::testing::Values(ButtonCase{"bold", 0, "<b>some text</b>"},
                                           ButtonCase{"italic", 1, "<i>some text</i>"},
                                           ButtonCase{"underline", 2, "<u>some text</u>"},
                                           ButtonCase{"numbered", 3, "<ol><li>some text</li></ol>"},
                                           ButtonCase{"bullets", 4, "<ul><li>some text</li></ul>"},
                                           ButtonCase{"indent", 6, "<blockquote"},
                                           ButtonCase{"left", 7, "text-align: left", 8},
                                           ButtonCase{"centre", 8, "text-align: center"},
                                           ButtonCase{"right", 9, "text-align: right"},
                                           ButtonCase{"justify", 10, "text-align: justify"}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CopyForm, OutdentUndoesIndent) {
    FillAndSelect(Form->prfEditor3, "some text");
    QList<QToolButton*> buttons = Buttons(ToolBarOf(*Form, 3));
    buttons.at(6)->click();
    buttons.at(5)->click();
    EXPECT_FALSE(Form->prfEditor3->BodyHtml().contains("<blockquote"));
}

TEST_F(CopyForm, ToolbarsCarryTheirNamesAndTags) {
    EXPECT_EQ(Buttons(Form->bsSkinToolBar1).first()->objectName(), "btnBold1");
    EXPECT_EQ(Buttons(Form->bsSkinToolBar2).last()->objectName(), "btnBGColor2");
    QStringList names;
    for (QToolButton* button : Buttons(Form->bsSkinToolBar3))
        names.append(button->objectName());
    // The numbers do not follow the position: button 13 stands before button 12. mid(10) runs to
    // the end, so this also fixes the count at 13 buttons.
    EXPECT_EQ(names.mid(10),
              QStringList({"bsSkinSpeedButton11", "bsSkinSpeedButton13", "bsSkinSpeedButton12"}));
    EXPECT_EQ(Buttons(Form->bsSkinToolBar10).first()->objectName(), "bsSkinSpeedButton92");
    EXPECT_EQ(Buttons(Form->bsSkinToolBar11).at(11)->objectName(), "bsSkinSpeedButton117");
    EXPECT_EQ(Lists(Form->bsSkinToolBar10).at(1)->objectName(), "bsSkinComboBox7");
    for (int tag : Tags)
        for (QToolButton* button : Buttons(ToolBarOf(*Form, tag)))
            EXPECT_EQ(button->property("Tag").toInt(), tag);
}

// The list shows texts like "3  (12 pt)" and the command gets the leading digit, not the points or
// the index. Row 6 sends 7 and row 0 sends 1.
TEST_F(CopyForm, FontSizeListSendsItsFirstDigit) {
    QComboBox* sizes = Lists(Form->bsSkinToolBar2).at(1);
    EXPECT_EQ(sizes->currentText(), "3  (12 pt)");
    EXPECT_EQ(sizes->itemText(0), "1  (  8 pt)");
    FillAndSelect(Form->prfEditor2, "big");
    Choose(sizes, 6);
    EXPECT_EQ(Form->prfEditor2->BodyHtml(), "<font size=\"7\">big</font>");
    FillAndSelect(Form->prfEditor2, "small");
    Choose(sizes, 0);
    EXPECT_EQ(Form->prfEditor2->BodyHtml(), "<font size=\"1\">small</font>");
}

TEST_F(CopyForm, FontNameListSendsTheName) {
    // The fonts depend on the machine, so the test takes whatever stands first and reads the
    // expected name from the list; there has to be at least one.
    ASSERT_GT(Form->cbxFontName11->count(), 0);
    FillAndSelect(Form->prfEditor11, "face");
    Choose(Form->cbxFontName11, 0);
    EXPECT_EQ(Form->prfEditor11->BodyHtml(),
              "<font face=\"" + Form->cbxFontName11->itemText(0) + "\">face</font>");
}

TEST_F(CopyForm, ColourButtonsUseTheChosenColour) {
    FillAndSelect(Form->prfEditor10, "red");
    EXPECT_EQ(Form->ColorDialog1->windowTitle(), "Set color");
    // The answer must be in place before the click, since the markup is checked as soon as the
    // click returns and the dialog has to be closed by then.
    OnNextDialog([this] {
        Form->ColorDialog1->setCurrentColor(QColor(255, 0, 0));
        QMetaObject::invokeMethod(Form->ColorDialog1, "accept");
    });
    Buttons(Form->bsSkinToolBar10).at(11)->click();
    EXPECT_EQ(Form->prfEditor10->BodyHtml(), "<font color=\"#ff0000\">red</font>");

    FillAndSelect(Form->prfEditor10, "back");
    OnNextDialog([this] {
        Form->ColorDialog1->setCurrentColor(QColor(0, 255, 0));
        QMetaObject::invokeMethod(Form->ColorDialog1, "accept");
    });
    Buttons(Form->bsSkinToolBar10).at(12)->click();
    // The text colour comes as a font tag with a hex value, but the background as a style with
    // rgb(), so the two checks differ in form.
    EXPECT_TRUE(Form->prfEditor10->BodyHtml().contains("background-color: rgb(0, 255, 0)"))
        << Form->prfEditor10->BodyHtml().toStdString();
}

// The dialog closes without a choice, so the body must stay exactly as loaded, without an empty
// font tag around it.
TEST_F(CopyForm, CancelledColourDialogSendsNothing) {
    FillAndSelect(Form->prfEditor1, "plain");
    OnNextDialog([this] { Form->ColorDialog1->reject(); });
    Buttons(Form->bsSkinToolBar1).at(11)->click();
    EXPECT_EQ(Form->prfEditor1->BodyHtml(), "plain");
}

TEST_F(CopyForm, EditorSerialisesAsTheFilesExpect) {
    // The comparison is exact, down to the CRLFs and the charset line. An empty editor gives
    // &nbsp; as its body, the same content the page generator takes for an empty section.
    EXPECT_EQ(Form->prfEditor1->DocumentHtml(),
              "<html>\r\n<head>\r\n<title></title>\r\n<meta http-equiv=\"Content-Type\" "
              "content=\"text/html; charset=windows-1252\" />\r\n</head>\r\n<body>&nbsp;</body>"
              "\r\n</html>");
    // LoadSource accepts a whole document, while BodyHtml gives back just what is inside the body,
    // with quotes and apostrophes left as they are.
    Form->prfEditor1->LoadSource("<html><body><p>It's \"quoted\"</p></body></html>");
    EXPECT_EQ(Form->prfEditor1->BodyHtml(), "<p>It's \"quoted\"</p>");
}
