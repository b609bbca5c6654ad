#include "USalesPage.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString Tab = QStringLiteral("\t");

QString EscapeQuotes(QString S) {
    return S.replace(u'"', QStringLiteral("&quot;"));
}

// Text inside a double-quoted attribute.
QString HtmlAttribute(QString S) {
    return EscapeQuotes(S.replace(u'&', QStringLiteral("&amp;")))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

// Text inside a single-quoted script string that stands in a double-quoted attribute.
QString ScriptInAttribute(QString S) {
    S.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    S.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return HtmlAttribute(S);
}

QString UrlPiece(const QString& S) {
    return QString::fromLatin1(QUrl::toPercentEncoding(S));
}

QString UpperFirst(QString S) {
    if (!S.isEmpty() && S.at(0) >= u'a' && S.at(0) <= u'z')
        S[0] = QChar(S.at(0).unicode() - u'a' + u'A');
    return S;
}

bool SameFile(const QString& A, const QString& B) {
    QString a = QFileInfo(A).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(B).canonicalFilePath();
}

// A picture already in the output folder stays where it is: removing the
// target first would delete the only copy.
void CopyPicture(const QString& Source, const QString& Target) {
    if (SameFile(Source, Target))
        return;
    QFile::remove(Target);
    QFile::copy(Source, Target);
}

QString PictureValue(const QString& T, const QString& OutputFolder, const QString& LocalSuffix,
                     const QString& WebSuffix) {
    if (T.isEmpty())
        return QString();
    QFileInfo source(T);
    if (!source.isFile())
        return "<img border=0 src=\"" + HtmlAttribute(T) + '"' + WebSuffix;
    CopyPicture(T, QDir(OutputFolder).filePath(source.fileName()));
    return "<img border=0 src=\"" + UrlPiece(source.fileName()) + '"' + LocalSuffix;
}

QString StyleAttributes(const TBlockStyle& Style) {
    return "<font face=\"" + Style.FontName +
           "\" style=\"font-size: " + QString::number(Style.FontSize) +
           "px; font-style: " + (Style.Italic ? "italic" : "normal") +
           "; font-weight: " + (Style.Bold ? "bold" : "normal") +
           "; text-decoration:  " + (Style.Underline ? "underline" : "normal") + ";\" color=\"" +
           ColorToHtml(Style.Color) + "\">";
}

QString BlockTable(const QString& Border, TColor BgColor, const QString& Cell) {
    return "<center><table border=" + Border + " cellpadding=" + (Border == "1" ? "5" : "0") +
           " cellspacing=0 style=\"border-collapse: collapse\" bordercolor=#111111 "
           "width=\"90%\" bgcolor=\"" +
           ColorToHtml(BgColor) + "\"><tr><td width=90%>" + Cell + "</td></tr></table></center>";
}

QString Unpack(const QString& S) {
    return QString(S).replace(QStringLiteral("$$"), QStringLiteral("<br>"));
}

QStringList RecordPieces(const QString& Record, int Count) {
    QStringList pieces;
    SplitString(u'^', Record, pieces);
    while (pieces.size() <= Count)
        pieces.append(QString());
    return pieces;
}

QString TestimonialsBlock(const TSalesPage& Page) {
    const QString item = BlockTable("1", Page.TestimonialStyle.BgColor,
                                    StyleAttributes(Page.TestimonialStyle) +
                                        "%%TBODY%%<br><br><b>%%TNAME%% <a target=\"_blank\" "
                                        "href=\"%%TWEB%%\">%%TWEB%%</a></b></font>");
    QString block;
    for (const QString& record : Page.Testimonials) {
        QStringList pieces = RecordPieces(record, 3);
        block += QString(item)
                     .replace("%%TNAME%%", pieces[1])
                     .replace("%%TWEB%%", EscapeQuotes(pieces[2]))
                     .replace("%%TBODY%%", Unpack(pieces[3])) +
                 "<br>";
    }
    return block;
}

QString FeaturesBlock(const TSalesPage& Page) {
    const QString item =
        "<li><p>" + StyleAttributes(Page.FeatureStyle) + "%%FTITLE%% - %%FDESC%%</font></p></li>";
    QString items;
    for (const QString& record : Page.Features) {
        QStringList pieces = RecordPieces(record, 2);
        items +=
            QString(item).replace("%%FTITLE%%", pieces[1]).replace("%%FDESC%%", Unpack(pieces[2]));
    }
    return BlockTable("0", Page.FeatureStyle.BgColor, "<ul>" + items + "</ul>");
}

// The link goes into a script string inside an attribute: quoted and escaped
// so that a blank, a quote or an apostrophe cannot end either early.
QString OrderButton(const QString& Link) {
    return "<table style='BORDER-COLLAPSE: collapse' borderColor=#000000 cellSpacing=0 "
           "cellPadding=5 width=424 bgColor=#FFFFCC border=1>" +
           Tab +
           "<tr><td align=middle width=412><form name=Form1 method=post><p><font face=arial "
           "color=#e60000><b>Check The Order Form!<br></b></font>" +
           Tab + Tab + "   <br><input name=\"button\" type=button onclick=\"document.location='" +
           ScriptInAttribute(Link) + "'\" value='Click Here To Order Now!'><br><br>" + Tab +
           "           <font face=Arial size=2><b>Don't miss this offer!</b></font> </form> "
           "</font></td></tr> </table>" +
           Tab + Tab + "<br>";
}

// Each ClickBank value is one piece of the address, so it is percent-encoded.
QString ClickBankButton(const TSalesPage& Page) {
    QString address = ClickBankOrderBase() + "/sell.cgi?%%CBNAME%%/%%PRODNAME%%/%%PRODDESC%%";
    address.replace("%%PRODNAME%%", UrlPiece(Page.ProductName))
        .replace("%%PRODDESC%%", UrlPiece(Page.Description))
        .replace("%%CBNAME%%", UrlPiece(Page.ClickBankName));
    return "<table style='BORDER-COLLAPSE: collapse' borderColor=#000000 cellSpacing=0 "
           "cellPadding=5 width=424 bgColor=#FFFFCC border=1>   <tr> <td align=middle "
           "width=412><form name=Form1 method=post>  <p> <font face=arial color=#e60000><b>Order "
           "Using ClickBank!<br>   </b></font> <br> <input onclick=\"document.location='" +
           ScriptInAttribute(address) +
           "'\" type=button value='Click Here To Pay With ClickBank!'><br> <br><font face=Arial "
           "size=2><b>Don't miss this offer!</b></font></form></font></td></tr></table>";
}

QString Labelled(const QString& Label, const QString& Text, const QString& Tail) {
    return Text.isEmpty()
               ? QString()
               : "<font face=Arial size=2><b>" + Label + "</b>" + Text + "</font>" + Tail;
}

QString IfSet(const QString& Source, const QString& Value) {
    return Source.isEmpty() ? QString() : Value;
}

struct TStep {
    const char* Placeholder;
    QString Value;
};
} // namespace

