#include "UFormatter.h"

#include "UForums.h"
#include "UUtils.h"

namespace {

bool IsDomainChar(QChar C) {
    const char16_t c = C.unicode();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool IsLocalPartChar(QChar C) {
    return IsDomainChar(C) || C == u'.';
}

qsizetype RunEnd(QStringView S, qsizetype From, bool (*InRun)(QChar)) {
    while (From < S.size() && InRun(S[From]))
        ++From;
    return From;
}

// The end of the domain that follows the "@" at At: domain characters, then one or
// more groups of "." and domain characters, each as long as it goes; At without one.
qsizetype DomainEnd(QStringView S, qsizetype At) {
    if (At >= S.size() || S[At] != u'@')
        return At;
    qsizetype end = RunEnd(S, At + 1, IsDomainChar);
    if (end == At + 1)
        return At;
    qsizetype matched = At;
    while (end < S.size() && S[end] == u'.') {
        const qsizetype group = RunEnd(S, end + 1, IsDomainChar);
        if (group == end + 1)
            break;
        matched = end = group;
    }
    return matched;
}

struct TAddress {
    qsizetype Start = -1;
    qsizetype End = -1;
    bool Found() const { return Start >= 0; }
};

// The leftmost match of the address pattern at or after From, found without the
// pattern engine, which looks at the whole rest of the text at each try. The local
// part runs greedily up to the "@", so a run that does not end in an address holds
// none at any later start either and is skipped whole.
TAddress NextAddress(QStringView S, qsizetype From) {
    for (qsizetype start = From; start < S.size();) {
        if (!IsLocalPartChar(S[start])) {
            ++start;
            continue;
        }
        const qsizetype at = RunEnd(S, start, IsLocalPartChar);
        const qsizetype end = DomainEnd(S, at);
        if (end > at)
            return {start, end};
        start = at;
    }
    return {};
}

// Each address of a text without links written with the template.
void AppendWithAddresses(QString& Result, QStringView Text, const TFormat* Template) {
    qsizetype from = 0;
    for (TAddress a = NextAddress(Text, 0); a.Found(); a = NextAddress(Text, from)) {
        Result += Text.mid(from, a.Start - from);
        Result += FormatEmailLink(Text.mid(a.Start, a.End - a.Start).toString(), Template);
        from = a.End;
    }
    Result += Text.mid(from);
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
    for (TAddress a = NextAddress(Text, 0); a.Found(); a = NextAddress(Text, a.End))
        list += Text.mid(a.Start, a.End - a.Start) + "\r\n";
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
        AppendWithAddresses(result, QStringView(Text).mid(from, start - from), Template);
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
    AppendWithAddresses(result, QStringView(Text).mid(from), Template);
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
