#include "USalesConfig.h"

#include "platform/TextFile.h"

#include <QFileInfo>

namespace {
enum class TKind { Text, Colour, Editor, List, Font, Integer, Boolean, Unused };

// One row of the file: its tag, the kind of value and where the value lives.
struct TField {
    QString Tag;
    TKind Kind;
    QString TSalesPage::*Text = nullptr;
    TColor TSalesPage::*Colour = nullptr;
    QStringList TSalesPage::*List = nullptr;
    TBlockStyle TSalesPage::*Style = nullptr;
    int StyleField = 0; // which part of the block style
};

enum { StyleColor, StyleBgColor, StyleName, StyleSize, StyleUnderline, StyleItalic, StyleBold };

TField Text(const QString& Tag, QString TSalesPage::*Member, TKind Kind = TKind::Text) {
    return {Tag, Kind, Member};
}

TField StyleField(const QString& Tag, TBlockStyle TSalesPage::*Style, int Part) {
    static const TKind kinds[] = {TKind::Colour,  TKind::Colour,  TKind::Font,   TKind::Integer,
                                  TKind::Boolean, TKind::Boolean, TKind::Boolean};
    return {Tag, kinds[Part], nullptr, nullptr, nullptr, Style, Part};
}

QList<TField> BlockFields(const char* Prefix, TBlockStyle TSalesPage::*Style) {
    const char* names[] = {"BgColor", "Color", "Name", "Size", "Underline", "Italic", "Bold"};
    const int parts[] = {StyleBgColor,   StyleColor,  StyleName, StyleSize,
                         StyleUnderline, StyleItalic, StyleBold};
    QList<TField> fields;
    for (int i = 0; i < 7; ++i)
        fields.append(StyleField(QString(Prefix) + names[i], Style, parts[i]));
    return fields;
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

QString StyleValue(const TBlockStyle& Style, int Part) {
    switch (Part) {
    case StyleColor:
        return ColorToHtml(Style.Color);
    case StyleBgColor:
        return ColorToHtml(Style.BgColor);
    case StyleName:
        return Style.FontName;
    case StyleSize:
        return QString::number(Style.FontSize);
    case StyleUnderline:
        return Style.Underline ? "-1" : "0";
    case StyleItalic:
        return Style.Italic ? "-1" : "0";
    default:
        return Style.Bold ? "-1" : "0";
    }
}

// A section is HTML: what the code page lacks survives as character references.
QString InCodePage(const QString& Html) {
    return DecodeWin1252(EncodeWin1252(Html, TextEncoding::Win1252Html));
}

QString ListValue(const QStringList& Records) {
    return Records.isEmpty() ? QString() : JoinLinesCRLF(Records);
}

QString FieldValue(const TField& Field, const TSalesPage& Page) {
    if (Field.Style)
        return StyleValue(Page.*Field.Style, Field.StyleField);
    switch (Field.Kind) {
    case TKind::Editor:
        return InCodePage(CleanEditorHtml(Page.*Field.Text));
    case TKind::Colour:
        return ColorToHtml(Page.*Field.Colour);
    case TKind::List:
        return ListValue(Page.*Field.List);
    default:
        return Page.*Field.Text;
    }
}

[[noreturn]] void Refuse(const TField& Field, const QString& Value) {
    throw EConvertError(
        QString("The field %1 holds \"%2\", which is not a valid %3.")
            .arg(Field.Tag, Value, Field.Kind == TKind::Integer ? "number" : "yes/no value")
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
        throw EConvertError(QString("The field %1 holds \"%2\", which is not a valid colour.")
                                .arg(Field.Tag, Value)
                                .toStdString());
    }
}

void ApplyStyle(const TField& Field, const QString& Value, TBlockStyle& Style) {
    switch (Field.StyleField) {
    case StyleColor:
        Style.Color = ToColour(Field, Value);
        break;
    case StyleBgColor:
        Style.BgColor = ToColour(Field, Value);
        break;
    case StyleName:
        Style.FontName = Value;
        break;
    case StyleSize:
        Style.FontSize = ToInteger(Field, Value);
        break;
    case StyleUnderline:
        Style.Underline = ToBoolean(Field, Value);
        break;
    case StyleItalic:
        Style.Italic = ToBoolean(Field, Value);
        break;
    default:
        Style.Bold = ToBoolean(Field, Value);
        break;
    }
}

void ApplyField(const TField& Field, const QString& Value, TSalesPage& Page) {
    if (Field.Style)
        return ApplyStyle(Field, Value, Page.*Field.Style);
    switch (Field.Kind) {
    case TKind::Unused:
        break;
    case TKind::Text:
    case TKind::Editor:
        Page.*Field.Text = QString(Value).replace("\r\n", "\n");
        break;
    case TKind::Colour:
        Page.*Field.Colour = ToColour(Field, Value);
        break;
    case TKind::List:
        Page.*Field.List = SplitLines(Value);
        break;
    default:
        break;
    }
}

QString OpenTag(const TField& Field) {
    return "<%%" + Field.Tag + "%%>";
}

QString CloseTag(const TField& Field) {
    return "<%%/" + Field.Tag + "%%>";
}
} // namespace

QStringList SalesConfigLines(const TSalesPage& Page) {
    QStringList lines;
    for (const TField& field : Fields())
        if (field.Kind != TKind::Unused)
            lines.append(OpenTag(field) + FieldValue(field, Page) + CloseTag(field));
    return lines;
}

TSalesPage ParseSalesConfig(const QString& Text) {
    TSalesPage page;
    QString rest = Text;
    for (const TField& field : Fields())
        ApplyField(field, ExtractTagValue(OpenTag(field), CloseTag(field), rest), page);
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
