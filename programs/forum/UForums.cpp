#include "UForums.h"

#include "UUtils.h"
#include "platform/ProtectedStorage.h"
#include "platform/TextFile.h"

#include <QFile>
#include <algorithm>

namespace {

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

} // namespace

// The line-break marks go in first, so that the references, made last, never read as one
// of them: text typed like a reference keeps its own, line breaks next to it included.
QString EscapeField(const QString& S) {
    return KeepAsReferences(QString(S).replace('\r', "%#%").replace('\n', "&#&"),
                            TStoredText::CaretRecord);
}

QString UnescapeField(const QString& S) {
    return ReadKeptReferences(S, TStoredText::CaretRecord)
        .replace("%#%", "\r")
        .replace("&#&", "\n");
}

bool IsUnstorableInAccount(QChar C) {
    return C == u'^' || C == u'\r' || C == u'\n';
}

QString UnstorableAccountText(const QString& URL, const QString& Username) {
    const auto unstorable = [](const QString& Text) {
        return std::any_of(Text.begin(), Text.end(), IsUnstorableInAccount);
    };
    if (unstorable(URL))
        return "The address cannot hold a \"^\" or a line break.";
    if (unstorable(Username))
        return "The user name cannot hold a \"^\" or a line break.";
    return QString();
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
    return {EscapeField(Record.Subject), EscapeField(Record.Body)};
}

std::unique_ptr<TFMessage> TFMessages::RecordOf(const QStringList& Fields) const {
    return std::make_unique<TFMessage>(
        TFMessage{UnescapeField(Fields[0]), UnescapeField(Fields[1])});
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

// No escapes here: only what the code page lacks goes in as references. The protected
// password needs none, and a plain one from an older file is taken exactly as it stands.
QStringList TForums::FieldsOf(const TForum& Record) const {
    const QString unstorable = UnstorableAccountText(Record.URL, Record.Username);
    if (!unstorable.isEmpty())
        throw EFileError(unstorable.toStdString());
    return {KeepAsReferences(Record.URL), KeepAsReferences(Record.Username),
            StoredPassword(Record)};
}

std::unique_ptr<TForum> TForums::RecordOf(const QStringList& Fields) const {
    const std::optional<QString> password = UnprotectSecret(Fields[2]);
    auto record = std::make_unique<TForum>(TForum{ReadKeptReferences(Fields[0]),
                                                  ReadKeptReferences(Fields[1]),
                                                  password.value_or(QString())});
    if (!password)
        FUnreadable << record->URL;
    FStored[record.get()] = {record->Password, Fields[2]};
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
