#include "UInfoBox.h"

#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString Declaration(bool On, const char* Property, const char* OnValue, const char* OffValue) {
    return QStringLiteral("%1: %2;").arg(QLatin1String(Property),
                                         QLatin1String(On ? OnValue : OffValue));
}

QStringList StyleClass(const char* Name, const TTextStyle& S) {
    return {QStringLiteral(".%1 {").arg(QLatin1String(Name)),
            "background-color: " + ColorToHtml(S.BgColor) + ";",
            "color: " + ColorToHtml(S.Color) + ";",
            Declaration(S.Bold, "font-weight", "bold", "normal"),
            Declaration(S.Underline, "text-decoration", "underline", "none"),
            Declaration(S.Italic, "font-style", "italic", "normal"),
            QStringLiteral("font-size: %1px;").arg(S.FontSize),
            "font-family: " + S.FontName + ";",
            QStringLiteral("}")};
}

QString MouseCall(const TInfoBoxSettings& S) {
    return QStringLiteral(" onMouseOver=\"infobox('") + InfoBoxArgument(S.HeaderText) + "','" +
           InfoBoxArgument(S.BoldText) + "','" + InfoBoxArgument(BoxBodyText(S.BodyText)) +
           "');\" onMouseOut=\"exit();\"";
}

QString ImageElement(const TInfoBoxSettings& S, const QString& OutputRoot) {
    QFileInfo image(S.Image);
    bool local = !S.Image.isEmpty() && image.isFile();
    QString copy = OutputRoot + image.fileName();
    // An image chosen from the output folder itself is already there; replacing
    // it would delete it.
    if (local && image.canonicalFilePath() != QFileInfo(copy).canonicalFilePath()) {
        QDir().mkpath(OutputRoot);
        QFile::remove(copy);
        QFile::copy(S.Image, copy);
    }
    QString source = (local ? QStringLiteral("file://") : QString()) + S.Image;
    return "<img src=\"" + EscapeHtmlAttribute(source) + "\" border=0" + MouseCall(S) + ">";
}

} // namespace

