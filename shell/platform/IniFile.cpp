#include "IniFile.h"

#include "TextFile.h"

#include <QFileInfo>

namespace {
bool IsSectionLine(const QString& Line) {
    QString t = Line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

QString SectionName(const QString& Line) {
    QString t = Line.trimmed();
    return t.mid(1, t.size() - 2).trimmed();
}

QString KeyOf(const QString& Line) {
    qsizetype eq = Line.indexOf(u'=');
    return eq < 0 ? QString() : Line.left(eq).trimmed();
}

QString ValueOf(const QString& Line) {
    QString v = Line.mid(Line.indexOf(u'=') + 1).trimmed();
    // Windows drops one pair of matching quotes around a value.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

qsizetype FindSection(const QStringList& Lines, const QString& Section) {
    for (qsizetype i = 0; i < Lines.size(); ++i)
        if (IsSectionLine(Lines[i]) &&
            SectionName(Lines[i]).compare(Section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype SectionEnd(const QStringList& Lines, qsizetype SectionLine) {
    qsizetype i = SectionLine + 1;
    while (i < Lines.size() && !IsSectionLine(Lines[i]))
        ++i;
    return i;
}

qsizetype FindKey(const QStringList& Lines, qsizetype SectionLine, const QString& Ident) {
    qsizetype end = SectionEnd(Lines, SectionLine);
    for (qsizetype i = SectionLine + 1; i < end; ++i) {
        const QString& line = Lines[i];
        if (line.trimmed().startsWith(u';'))
            continue;
        if (KeyOf(line).compare(Ident, Qt::CaseInsensitive) == 0 && line.contains(u'='))
            return i;
    }
    return -1;
}

// The line of the key's value, or -1.
qsizetype FindValue(const QStringList& Lines, const QString& Section, const QString& Ident) {
    qsizetype s = FindSection(Lines, Section);
    return s < 0 ? -1 : FindKey(Lines, s, Ident);
}

void PutValue(QStringList& Lines, const QString& Section, const QString& Ident,
              const QString& Value) {
    QString line = Ident + u'=' + Value;
    qsizetype s = FindSection(Lines, Section);
    if (s < 0) {
        Lines.append(u'[' + Section + u']');
        Lines.append(line);
        return;
    }
    qsizetype k = FindKey(Lines, s, Ident);
    if (k >= 0)
        Lines[k] = line;
    else
        Lines.insert(SectionEnd(Lines, s), line);
}
} // namespace

TIniFile::TIniFile(const QString& FileName) : FFileName(FileName) {
    QString error;
    FLoaded = ReadTextLines(FileName, FLines, MaxSize, &error);
    if (!FLoaded && QFileInfo::exists(FileName))
        FReadError = error;
}

bool TIniFile::SectionExists(const QString& Section) const {
    return FindSection(FLines, Section) >= 0;
}

QString TIniFile::ReadString(const QString& Section, const QString& Ident,
                             const QString& Default) const {
    qsizetype k = FindValue(FLines, Section, Ident);
    return k < 0 ? Default : ValueOf(FLines[k]);
}

int TIniFile::ReadInteger(const QString& Section, const QString& Ident, int Default) const {
    bool ok = false;
    int value = ReadString(Section, Ident, QString()).toInt(&ok);
    return ok ? value : Default;
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    PutValue(FLines, Section, Ident, Value);
    FWrites.append({Section, Ident, Value});
}

void TIniFile::WriteInteger(const QString& Section, const QString& Ident, int Value) {
    WriteString(Section, Ident, QString::number(Value));
}

// A file that exists but could not be read is never replaced by what little we know.
bool TIniFile::UpdateFile() const {
    if (!FReadError.isEmpty())
        return false;
    if (!QFileInfo::exists(FFileName))
        return WriteTextLines(FFileName, FLines);
    // Another copy of the program may have changed the file since it was read:
    // only what this object wrote goes into the file as it is now.
    auto replayWrites = [this](QByteArray& Bytes, QString&) {
        QStringList lines = SplitLines(DecodeWin1252(Bytes));
        for (const TWrite& write : FWrites)
            PutValue(lines, write.Section, write.Ident, write.Value);
        Bytes = EncodeWin1252(JoinLinesCRLF(lines));
        return true;
    };
    return UpdateFileLocked(FFileName, MaxSize, replayWrites);
}
