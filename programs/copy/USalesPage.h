// The sales page as the wizard collects it, and the generator that fills a
// page template with it. Free of widgets so that it is tested without a window.
#pragma once

#include "UUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

// Text style of the features, testimonials or order block.
struct TBlockStyle {
    TColor Color = 0x000000;
    TColor BgColor = 0xD9FFFF;
    QString FontName = "Arial";
    int FontSize = 13;
    bool Bold = false;
    bool Underline = false;
    bool Italic = false;
};

// Everything the wizard holds. Editor sections are the editors' document HTML.
struct TSalesPage {
    QString PageTitle, FullName, CurrentDate;
    QString HeaderPicture, CoverPicture, FooterPicture;
    TColor MainBgColor = 0xFFFFFF;
    QString Editor1, Attention, Editor2, Editor3, Editor10, Editor11;
    QStringList Features;     // "^" + title + "^" + packed body + "^"
    QStringList Testimonials; // "^" + name + "^" + website + "^" + packed content + "^"
    TBlockStyle FeatureStyle, TestimonialStyle;
    TBlockStyle OrderStyle = {0x000000, 0xC0DCC0, "Arial", 13, false, false, false};
    QString DirectLink, ClickBankName, ProductName, Description, PaypalCode, PaypalEmail;
    QString Filename;
};

struct TTemplateEntry {
    QString Name; // as listed: ".tem" removed, first letter upper-cased
    QString File; // the file it came from, full path
};

// The "*.tem" files of Folder, sorted by name without regard to case.
QList<TTemplateEntry> ListTemplates(const QString& Folder);
// The template file (or its ".jpg" preview) for a listed name; file names are
// matched without regard to case.
QString FindTemplateFile(const QString& Folder, const QString& Name,
                         const QString& Extension = ".tem");

QString CleanEditorHtml(const QString& Html);
// The section an editor contributes: empty for an editor holding nothing.
QString EditorSection(const QString& DocumentHtml);

QString ClickBankOrderBase();

// The filled page, or the empty text when TemplateFile does not exist.
// Local pictures are copied into the folder of Page.Filename on the way.
QString GenerateSalesPage(const TSalesPage& Page, const QString& TemplateFile);

// The page as the generated file holds it: CR LF line ends, characters
// outside the code page as character references.
bool WriteSalesPage(const QString& FileName, const QString& PageText);
