#include "USalesConfig.h"

#include "platform/TextFile.h"

#include <QFileInfo>

namespace {
enum class TKind { Text, Colour, Editor, List, Font, Integer, Boolean, Unused };

// One row of the file: its tag, the kind of value and where the value lives;
// a row of a block style names the block and the member within it.
struct TField {
    QString Tag;
    TKind Kind;
    QString TSalesPage::*Text = nullptr;
    TColor TSalesPage::*Colour = nullptr;
    QStringList TSalesPage::*List = nullptr;
    TBlockStyle TSalesPage::*Style = nullptr;
    TColor TBlockStyle::*StyleColour = nullptr;
    QString TBlockStyle::*StyleFont = nullptr;
    int TBlockStyle::*StyleSize = nullptr;
    bool TBlockStyle::*StyleFlag = nullptr;
};

TField Text(const QString& Tag, QString TSalesPage::*Member, TKind Kind = TKind::Text) {
    return {Tag, Kind, Member};
}

QList<TField> BlockFields(const QString& Prefix, TBlockStyle TSalesPage::*Style) {
    using B = TBlockStyle;
    const TKind colour = TKind::Colour, flag = TKind::Boolean;
    return {
        {.Tag = Prefix + "BgColor", .Kind = colour, .Style = Style, .StyleColour = &B::BgColor},
        {.Tag = Prefix + "Color", .Kind = colour, .Style = Style, .StyleColour = &B::Color},
        {.Tag = Prefix + "Name", .Kind = TKind::Font, .Style = Style, .StyleFont = &B::FontName},
        {.Tag = Prefix + "Size", .Kind = TKind::Integer, .Style = Style, .StyleSize = &B::FontSize},
        {.Tag = Prefix + "Underline", .Kind = flag, .Style = Style, .StyleFlag = &B::Underline},
        {.Tag = Prefix + "Italic", .Kind = flag, .Style = Style, .StyleFlag = &B::Italic},
        {.Tag = Prefix + "Bold", .Kind = flag, .Style = Style, .StyleFlag = &B::Bold},
    };
}

// The fields in file order; "prfEditor4" is only ever read, and its value is not used.
const QList<TField>& Fields() {
    static const QList<TField> fields = [] {
        using P = TSalesPage;
        QList<TField> f = {
            Text("PageTitle", &P::PageTitle),
            Text("FullName", &P::FullName),
            Text("CurrentDate", &P::CurrentDate),
            Text("HeaderPicture", &P::HeaderPicture),
            Text("CoverPicture", &P::CoverPicture),
            {"MainBgColor", TKind::Colour, nullptr, &P::MainBgColor},
            Text("prfEditor1", &P::Editor1, TKind::Editor),
            Text("Atention", &P::Attention),
            Text("prfEditor2", &P::Editor2, TKind::Editor),
            Text("prfEditor3", &P::Editor3, TKind::Editor),
            {"prfEditor4", TKind::Unused},
            {"Features", TKind::List, nullptr, nullptr, &P::Features},
        };
        f += BlockFields("F", &P::FeatureStyle);
        f.append({"Testimonials", TKind::List, nullptr, nullptr, &P::Testimonials});
        f += BlockFields("T", &P::TestimonialStyle);
        f += {Text("prfEditor10", &P::Editor10, TKind::Editor),
              Text("prfEditor11", &P::Editor11, TKind::Editor),
              Text("DirectLink", &P::DirectLink),
              Text("ClickBankName", &P::ClickBankName),
              Text("ProductName", &P::ProductName),
              Text("Description", &P::Description),
              Text("PaypalCode", &P::PaypalCode),
              Text("PaypalEmail", &P::PaypalEmail)};
        f += BlockFields("O", &P::OrderStyle);
        f.append(Text("FooterPicture", &P::FooterPicture));
        return f;
    }();
    return fields;
}

// A colour row keeps its value in the page or in one of its block styles.
template <class TPage> auto& ColourOf(const TField& Field, TPage& Page) {
    return Field.Style ? (Page.*Field.Style).*Field.StyleColour : Page.*Field.Colour;
}

// A section is HTML: what the code page lacks, and tag text, survive as character references
// that the editor reads as the same characters.
QString InCodePage(const QString& Html) {
    return DecodeWin1252(EncodeWin1252(Html, TextEncoding::Win1252Html)).replace("<%%", "&#60;%%");
}

QString ListValue(const QStringList& Records) {
    return Records.isEmpty() ? QString() : JoinLinesCRLF(Records);
}

QString FieldValue(const TField& Field, const TSalesPage& Page) {
    switch (Field.Kind) {
    case TKind::Editor:
        return InCodePage(CleanEditorHtml(Page.*Field.Text));
    case TKind::Colour:
        return ColorToHtml(ColourOf(Field, Page));
    case TKind::List:
        return ListValue(Page.*Field.List);
    case TKind::Font:
        return (Page.*Field.Style).*Field.StyleFont;
    case TKind::Integer:
        return QString::number((Page.*Field.Style).*Field.StyleSize);
    case TKind::Boolean:
        return (Page.*Field.Style).*Field.StyleFlag ? "-1" : "0";
    default:
        return Page.*Field.Text;
    }
}

[[noreturn]] void Refuse(const TField& Field, const QString& Value) {
    const char* kind = Field.Kind == TKind::Integer  ? "number"
                       : Field.Kind == TKind::Colour ? "colour"
                                                     : "yes/no value";
    throw EConvertError(QString("The field %1 holds \"%2\", which is not a valid %3.")
                            .arg(Field.Tag, Value, kind)
                            .toStdString());
}

int ToInteger(const TField& Field, const QString& Value) {
    bool ok = false;
    int result = Value.toInt(&ok);
    if (!ok)
        Refuse(Field, Value);
    return result;
}

bool ToBoolean(const TField& Field, const QString& Value) {
    if (Value.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    if (Value.compare("False", Qt::CaseInsensitive) == 0)
        return false;
    return ToInteger(Field, Value) != 0;
}

TColor ToColour(const TField& Field, const QString& Value) {
    try {
        return HtmlToColor(Value);
    } catch (const EConvertError&) {
        Refuse(Field, Value);
    }
}

void ApplyField(const TField& Field, const QString& Value, TSalesPage& Page) {
    switch (Field.Kind) {
    case TKind::Unused:
        break;
    case TKind::Text:
    case TKind::Editor:
        Page.*Field.Text = QString(Value).replace("\r\n", "\n");
        break;
    case TKind::Colour:
        ColourOf(Field, Page) = ToColour(Field, Value);
        break;
    case TKind::List:
        Page.*Field.List = SplitLines(Value);
        break;
    case TKind::Font:
        (Page.*Field.Style).*Field.StyleFont = Value;
        break;
    case TKind::Integer:
        (Page.*Field.Style).*Field.StyleSize = ToInteger(Field, Value);
        break;
    case TKind::Boolean:
        (Page.*Field.Style).*Field.StyleFlag = ToBoolean(Field, Value);
        break;
    }
}

} // namespace

QStringList SalesConfigLines(const TSalesPage& Page) {
    QStringList lines;
    for (const TField& field : Fields())
        if (field.Kind == TKind::Editor)
            lines.append(TagField(field.Tag, FieldValue(field, Page)));
        else if (field.Kind != TKind::Unused)
            lines.append(TextTagField(field.Tag, FieldValue(field, Page)));
    return lines;
}

TSalesPage ParseSalesConfig(const QString& Text) {
    TSalesPage page;
    QString rest = Text;
    for (const TField& field : Fields())
        ApplyField(field,
                   field.Kind == TKind::Editor ? ExtractTagField(field.Tag, rest)
                                               : ExtractTextTagField(field.Tag, rest),
                   page);
    return page;
}

bool SaveSalesConfig(const QString& FileName, const TSalesPage& Page) {
    return WriteTextFile(FileName, JoinLinesCRLF(SalesConfigLines(Page)));
}

bool LoadSalesConfig(const QString& FileName, TSalesPage& Page) {
    QStringList lines;
    if (!QFileInfo(FileName).isFile() || !ReadTextLines(FileName, lines))
        return false;
    Page = ParseSalesConfig(JoinLinesCRLF(lines));
    return true;
}