QList<TTemplateEntry> ListTemplates(const QString& Folder) {
    QList<TTemplateEntry> entries;
    QDir dir(Folder);
    const QStringList files = dir.entryList({"*.tem"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& file : files)
        entries.append({UpperFirst(QString(file).remove(".tem")), dir.filePath(file)});
    return entries;
}

// Windows ignored letter case, and the listed name has its first letter raised.
QString FindTemplateFile(const QString& Folder, const QString& Name, const QString& Extension) {
    QDir dir(Folder);
    const QString wanted = Name + Extension;
    const QStringList files = dir.entryList(QDir::Files);
    for (const QString& file : files)
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(file);
    return dir.filePath(wanted);
}

QString CleanEditorHtml(const QString& Html) {
    static const QStringList wrapper = {
        "<html>",
        "<head>",
        "<title></title>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\" />",
        "</head>",
        "<body>",
        "</body>",
        "</html>",
        "\n",
        "  ",
        "\r"};
    QString result = Html;
    for (const QString& part : wrapper)
        result.remove(part);
    return result;
}

QString EditorSection(const QString& DocumentHtml) {
    qsizetype start = DocumentHtml.indexOf("<body>");
    qsizetype end = DocumentHtml.indexOf("</body>");
    bool empty = start < 0 || end < start ||
                 DocumentHtml.mid(start, end + 7 - start) == "<body>&nbsp;</body>";
    return empty ? QString() : CleanEditorHtml(DocumentHtml);
}

// Scheme and host only; a slash typed at the end would double the one before "sell.cgi".
QString ClickBankOrderBase() {
    QString base = ReadSetting("ClickBankOrderBase", "https://www.clickbank.net");
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString GenerateSalesPage(const TSalesPage& Page, const QString& TemplateFile) {
    QStringList lines;
    if (!QFileInfo(TemplateFile).isFile() || !ReadTextLines(TemplateFile, lines))
        return QString();
    QString page = JoinLinesCRLF(lines);
    const QString output = QFileInfo(Page.Filename).path();
    const QString ps = EditorSection(Page.Editor11);
    const TStep steps[] = {
        {"%%PAGETITLE%%", Page.PageTitle},
        {"%%HEADERPICTURE%%", PictureValue(Page.HeaderPicture, output, "><br><br>", "><br><br>")},
        {"%%ECOVERPICTURE%%", PictureValue(Page.CoverPicture, output, ">", ">")},
        {"%%MAINBGCOLOR%%", ColorToHtml(Page.MainBgColor)},
        {"%%FOOTERPICTURE%%", PictureValue(Page.FooterPicture, output, ">", "><br><br>")},
        {"%%ORDERHEADLINE%%", EditorSection(Page.Editor1)},
        {"%%FROMFULLNAME%%", Labelled("From: ", Page.FullName, "")},
        {"%%FULLNAME%%", Page.FullName},
        {"%%CURRENTDATE%%", Labelled("Current Date: ", Page.CurrentDate, "<br>")},
        {"%%ATTENTION%%", Page.Attention},
        {"%%OPENING%%", EditorSection(Page.Editor2)},
        {"%%INTRODUCTION%%", EditorSection(Page.Editor3)},
        {"%%CLOSING%%", EditorSection(Page.Editor10)},
        {"%%PS%%", IfSet(ps, "<b>P.S.- </b>" + ps)},
        {"%%ORDERCODE%%", IfSet(Page.DirectLink, OrderButton(Page.DirectLink))},
        {"%%CLICKBANKCODE%%", IfSet(Page.ClickBankName, ClickBankButton(Page))},
        {"%%PAYPALCODE%%", Page.PaypalCode},
        {"%%AFFILIATEID%%", Page.PaypalEmail},
        {"%%TESTIMONIALS%%", TestimonialsBlock(Page)},
    };
    for (const TStep& step : steps)
        page.replace(step.Placeholder, step.Value);
    if (!Page.Features.isEmpty())
        page.replace("%%FEATURES%%", FeaturesBlock(Page));
    for (const char* left :
         {"%%TESTIMONIALS%%", "%%FEATURES%%", "%%HEADERPICTURE%%", "%%FOOTERPICTURE%%"})
        page.remove(left);
    return page;
}

bool WriteSalesPage(const QString& FileName, const QString& PageText) {
    return WriteTextLines(FileName, SplitLines(PageText), TextEncoding::WebPage);
}
