// Turns the web links and e-mail addresses of a message into links written
// with a link template, for forums that take links in different markups.
#pragma once

#include <QString>
#include <QStringList>

class TFormat;
class TFormats;

// The e-mail address pattern's matches, leftmost first, each followed by CR LF.
QString ExtractEmailAddresses(const QString& Text);

// Without a template (nullptr) the trimmed text comes back as it is.
QString FormatUrlLink(const QString& Link, const TFormat* Template);
QString FormatEmailLink(const QString& Address, const TFormat* Template);

// Every "http://" link and every address written with the template; the text
// unchanged without one. Links and addresses are found in the message itself,
// once each, so a link never lands inside another.
QString ApplyFormat(const QString& Text, const TFormat* Template);

// The template that entry Entry of the format list stands for: entry 0 is
// plain text (-1), entry n the n-th template with a name.
int TemplateIndex(const TFormats& Formats, int Entry);
// The names the format list shows, in list order, after the plain text entry.
QStringList TemplateNames(const TFormats& Formats);