QString BoxBodyText(const QString& Memo) {
    QString body = QString(Memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (body.endsWith(u'\n'))
        body.chop(1);
    return body;
}

QString InfoBoxArgument(const QString& S) {
    return EscapeHtmlAttribute(EscapeJsString(S));
}

QStringList InfoStyleLines(const TInfoBoxSettings& S) {
    QString width =
        S.Width == 0 ? QStringLiteral("width: auto;") : QStringLiteral("width: %1px;").arg(S.Width);
    QStringList lines{QStringLiteral(".boxs {"),
                      QStringLiteral("border: %1px solid ").arg(S.Border) +
                          ColorToHtml(S.BrdColor) + ";",
                      width, QStringLiteral("}")};
    return lines + StyleClass("boxheader", S.Header) + StyleClass("boxcontent", S.Body);
}

QStringList InfoScriptLines() {
    return {
        "var offsetx = 15;",
        "var offsety = 10;",
        "var ie5 = (document.getElementById && document.all);",
        "var ns6 = (document.getElementById && !document.all);",
        "function newelement(newid){",
        "    if(document.createElement){",
        "        var el = document.createElement('div');",
        "        el.id = newid;",
        "        with(el.style)",
        "        {",
        "            display = 'none';",
        "            position = 'absolute';",
        "        }",
        "        el.innerHTML = '&nbsp;';",
        "        document.body.appendChild(el);",
        "    }",
        "}",
        "function getmouseposition(e){",
        "    if(document.getElementById){",
        "        var iebody=(document.compatMode && document.compatMode != 'BackCompat') ?",
        "        \t\tdocument.documentElement : document.body;",
        "        pagex = (ie5)?iebody.scrollLeft:window.pageXOffset;",
        "        pagey = (ie5)?iebody.scrollTop:window.pageYOffset;",
        "        mousex = (ie5)?event.x:(ns6)?clientX = e.clientX:false;",
        "        mousey = (ie5)?event.y:(ns6)?clientY = e.clientY:false;",
        "        var fsinfobox = document.getElementById('infobox');",
        "if ((mousex+offsetx+fsinfobox.clientWidth+5) > iebody.clientWidth) {",
        "fsinfobox.style.left = ((iebody.scrollLeft+iebody.clientWidth) - "
        "(fsinfobox.clientWidth*2)) + 'px';",
        "}",
        "else { fsinfobox.style.left = (mousex+pagex+offsetx) + 'px'; }",
        "if ((mousey+offsety+fsinfobox.clientHeight+5) > iebody.clientHeight) {",
        "fsinfobox.style.top = ((iebody.scrollTop+iebody.clientHeight) - "
        "(fsinfobox.clientHeight*2)) + 'px';",
        "}",
        "else { fsinfobox.style.top = (mousey+pagey+offsety) + 'px'; }",
        "    }",
        "}",
        "function infobox(boxtitle,boxbold,boxnormal){",
        "    if(!document.getElementById('infobox')) newelement('infobox');",
        "    var fsinfobox = document.getElementById('infobox');",
        "    fsinfobox.innerHTML = '<table class=\"boxs\" cellpadding=\"2\" cellspacing=\"0\">"
        "<tr><td class=\"boxheader\" align=\"center\">' + boxtitle + '</td></tr><tr>"
        "<td class=\"boxcontent\"><b>' + boxbold + '</b><br>' + boxnormal + "
        "'</td></tr></table>';",
        "    fsinfobox.style.display = 'block';",
        "    fsinfobox.style.position = 'absolute';",
        "    fsinfobox.style.filter = 'progid:DXImageTransform.Microsoft.Alpha(Opacity=70) "
        "progid:DXImageTransform.Microsoft.dropshadow(OffX=5, OffY=5, Color=gray, "
        "Positive=true)';",
        "    document.onmousemove = getmouseposition;",
        "}",
        "function exit(){",
        "    document.getElementById('infobox').style.display = 'none';",
        "}",
    };
}

QString BuildTargetElement(const TInfoBoxSettings& S, const QString& OutputRoot) {
    switch (S.Target) {
    case TTarget::Link:
        return "<a href=\"" + EscapeHtmlAttribute(S.LinkURL) + "\"" + MouseCall(S) + ">" +
               S.LinkText + "</a>";
    case TTarget::Image:
        return ImageElement(S, OutputRoot);
    case TTarget::Cell:
        return "<table><tr><td" + MouseCall(S) + ">TD Contents</td></tr></table>";
    case TTarget::Layer:
        return "<div" + MouseCall(S) + ">DIV CONTENTS</div>";
    }
    return QString();
}

QStringList HeadLines() {
    return {"<link rel=\"stylesheet\" type=\"text/css\" href=\"infostyle.css\">",
            "<script language=\"JavaScript\" type=\"text/javascript\" src=\"info.js\"></script>"};
}

QStringList SamplePageLines(const QString& Element) {
    return QStringList{"<html>", "<head>", "<title>Sample</title>"} + HeadLines() +
           QStringList{"</head>", "<body>", Element, "</body>", "</html>"};
}

QString FolderStamp(const QDateTime& Now, const QLocale& Locale) {
    QString dateFormat = Locale.dateFormat(QLocale::ShortFormat);
    // Qt's short formats give a two-digit year; the stamp keeps all four.
    if (!dateFormat.contains(QStringLiteral("yyyy")))
        dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    QString stamp = Locale.toString(Now.date(), dateFormat);
    // Midnight to the second; the clock's milliseconds do not count.
    if (Now.time().msecsSinceStartOfDay() >= 1000) {
        // The long time format ends in the time zone, which the stamp has no use for.
        QString timeFormat = Locale.timeFormat(QLocale::LongFormat).remove(u't').trimmed();
        stamp += u' ' + Locale.toString(Now.time(), timeFormat);
    }
    for (QChar c : {u':', u'/', u' '})
        stamp.replace(c, u'_');
    return stamp;
}

TGenerateResult GenerateInfoBox(const TInfoBoxSettings& S, bool SampleMode,
                                const QString& ProgramFolder, const QDateTime& Now,
                                const QLocale& Locale) {
    TGenerateResult result;
    QString outputRoot = ProgramFolder + QStringLiteral("Output/");
    result.Folder = outputRoot + QStringLiteral("Info_") + FolderStamp(Now, Locale);
    QDir().mkpath(result.Folder);
    result.FolderMade = QFileInfo(result.Folder).isDir();
    if (!result.FolderMade)
        return result;
    auto write = [&](const QString& Name, const QStringList& Lines, TextEncoding Encoding) {
        QString path = result.Folder + u'/' + Name;
        if (result.WriteError.isEmpty() && !WriteTextLines(path, Lines, Encoding))
            result.WriteError = path;
    };
    write(QStringLiteral("infostyle.css"), InfoStyleLines(S), TextEncoding::WebStyle);
    write(QStringLiteral("info.js"), InfoScriptLines(), TextEncoding::WebScript);
    result.Element = BuildTargetElement(S, outputRoot);
    if (SampleMode && !result.Element.isEmpty())
        write(S.Output, SamplePageLines(result.Element), TextEncoding::WebPage);
    return result;
}
