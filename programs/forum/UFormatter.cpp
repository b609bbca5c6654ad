#include "UFormatter.h"

#include "UForums.h"
#include "UUtils.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& EmailPattern() {
    static const QRegularExpression Pattern(
        R"([_a-zA-Z\d\-\.]+@[_a-zA-Z\d\-]+(\.[_a-zA-Z\d\-]+)+)");
    return Pattern;
}

bool IsLocalPartChar(QChar C) {
    const char16_t c = C.unicode();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

// The leftmost match at or after From, as the pattern finds it. A failed try
// from the start of a run of local-part characters fails from every later
// character of that run too (they reach the same "@"), so the run is skipped
// whole; that keeps the search linear on long runs without an address.
QRegularExpressionMatch NextAddress(const QString& S, qsizetype From) {
    qsizetype start = From;
    while (start < S.size()) {
        if (!IsLocalPartChar(S[start])) {
            ++start;
            continue;
        }
        QRegularExpressionMatch match =
            EmailPattern().match(S, start, QRegularExpression::NormalMatch,
                                 QRegularExpression::AnchorAtOffsetMatchOption);
        if (match.hasMatch())
            return match;
        while (start < S.size() && IsLocalPartChar(S[start]))
            ++start;
    }
    return {};
}

// Each address of a text without links written with the template.
void AppendWithAddresses(QString& Result, const QString& Text, const TFormat* Template) {
    qsizetype from = 0;
    for (QRegularExpressionMatch m = NextAddress(Text, 0); m.hasMatch();
         m = NextAddress(Text, from)) {
        Result += QStringView(Text).mid(from, m.capturedStart() - from);
        Result += FormatEmailLink(m.captured(), Template);
        from = m.capturedEnd();
    }
    Result += QStringView(Text).mid(from);
}

QString AsciiLower(const QString& S) {
    QString lower = S;
    for (QChar& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return lower;
}

// The next C at or after From; Cached keeps the last answer, so a text that
// holds no more of them is not searched again.
qsizetype NextOf(const QString& S, QChar C, qsizetype From, qsizetype& Cached) {
    if (Cached != -1 && Cached < From)
        Cached = S.indexOf(C, From);
    return Cached;
}

} // namespace

QString ExtractEmailAddresses(const QString& Text) {
    QString list;
    for (QRegularExpressionMatch m = NextAddress(Text, 0); m.hasMatch();
         m = NextAddress(Text, m.capturedEnd()))
        list += m.captured() + "\r\n";
    return list;
}

QString FormatUrlLink(const QString& Link, const TFormat* Template) {
    const QString url = TrimControls(Link);
    if (!Template)
        return url;
    return Template->LinkOpen + url + Template->LinkMiddle + url + Template->LinkEnd;
}

QString FormatEmailLink(const QString& Address, const TFormat* Template) {
    const QString address = TrimControls(Address);
    if (!Template)
        return address;
    return Template->LinkOpen + Template->Email + address + Template->LinkMiddle + address +
           Template->LinkEnd;
}

// A link runs from "http://" (any letter case) to the first blank after it; with
// no blank left in the text, to the first comma; with neither, to the end.
QString ApplyFormat(const QString& Text, const TFormat* Template) {
    if (!Template)
        return Text;
    const QString lower = AsciiLower(Text);
    QString result;
    result.reserve(Text.size() * 2);
    qsizetype from = 0;
    qsizetype blank = -2;
    qsizetype comma = -2;
    for (qsizetype start = lower.indexOf("http://"); start >= 0;
         start = lower.indexOf("http://", from)) {
        AppendWithAddresses(result, Text.mid(from, start - from), Template);
        qsizetype end = NextOf(lower, ' ', start, blank);
        if (end < 0)
            end = NextOf(lower, ',', start, comma);
        if (end < 0)
            end = Text.size();
        const QString link = Text.mid(start, end - start);
        const QString url = TrimControls(link);
        result += FormatUrlLink(url, Template);
        // Line breaks trimmed off the link's end stay in the message.
        result += QStringView(link).mid(url.size());
        from = end;
    }
    AppendWithAddresses(result, Text.mid(from), Template);
    return result;
}

int TemplateIndex(const TFormats& Formats, int Entry) {
    if (Entry <= 0)
        return -1;
    int named = 0;
    for (int i = 0; i < Formats.Count(); ++i)
        if (!Formats.Objects(i)->Name.isEmpty() && ++named == Entry)
            return i;
    return -1;
}

QStringList TemplateNames(const TFormats& Formats) {
    QStringList names;
    for (int i = 0; i < Formats.Count(); ++i)
        if (!Formats.Objects(i)->Name.isEmpty())
            names += Formats.Objects(i)->Name;
    return names;
}
