/*
 * Saves and loads the wizard's settings as tagged text. Saving lists the fields in a fixed order;
 * loading walks the text once, forward, through a TFieldReader. The reads in LoadConfiguration and
 * ReadStyle must therefore keep the order of the writes in SaveConfiguration and StyleFields.
 * Width and BoldText have no field, so a load leaves them as they were.
 */
#include "UInfoConfig.h"

#include "platform/TextFile.h"

#include <QFileInfo>

namespace {

// ToBoolean takes a non-zero number as true, so -1 comes back as true.
QString Flag(bool On) {
    return On ? QStringLiteral("-1") : QStringLiteral("0");
}

// Group goes before each name, so u'H' gives HBgColor and u'B' gives BBgColor. ReadStyle must ask
// for the same names in the same order.
QStringList StyleFields(QChar Group, const TTextStyle& S) {
    return {TextTagField(Group + QStringLiteral("BgColor"), ColorToHtml(S.BgColor)),
            TextTagField(Group + QStringLiteral("Color"), ColorToHtml(S.Color)),
            TextTagField(Group + QStringLiteral("Name"), S.FontName),
            TextTagField(Group + QStringLiteral("Size"), QString::number(S.FontSize)),
            TextTagField(Group + QStringLiteral("Underline"), Flag(S.Underline)),
            TextTagField(Group + QStringLiteral("Italic"), Flag(S.Italic)),
            TextTagField(Group + QStringLiteral("Bold"), Flag(S.Bold))};
}

// An empty value, which is what a missing field gives, does not convert and so throws.
int ToInteger(const QString& Value) {
    bool ok = false;
    int number = Value.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError("'" + Value.toStdString() + "' is not a valid integer value");
    return number;
}

// A number is tried first, so 7 and -1 are true and 0 is false; then the two words, in either
// case.
bool ToBoolean(const QString& Value) {
    bool ok = false;
    long long number = Value.trimmed().toLongLong(&ok, 10);
    if (ok)
        return number != 0;
    if (Value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (Value.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    throw EConvertError("'" + Value.toStdString() + "' is not a valid boolean value");
}

// Reads the fields forward, in the order they were written.
class TFieldReader {
  public:
    explicit TFieldReader(QString Text) : FText(std::move(Text)) {}
    QString Text(const QString& Tag) { return ExtractTextTagField(Tag, FText); }
    // Converts first, then clamps: a border of 25 becomes 10, but a word throws.
    int Integer(const QString& Tag, TRange Range) { return Range.Clamp(ToInteger(Text(Tag))); }
    bool Boolean(const QString& Tag) { return ToBoolean(Text(Tag)); }
    TColor Color(const QString& Tag) { return HtmlToColor(Text(Tag)); }
    // Any value but the listed ones leaves the choice as it was.
    template <typename Choice> void Choose(const QString& Tag, Choice& Value, int Count) {
        // Compared as text, not as a number, so "02" does not select choice 2.
        QString value = Text(Tag);
        for (int i = 1; i <= Count; ++i)
            if (value == QString::number(i))
                Value = Choice(i);
    }

  private:
    QString FText;
};

void ReadStyle(TFieldReader& R, QChar Group, TTextStyle& S) {
    S.BgColor = R.Color(Group + QStringLiteral("BgColor"));
    S.Color = R.Color(Group + QStringLiteral("Color"));
    S.FontName = R.Text(Group + QStringLiteral("Name"));
    S.FontSize = R.Integer(Group + QStringLiteral("Size"), FontSizeRange);
    S.Underline = R.Boolean(Group + QStringLiteral("Underline"));
    S.Italic = R.Boolean(Group + QStringLiteral("Italic"));
    S.Bold = R.Boolean(Group + QStringLiteral("Bold"));
}

// Brings the breaks back to LF, the form BoxBodyText gave them, so a saved body compares equal
// after loading.
QString MemoText(const QString& FileValue) {
    return QString(FileValue).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

bool SaveConfiguration(const QString& FileName, const TInfoBoxSettings& S) {
    QStringList lines{TextTagField("Border", QString::number(S.Border)),
                      TextTagField("BorderColor", ColorToHtml(S.BrdColor))};
    lines += StyleFields(u'H', S.Header);
    lines += StyleFields(u'B', S.Body);
    // The choices are stored as their enum numbers, so renumbering TTarget or TOutputFormat would
    // change what existing files mean.
    lines += {TextTagField("Target", QString::number(int(S.Target))),
              TextTagField("LinkText", S.LinkText),
              TextTagField("LinkURL", S.LinkURL),
              TextTagField("Image", S.Image),
              TextTagField("HeaderText", S.HeaderText),
              TextTagField("BodyText", BoxBodyText(S.BodyText)),
              TextTagField("OutputFormat", QString::number(int(S.OutputFormat))),
              TextTagField("Output", S.Output)};
    return WriteTextFile(FileName, JoinLinesCRLF(lines));
}

bool LoadConfiguration(const QString& FileName, TInfoBoxSettings& S) {
    QString text;
    if (!QFileInfo(FileName).isFile() || !ReadTextFile(FileName, text))
        return false;
    TFieldReader r(text);
    S.Border = r.Integer("Border", BorderRange);
    S.BrdColor = r.Color("BorderColor");
    ReadStyle(r, u'H', S.Header);
    ReadStyle(r, u'B', S.Body);
    // The count is the highest TTarget number and must grow with the enum.
    r.Choose("Target", S.Target, 4);
    S.LinkText = r.Text("LinkText");
    S.LinkURL = r.Text("LinkURL");
    S.Image = r.Text("Image");
    S.HeaderText = r.Text("HeaderText");
    S.BodyText = MemoText(r.Text("BodyText"));
    r.Choose("OutputFormat", S.OutputFormat, 2);
    S.Output = r.Text("Output");
    return true;
}
