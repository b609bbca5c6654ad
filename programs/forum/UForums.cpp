#include "UForums.h"

#include "UUtils.h"
#include "platform/ProtectedStorage.h"
#include "platform/TextFile.h"

#include <QFile>

namespace {

// The record files have no escape of their own for a caret, so a typed one is
// kept as a mark that overlaps neither itself nor the line-break marks.
const QString CaretMark = "{caret}";

// Piece k of the line is field k; missing pieces give empty fields.
QStringList SplitRecord(const QString& Line, int FieldCount) {
    QStringList pieces;
    SplitString('^', Line, pieces);
    pieces.resize(FieldCount);
    return pieces;
}

QString JoinRecord(const QStringList& Fields) {
    QString line;
    for (const QString& field : Fields)
        line += field + '^';
    return line;
}

QStringList Escaped(QStringList Fields) {
    for (QString& field : Fields)
        field = EscapeField(field);
    return Fields;
}

QStringList Unescaped(QStringList Fields) {
    for (QString& field : Fields)
        field = UnescapeField(field);
    return Fields;
}

} // namespace

// Characters the code page lacks are kept as references first; the marks of
// line breaks and carets never read as one.
QString EscapeField(const QString& S) {
    return KeepAsReferences(S).replace('\r', "%#%").replace('\n', "&#&").replace('^', CaretMark);
}

QString UnescapeField(const QString& S) {
    return ReadKeptReferences(
        QString(S).replace("%#%", "\r").replace("&#&", "\n").replace(CaretMark, "^"));
}

template <typename TRecord> void TRecordFileList<TRecord>::LoadAll() {
    if (!QFile::exists(FFileName))
        return;
    QStringList lines;
    if (!ReadTextLines(FFileName, lines)) {
        FReadFailed = true;
        throw EFileError(QString("The file %1 could not be read.").arg(FFileName).toStdString());
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (TrimControls(lines[i]).isEmpty())
            continue;
        std::unique_ptr<TRecord> record = RecordOf(SplitRecord(lines[i], FFieldCount));
        const QString key = KeyOf(*record);
        this->AddObject(key, std::move(record));
    }
}

template <typename TRecord> void TRecordFileList<TRecord>::WriteAll(const QString& Header) const {
    if (FReadFailed)
        throw EFileError(QString("The file %1 is not replaced, because it could not be read.")
                             .arg(FFileName)
                             .toStdString());
    QStringList lines{Header};
    for (int i = 0; i < this->Count(); ++i)
        lines += JoinRecord(FieldsOf(*this->Objects(i)));
    if (!WriteTextLines(FFileName, lines))
        throw EFileError(QString("The file %1 could not be written.").arg(FFileName).toStdString());
}

template class TRecordFileList<TFMessage>;
template class TRecordFileList<TForum>;
template class TRecordFileList<TFormat>;

TFMessages::TFMessages() : TRecordFileList(AppPath() + "Messages.dat", 2) {}

void TFMessages::SaveAll() const {
    WriteAll("Subject^Body^");
}

QStringList TFMessages::FieldsOf(const TFMessage& Record) const {
    return Escaped({Record.Subject, Record.Body});
}

std::unique_ptr<TFMessage> TFMessages::RecordOf(const QStringList& Fields) const {
    const QStringList f = Unescaped(Fields);
    return std::make_unique<TFMessage>(TFMessage{f[0], f[1]});
}

TForums::TForums() : TRecordFileList(AppPath() + "Forums.dat", 3) {}

void TForums::SaveAll() const {
    FUnkept.clear();
    WriteAll("URL^Username^Password^");
    std::unordered_map<const TForum*, TStoredPassword> current;
    for (int i = 0; i < Count(); ++i)
        current.insert(FStored.extract(Objects(i)));
    FStored = std::move(current);
}

// A plain password from an older file is protected at the next save. Without
// a key the file keeps what it held for the account: a new password would go
// into it in plain.
QString TForums::StoredPassword(const TForum& Record) const {
    const auto known = FStored.find(&Record);
    const bool unchanged = known != FStored.end() && known->second.Plain == Record.Password;
    if (unchanged && (known->second.Stored.isEmpty() || IsProtectedSecret(known->second.Stored)))
        return known->second.Stored;
    if (const std::optional<QString> stored = ProtectSecret(Record.Password)) {
        FStored[&Record] = {Record.Password, *stored};
        return *stored;
    }
    if (!unchanged)
        FUnkept << Record.URL;
    return known != FStored.end() ? known->second.Stored : QString();
}

QStringList TForums::FieldsOf(const TForum& Record) const {
    return Escaped({Record.URL, Record.Username, StoredPassword(Record)});
}

std::unique_ptr<TForum> TForums::RecordOf(const QStringList& Fields) const {
    const QStringList f = Unescaped(Fields);
    const std::optional<QString> password = UnprotectSecret(f[2]);
    auto record = std::make_unique<TForum>(TForum{f[0], f[1], password.value_or(QString())});
    if (!password)
        FUnreadable << record->URL;
    FStored[record.get()] = {record->Password, f[2]};
    return record;
}

QString ForumPasswordName(const QString& URL) {
    return "the password of the forum account " + URL;
}

TFormats::TFormats() : TRecordFileList(AppPath() + "Formats.dat", 5) {}

QStringList TFormats::FieldsOf(const TFormat& Record) const {
    return {Record.Name, Record.LinkOpen, Record.LinkMiddle, Record.LinkEnd, Record.Email};
}

std::unique_ptr<TFormat> TFormats::RecordOf(const QStringList& Fields) const {
    return std::make_unique<TFormat>(
        TFormat{Fields[0], Fields[1], Fields[2], Fields[3], Fields[4]});
}
