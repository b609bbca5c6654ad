#include "IniFile.h"

#include "TextFile.h"

#include <QFileInfo>

static bool IsSectionLine(const QString& Line) {
    QString t = Line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

static QString SectionName(const QString& Line) {
    QString t = Line.trimmed();
    return t.mid(1, t.size() - 2).trimmed();
}

static QString KeyOf(const QString& Line) {
    qsizetype eq = Line.indexOf(u'=');
    return eq < 0 ? QString() : Line.left(eq).trimmed();
}

static QString ValueOf(const QString& Line) {
    QString v = Line.mid(Line.indexOf(u'=') + 1).trimmed();
    // Windows drops one pair of matching quotes around a value.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

TIniFile::TIniFile(const QString& FileName) : FFileName(FileName) {
    QString error;
    FLoaded = ReadTextLines(FileName, FLines, MaxSize, &error);
    if (!FLoaded && QFileInfo::exists(FileName))
        FReadError = error;
}

qsizetype TIniFile::FindSection(const QString& Section) const {
    for (qsizetype i = 0; i < FLines.size(); ++i)
        if (IsSectionLine(FLines[i]) &&
            SectionName(FLines[i]).compare(Section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype TIniFile::SectionEnd(qsizetype SectionLine) const {
    qsizetype i = SectionLine + 1;
    while (i < FLines.size() && !IsSectionLine(FLines[i]))
        ++i;
    return i;
}

qsizetype TIniFile::FindKey(qsizetype SectionLine, const QString& Ident) const {
    qsizetype end = SectionEnd(SectionLine);
    for (qsizetype i = SectionLine + 1; i < end; ++i) {
        const QString& line = FLines[i];
        if (line.trimmed().startsWith(u';'))
            continue;
        if (KeyOf(line).compare(Ident, Qt::CaseInsensitive) == 0 && line.contains(u'='))
            return i;
    }
    return -1;
}

bool TIniFile::SectionExists(const QString& Section) const {
    return FindSection(Section) >= 0;
}

QString TIniFile::ReadString(const QString& Section, const QString& Ident,
                             const QString& Default) const {
    qsizetype s = FindSection(Section);
    qsizetype k = s < 0 ? -1 : FindKey(s, Ident);
    return k < 0 ? Default : ValueOf(FLines[k]);
}

int TIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const {
    bool ok = false;
    int value = ReadString(Section, Ident, QString()).toInt(&ok);
    return ok ? value : Default;
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    QString line = Ident + u'=' + Value;
    qsizetype s = FindSection(Section);
    if (s < 0) {
        FLines.append(u'[' + Section + u']');
        FLines.append(line);
        return;
    }
    qsizetype k = FindKey(s, Ident);
    if (k >= 0)
        FLines[k] = line;
    else
        FLines.insert(SectionEnd(s), line);
}

void TIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value) {
    WriteString(Section, Ident, QString::number(Value));
}

// A file that exists but could not be read is never replaced by what little we know.
bool TIniFile::UpdateFile() const {
    return FReadError.isEmpty() && WriteTextLines(FFileName, FLines);
}
